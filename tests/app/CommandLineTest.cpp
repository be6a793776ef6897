/*
 * Tests the command line at two levels. The first two tests call the parser in this process and
 * compare its options and exact error texts. The last one launches the built program with
 * well-formed values that name a level, car or path that cannot be used, and reads its exit code
 * and output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/CommandLine.h"
#include "replay/Replay.h"
#include "support/ProgramRun.h"

namespace {

// The program name goes in front because argv[0] is not a flag. The vector is taken by value, so
// the insert leaves the caller's case unchanged.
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
  // Without the flag the level holds no value at all, so callers can tell "not given" from a
  // number.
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
    // ASSERT rather than EXPECT: with no error reported, reading errors[0] below would run past
    // the end.
    ASSERT_EQ(bad.errors.size(), 1u) << c.error;
    EXPECT_EQ(bad.errors[0], c.error);
  }
}

TEST(CommandLine, SizesAndFoldersOutsideWhatCanBeUsedAreRefusedByName) {
  struct Case {
    std::vector<const char*> args;
    const char* error;  // nullptr: accepted
  };
  // The limits themselves are accepted. 7681x720, 1280x4321 and 159x720 each break one limit by
  // one pixel, so a check of only one side would let some of them through.
  for (const Case& c :
       {Case{{"--window", "7680x4320"}, nullptr}, Case{{"--window", "160x120"}, nullptr},
        Case{{"--window", "16384x16384"}, "--window needs WIDTHxHEIGHT from 160x120 to 7680x4320, not '16384x16384'"},
        Case{{"--window", "7681x720"}, "--window needs WIDTHxHEIGHT from 160x120 to 7680x4320, not '7681x720'"},
        Case{{"--window", "1280x4321"}, "--window needs WIDTHxHEIGHT from 160x120 to 7680x4320, not '1280x4321'"},
        Case{{"--window", "159x720"}, "--window needs WIDTHxHEIGHT from 160x120 to 7680x4320, not '159x720'"},
        Case{{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        Case{{"--data-dir", "/tmp/x"}, nullptr}}) {
    ParseResult r = parse(c.args);
    if (!c.error) {
      EXPECT_TRUE(r.errors.empty()) << c.args[1];
      continue;
    }
    ASSERT_EQ(r.errors.size(), 1u) << c.error;
    EXPECT_EQ(r.errors[0], c.error);
  }
  EXPECT_EQ(parse({"--data-dir", ""}).options.dataDir, "") << "the default folder is not taken instead";
}

using gametest::runProgram;

TEST(CommandLine, ALevelCarOrRecordingPlaceThatDoesNotExistIsRefusedBeforeAnythingStarts) {
  const std::filesystem::path dir = std::filesystem::path(CARPARK_BINARY_DIR) / "commandline-launch";
  // Clears what an aborted run left behind; the folder "none" in particular must not exist for its
  // case below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Ends in a space because the flags are appended directly.
  const std::string data = "--data-dir " + (dir / "data").string() + " ";
  struct Case {
    std::string args;
    std::string message;  // empty: accepted
  };
  const Case cases[] = {
      {"--level 13", "--level 13: there is no playable level 13 (the game has levels 1 to 12)"},
      {"--car 6", "--car 6: there is no car 6 (the game has cars 0 to 5)"},
      {"--level 12 --car 5", ""},
      {"--record " + dir.string() + " --autopilot", "--record " + dir.string() + ": that is a folder, not a file"},
      {"--record " + (dir / "none/attempt.txt").string() + " --autopilot",
       "--record " + (dir / "none/attempt.txt").string() + ": the folder " + (dir / "none").string() +
           " does not exist"},
      {"--record /proc/1/attempt.txt --autopilot", "--record /proc/1/attempt.txt: cannot write there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // With a single frame an accepted case ends by itself, with code 0.
    auto [output, code] = runProgram(data + "--scene Gameplay --frames 1 " + c.args);
    if (c.message.empty()) {
      EXPECT_EQ(code, 0) << output;
      continue;
    }
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("carpark: " + c.message + "\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("set up"), std::string::npos) << "no level is played: " << output;
  }

  // A replay names a level and a car the game must hold too.
  for (auto [level, car] : {std::pair{13, 0}, std::pair{0, 0}, std::pair{1, 9}}) {
    // Only the level or the car is out of range: the recording carries the build id the replay
    // module reports.
    replay::Recording recording;
    recording.build = replay::buildId();
    recording.level = level;
    recording.car = car;
    recording.frames = {1.0f / 60};
    recording.end.outcome = "won";
    const std::string file = (dir / "attempt.txt").string();
    // An empty string from write means the file was written.
    ASSERT_EQ(replay::write(recording, file), "");
    auto [output, code] = runProgram(data + "--replay " + file);
    EXPECT_EQ(code, 2) << output;
    // Level 1 exists, so {1, 9} must be refused for its car; levels 13 and 0 must be refused for
    // the level.
    EXPECT_NE(output.find("carpark: " + file + ": its " + (level == 1 ? "car " : "level ")), std::string::npos)
        << output;
    EXPECT_EQ(output.find("set up"), std::string::npos) << output;
  }
  std::filesystem::remove_all(dir);
}
