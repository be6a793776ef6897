// The window comes back as the player left it: its size (and fullscreen) is
// stored when the game ends and used by the next launch, unless --window says
// otherwise. Two real runs of the program in a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

std::string logOf(const std::string& dir) {
  std::ifstream in(dir + "/carpark.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int run(const std::string& dir, const std::string& flags) {
  return gametest::runCommand(std::string(CARPARK_BINARY_DIR) + "/carpark --scene MainMenu --frames 3 --data-dir " + dir +
                              " " + flags)
      .second;
}

}  // namespace

TEST(WindowRememberedWindowTest, TheSizeOfOneRunIsTheNextRunsUnlessTheFlagSaysOtherwise) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const std::string dir = std::string(CARPARK_BINARY_DIR) + "/window-remembered-test";
  std::filesystem::remove_all(dir);
  ASSERT_EQ(run(dir, "--window 900x600"), 0) << logOf(dir);
  ASSERT_NE(logOf(dir).find("Window: 900x600\n"), std::string::npos) << logOf(dir);
  ASSERT_EQ(run(dir, ""), 0) << logOf(dir);
  EXPECT_NE(logOf(dir).find("Window: 900x600\n"), std::string::npos) << "the second launch: " << logOf(dir);
  ASSERT_EQ(run(dir, "--window 640x480"), 0);
  EXPECT_NE(logOf(dir).find("Window: 640x480\n"), std::string::npos) << logOf(dir);
  std::filesystem::remove_all(dir);
}
