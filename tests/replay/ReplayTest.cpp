// An attempt recorded as the car's input per physics step plays back in a
// fresh world to the same end, bit for bit; a replay file from another build
// or one cut short is refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "gameplay/GameManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "replay/Replay.h"
#include "platform/core/Input.h"
#include "support/GameWorld.h"
#include "support/ProgramRun.h"

using gametest::GameWorld;

namespace {

// 7200 frames, which is two minutes at 60 frames a second. The cap stops an attempt that never
// ends from hanging the test.
constexpr int kMaxFrames = 60 * 120;

// Runs the session's frames to the end of the attempt.
replay::EndState runOut(GameWorld& g, replay::Session& s) {
  // The session takes part on both sides of every frame: nextFrame picks the length the world is
  // stepped by, and afterFrame runs once that step is done. Recording and playback share this
  // loop, so they differ only in the session passed in.
  for (int i = 0; i < kMaxFrames && !s.over(); ++i) {
    g.world.frame(s.nextFrame(GameWorld::kFrame));
    s.afterFrame();
  }
  // Reaching the cap is not reported here. The end state comes back either way, so a caller that
  // needs a finished attempt has to check the outcome.
  return s.end();
}

// The level is started first, then the session, then the autopilot, so the recording already runs
// when the autopilot takes the wheel. Without a session the result is an empty recording.
replay::Recording recordAutopilot(int level, int car) {
  GameWorld g;
  g.startLevel(level, car);
  auto session = replay::Session::record(g.world);
  // Not an ASSERT, because gtest's fatal checks can only be used in functions that return void.
  EXPECT_NE(Autopilot::engage(g.world), nullptr);
  if (!session) return {};
  runOut(g, *session);
  return session->recording();
}

// Level and car come from the recording itself, so the caller cannot pair it with the wrong start.
// A refused session gives a default EndState.
replay::EndState playBack(const replay::Recording& r) {
  GameWorld g;
  g.startLevel(r.level, r.car);
  auto session = replay::Session::play(g.world, r);
  if (!session) return {};
  return runOut(g, *session);
}

// Of this process alone: the same tests may run at once from another build.
std::string tempFile(const std::string& name) {
  return (std::filesystem::path(testing::TempDir()) / ("carpark_" + std::to_string(getpid()) + "_" + name)).string();
}

}  // namespace

TEST(Replay, AnAutopilotAttemptPlaysBackToTheSameEndBitForBit) {
  replay::Recording r = recordAutopilot(6, 1);
  ASSERT_EQ(r.end.outcome, "won") << r.end.text();
  ASSERT_FALSE(r.steps.empty());
  EXPECT_EQ(r.build, replay::buildId());

  // Through the file, as the program's --record and --replay do.
  std::string path = tempFile("replay_roundtrip.txt");
  // write returns its error as text, so an empty string means success.
  ASSERT_EQ(replay::write(r, path), "");
  replay::ReadResult back = replay::read(path);
  ASSERT_TRUE(back.recording) << back.error;
  replay::EndState replayed = playBack(*back.recording);
  EXPECT_TRUE(replayed.sameBits(r.end)) << "recorded: " << r.end.text() << "\nreplayed: " << replayed.text();

  // The comparison notices a single step driven differently.
  replay::Recording changed = *back.recording;
  // The middle step gets full lock to the other side: 0.3 becomes -1, while 0 or -0.2 becomes 1. A
  // step that was driven straight is therefore changed too.
  changed.steps[changed.steps.size() / 2].steer = changed.steps[changed.steps.size() / 2].steer > 0 ? -1.0f : 1.0f;
  EXPECT_FALSE(playBack(changed).sameBits(r.end)) << "one step steered the other way ends the same";
  std::filesystem::remove(path);
}

