#pragma once
// Any text as the game's text table: it loads (bad lines cost a warning
// each), every key has both languages, and no shown text keeps a "@@".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localization/TextTable.h"

namespace fuzz {

inline int textTable(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TextTable table = TextTable::parse(text, "lang.txt");
  if (table.chinese.size() != table.english.size()) std::abort();
  for (const auto& [key, chinese] : table.chinese) {
    auto english = table.english.find(key);
    if (english == table.english.end()) std::abort();
    for (const std::string* t : {&chinese, static_cast<const std::string*>(&english->second)})
      if (t->find('\n') != std::string::npos || withLineBreaks(*t).find("@@") != std::string::npos) std::abort();
  }
  return 0;
}

}  // namespace fuzz
