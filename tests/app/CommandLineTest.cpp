#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

ParseResult parse(std::vector<const char*> args) {
  args.insert(args.begin(), "carpark");
  return parseCommandLine(int(args.size()), const_cast<char**>(args.data()));
}

}  // namespace

TEST(CommandLine, LevelAndCarChooseWhatGameplayPlays) {
  ParseResult r = parse({"--scene", "Gameplay", "--level", "12", "--car", "0"});
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.options.level, 12);
  EXPECT_EQ(r.options.car, 0);
  EXPECT_FALSE(parse({}).options.level.has_value());

  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  for (const Case& c : {Case{{"--level", "0"}, "--level needs a whole number from 1, not '0'"},
                        Case{{"--car", "-1"}, "--car needs a whole number from 0, not '-1'"},
                        Case{{"--level", "two"}, "--level needs a whole number from 1, not 'two'"},
                        Case{{"--car"}, "--car needs a value"}}) {
    ParseResult bad = parse(c.args);
    ASSERT_EQ(bad.errors.size(), 1u) << c.error;
    EXPECT_EQ(bad.errors[0], c.error);
  }
}
