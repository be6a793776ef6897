#pragma once
// The text table: one line per text, "key=Chinese=English". Lines end at a
// line feed alone (a carriage return stays in the line's last field), fields
// after the third are dropped, and "@@" in a text is a line break that is
// replaced only when the text is shown.
//
// Bad lines never stop the game: each one costs one warning naming the file
// and the line, and the rest of the table loads.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TextTable {
  std::unordered_map<std::string, std::string> chinese;
  std::unordered_map<std::string, std::string> english;
  std::vector<std::string> warnings;

  // `file` names the table in the warnings.
  static TextTable parse(std::string_view text, std::string_view file);
};

// The text as a widget shows it: every "@@" becomes a line feed.
std::string withLineBreaks(std::string_view text);
