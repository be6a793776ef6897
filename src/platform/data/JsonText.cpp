#include "platform/data/JsonText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

int jsonNesting(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return -1;
      if (depth > deepest) deepest = depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

namespace {

// 1e400 is valid JSON that no double holds, and the parser refuses the whole
// text for it. Written as the largest double instead, it reaches the field it
// was meant for, and that field's reader refuses it by name (no field takes a
// value that large), so the error names the file, the object and the field.
std::string clampOverflowingNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c != '-' && (c < '0' || c > '9')) {
      out += c;
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] != 0 && std::strchr("0123456789+-.eE", text[end])) ++end;
    std::string literal(text.substr(i, end - i));
    double v = std::strtod(literal.c_str(), nullptr);
    if (std::isinf(v)) out += v < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
    else out += literal;
    i = end - 1;
  }
  return out;
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, std::string& error) {
  if (jsonNesting(text) < 0) {
    error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      return attempt == 0 ? Json::parse(text) : Json::parse(clampOverflowingNumbers(text));
    } catch (const Json::parse_error& e) {
      error = std::string("malformed JSON: ") + e.what();
      return std::nullopt;
    } catch (const Json::out_of_range& e) {
      error = std::string("number out of range: ") + e.what();
    } catch (const Json::exception& e) {
      error = std::string("unreadable JSON: ") + e.what();
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace engine
