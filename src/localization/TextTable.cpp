/*
 * Turns the raw table text into two maps that share the same keys, one per language, and collects
 * warnings instead of logging them, so the caller decides where they go. Splitting works on views
 * into the input; strings are copied only for the lines that are kept.
 */
#include "localization/TextTable.h"

#include <unordered_map>

namespace {

// Gives at least one part, and keeps empty ones: "a=b=" splits into "a", "b" and "".
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

TextTable TextTable::parse(std::string_view text, std::string_view file) {
  TextTable table;
  std::unordered_map<std::string, int> firstLine;  // key -> line it came from
  auto lines = split(text, '\n');
  const std::string where(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int number = int(i) + 1;
    std::string_view line = lines[i];
    // An "=" inside a text shifts the fields: "k=1+1=2=two" gives Chinese "1+1" and English "2",
    // and "two" is dropped.
    auto fields = split(line, '=');
    if (fields.size() < 3) {
      // "a=b=c\n" splits into two lines, the second empty. `i > 0` keeps a wholly empty file out
      // of this case, so it gets the field-count warning.
      if (line.empty() && i + 1 == lines.size() && i > 0)
        table.warnings.push_back(where + ":" + std::to_string(number) +
                                 ": empty last line (the table ends with a line break); ignored");
      else
        table.warnings.push_back(where + ":" + std::to_string(number) +
                                 ": expected key=Chinese=English, found " + std::to_string(fields.size()) +
                                 (fields.size() == 1 ? " field" : " fields") + "; the line is skipped");
      continue;
    }
    std::string key(fields[0]);
    // emplace leaves an existing entry alone, so on a repeat `it` still holds the first line's
    // number for the warning.
    auto [it, fresh] = firstLine.emplace(key, number);
    if (!fresh) {
      table.warnings.push_back(where + ":" + std::to_string(number) + ": key '" + key +
                               "' repeats the one on line " + std::to_string(it->second) +
                               "; the first one is kept");
      continue;
    }
    table.chinese.emplace(key, std::string(fields[1]));
    table.english.emplace(std::move(key), std::string(fields[2]));
  }
  return table;
}

std::string withLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '@' && i + 1 < text.size() && text[i + 1] == '@') {
      // Pairs are taken from the left: "@@@" becomes a line feed followed by one "@".
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}
