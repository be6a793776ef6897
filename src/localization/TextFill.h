#pragma once
// Texts of the table that carry numbers or names: "{0}" to "{9}" stand for
// the arguments, "{{" and "}}" for braces, and "@@" for a line break as
// everywhere in the table. A placeholder without an argument stays as it is.
#include <string>
#include <vector>

#include "localization/LocalizationManager.h"

namespace text_fill {

inline std::string fill(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
    } else if (c == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' && format[i + 1] <= '9') {
      size_t n = size_t(format[i + 1] - '0');
      out += n < args.size() ? args[n] : format.substr(i, 3);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string lineBreaks(std::string text) {
  for (size_t at = text.find("@@"); at != std::string::npos; at = text.find("@@", at + 1)) text.replace(at, 2, "\n");
  return text;
}

// The table's text of `key` in the current language with its blanks filled;
// the key itself when the table lacks it, so a missing line shows up on screen.
inline std::string localized(const std::string& key, const std::vector<std::string>& args = {}) {
  return lineBreaks(fill(LocalizationManager::GetInstance().GetValue(key).value_or(key), args));
}

}  // namespace text_fill