TEST(Replay, APlayersKeysAreRecordedAndPlayBackWithoutThem) {
  replay::Recording r;
  {
    // This world lives only inside the block, so it is gone before playBack builds its own.
    GameWorld g;
    g.startLevel(1, 0);
    auto session = replay::Session::record(g.world);
    ASSERT_NE(session, nullptr);
    auto run = [&](float seconds) {
      // Whole frames at 60 a second, so 0.5 s gives 30. The four calls below add up to 270 frames.
      for (int i = 0; i < int(seconds * 60); ++i) {
        g.world.frame(session->nextFrame(GameWorld::kFrame));
        session->afterFrame();
      }
    };
    run(1.0f);  // the car is handed over
    engine::Input::setKey(engine::Key::UpArrow, true);
    run(2.0f);
    engine::Input::setKey(engine::Key::LeftArrow, true);
    run(1.0f);
    engine::Input::setKey(engine::Key::UpArrow, false);
    engine::Input::setKey(engine::Key::LeftArrow, false);
    run(0.5f);
    // The level is neither won nor lost at this point, so the session is closed by hand and the
    // outcome stays "playing".
    session->finish();
    r = session->recording();
    // Input is global and would outlive this world. It is cleared so that the playback can get its
    // driving from the recording alone.
    engine::Input::reset();
  }
  EXPECT_EQ(r.end.outcome, "playing");
  // Measured on the ground from x 0, z 4. Without this check a car that never moved would also
  // replay to an identical end.
  EXPECT_GT(std::hypot(r.end.x, r.end.z - 4.0f), 5.0f) << "the keys drove the car away from the start";
  replay::EndState replayed = playBack(r);
  EXPECT_TRUE(replayed.sameBits(r.end)) << "recorded: " << r.end.text() << "\nreplayed: " << replayed.text();
}

TEST(Replay, AFileFromAnotherBuildOrCutShortIsRefusedWhole) {
  replay::Recording r;
  r.build = replay::buildId();
  r.level = 2;
  r.car = 1;
  // The counts differ on purpose, 200 frames against 160 steps, since the two lists are
  // independent.
  r.frames.assign(200, 1.0f / 60);
  // The steer of -0.25 and the boost flag are read back below; -0.25 is exact in binary, so it can
  // be compared for equality.
  r.steps.assign(160, engine::DriveInput{0.5f, -0.25f, 0.0f, false, true});
  r.end = {1.5f, 0.0f, -3.25f, "playing", 12.0f, 200};
  std::string path = tempFile("replay_faults.txt");
  ASSERT_EQ(replay::write(r, path), "");
  std::ifstream in(path, std::ios::binary);
  std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();

  replay::ReadResult intact = replay::read(path);
  ASSERT_TRUE(intact.recording) << intact.error;
  EXPECT_EQ(intact.recording->steps.size(), 160u);
  EXPECT_EQ(intact.recording->steps[7].steer, -0.25f);
  EXPECT_TRUE(intact.recording->steps[7].boost);
  EXPECT_TRUE(intact.recording->end.sameBits(r.end));

  std::string otherBuild = whole;
  // The replacement works on the file's text, so the build id has to appear there as written; if
  // find missed it, replace would throw.
  otherBuild.replace(otherBuild.find(r.build), r.build.size(), "0000000000000000");
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"another build", otherBuild, "recorded by build 0000000000000000"},
      {"cut in the steps", whole.substr(0, whole.size() / 2), "cut short"},
      {"without its closing line", whole.substr(0, whole.rfind("done")), "cut short"},
      {"cut in the header", whole.substr(0, whole.find("frames")), "cut short"},
      {"not a replay", "{\"level\": 1}\n", "not a replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before read opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    replay::ReadResult result = replay::read(path);
    EXPECT_FALSE(result.recording);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
  // A missing file gets a message of its own, apart from the damaged ones above.
  EXPECT_NE(replay::read(tempFile("no_such_replay.txt")).error.find("cannot open"), std::string::npos);
  std::filesystem::remove(path);
}

using gametest::runProgram;

TEST(Replay, TheProgramRecordsTheAutopilotAndPlaysTheFileBack) {
  std::string dir = tempFile("replay_program");
  std::filesystem::create_directories(dir);
  std::string file = dir + "/attempt.txt";
  auto [recorded, recordCode] = runProgram("--data-dir " + dir + " --autopilot --level 5 --car 0 --record " + file);
  ASSERT_EQ(recordCode, 0) << recorded;
  ASSERT_NE(recorded.find("recorded to " + file + ": won"), std::string::npos) << recorded;

  // A second process replays the file, so nothing but the file carries the attempt over.
  auto [replayed, replayCode] = runProgram("--data-dir " + dir + " --replay " + file);
  EXPECT_EQ(replayCode, 0) << replayed;
  EXPECT_NE(replayed.find("replay matches the recording: won"), std::string::npos) << replayed;

  // Cut short: one error, and no level is even set up.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
  auto [refused, refusedCode] = runProgram("--data-dir " + dir + " --replay " + file);
  EXPECT_EQ(refusedCode, 2);
  EXPECT_NE(refused.find("cut short"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("set up"), std::string::npos) << refused;
  std::filesystem::remove_all(dir);
}
