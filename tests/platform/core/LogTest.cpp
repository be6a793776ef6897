// The log file of a launch: a fresh one each time with the last one kept,
// every line stamped with its time and otherwise as the game wrote it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Log.h"

namespace {

// Line ends are stripped, and a file that can't be opened gives an empty list, which then fails
// the comparison in the test.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(LogFile, EachLaunchStartsAFreshFileAndKeepsThePreviousOne) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("carpark_logfile_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "carpark.log").string();
  engine::Log::setEchoToStderr(false);

  // Three launches are the fewest that show the oldest being dropped: "second" moves to ".1" when
  // "third" starts, and "first" must be gone by then.
  for (const char* launch : {"first", "second", "third"}) {
    ASSERT_TRUE(engine::Log::startFile(path));
    engine::Log::message(std::string("launch ") + launch);
    engine::Log::warning("a warning");
  }
  engine::Log::openFile("");
  engine::Log::setEchoToStderr(true);

  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*))");
  // Checks the stamp and returns the text behind it. A line without a stamp leaves no groups in
  // the match, so it's returned whole and shows up in the comparison.
  auto texts = [&](const fs::path& file) {
    std::vector<std::string> out;
    for (const std::string& line : linesOf(file)) {
      std::smatch m;
      EXPECT_TRUE(std::regex_match(line, m, stamped)) << line;
      out.push_back(m.size() > 1 ? m[1].str() : line);
    }
    return out;
  };
  EXPECT_EQ(texts(path), (std::vector<std::string>{"launch third", "warning: a warning"}));
  EXPECT_EQ(texts(path + ".1"), (std::vector<std::string>{"launch second", "warning: a warning"}));
  EXPECT_FALSE(fs::exists(path + ".2")) << "one previous log is kept, not every one";
  fs::remove_all(dir);
}
