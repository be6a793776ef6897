// Line breaking, measured in characters (every character one unit wide).
#include <gtest/gtest.h>

#include "platform/ui/TextWrap.h"

namespace engine {
namespace {

int characters(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(TextWrap, BreaksBetweenChineseCharactersAtSpacesAndNeverAtBadPunctuation) {
  struct {
    const char* text;
    int width;
    const char* wrapped;
  } cases[] = {
      {"停车场停车场", 4, "停车场停\n车场"},
      {"把车停好。", 4, "把车停\n好。"},              // a full stop never starts a line
      {"（停车）场", 3, "（停\n车）场"},            // nor does a closing bracket; an opening one never ends it
      {"Park in the bay", 8, "Park in\nthe bay"},  // the space at the break goes
      {"Level 3 第三关", 8, "Level 3\n第三关"},
      {"停车Parking", 5, "停车\nParki\nng"},        // a word longer than the line is cut
      {"短\n两行", 10, "短\n两行"},                  // line feeds stay
      {"fits", 4, "fits"},
      {"", 4, ""},
  };
  for (auto c : cases) EXPECT_EQ(c.wrapped, wrapText(c.text, c.width, characters)) << c.text;
}

}  // namespace
}  // namespace engine
