// Without a display the game says so and stops, rather than running in a
// window nobody sees: no display named, or one that cannot be reached.
#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

TEST(NoDisplay, AMissingOrStaleDisplayStopsWithTheSameMessageAndCode) {
  const char* environments[] = {"-u DISPLAY", "DISPLAY=:999", "DISPLAY=/no/such/socket:0"};
  const std::string dataDir = std::string(CARPARK_BINARY_DIR) + "/nodisplay-test-data";
  for (const char* environment : environments) {
    std::string command = std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + environment + " timeout 60 " +
                          CARPARK_BINARY_DIR +
                          "/carpark --frames 600 --data-dir " + dataDir;
    auto [text, code] = gametest::runCommand(command);
    EXPECT_EQ(code, 2) << environment << ": " << text;
    EXPECT_NE(text.find("carpark: no display to open the window on ("), std::string::npos) << environment << ": " << text;
    EXPECT_NE(text.find("Run it from a desktop session, under xvfb-run, or with --headless"), std::string::npos) << text;
  }
}
