// The menu scenes are authored by tools/scenes/menu_scenes.py: the JSON in
// assets/scenes must be exactly what the script writes, or the next run of
// the script silently throws away whatever was edited by hand.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Named: the folder's files are built as one unit, and others here have a kRepo too.
namespace menu_scenes_test {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(CARPARK_FIXTURE_DIR) / ".." / "..";
const fs::path kScenes = kRepo / "assets" / "scenes";
const char* const kGeneratedScenes[] = {"MainMenu.json", "LevelSelection.json", "PlayerSelection.json"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ShellRun {
  int status = -1;
  std::string output;
};

ShellRun runShell(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  ShellRun run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) run.output.append(buffer.data(), n);
  const int status = pclose(pipe.release());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Empty when the two files are the same byte for byte; otherwise what to tell
// the person who changed the committed one.
std::string compareScene(const std::string& name, const fs::path& generated, const fs::path& committed) {
  const std::string want = readFile(generated);
  const std::string have = readFile(committed);
  if (want == have) return "";
  size_t at = 0;
  while (at < want.size() && at < have.size() && want[at] == have[at]) ++at;
  const size_t line = 1 + static_cast<size_t>(std::count(have.begin(), have.begin() + static_cast<long>(at), '\n'));
  return "assets/scenes/" + name + " is not what tools/scenes/menu_scenes.py writes (first difference at line " +
         std::to_string(line) +
         "): make the change in the script, then run python3 tools/scenes/menu_scenes.py and commit both";
}

class MenuScenesGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    if (runShell("command -v python3").status != 0) GTEST_SKIP() << "python3 is not installed";
    out_ = fs::temp_directory_path() / ("carpark_menu_scenes_" + std::to_string(::getpid()));
    fs::remove_all(out_);
    fs::create_directories(out_);
  }
  void TearDown() override {
    if (!out_.empty()) fs::remove_all(out_);
  }

  ShellRun generate() {
    return runShell("python3 '" + (kRepo / "tools" / "scenes" / "menu_scenes.py").string() + "' '" + out_.string() +
                    "'");
  }

  fs::path out_;
};

TEST_F(MenuScenesGenerator, WritesTheCommittedScenesByteForByte) {
  const ShellRun run = generate();
  ASSERT_EQ(run.status, 0) << run.output;
  // A key the text table lacks is printed, and would show up as an untranslated label.
  EXPECT_EQ(run.output, "");
  for (const char* name : kGeneratedScenes) {
    ASSERT_TRUE(fs::exists(out_ / name)) << name << " was not written";
    EXPECT_EQ(compareScene(name, out_ / name, kScenes / name), "");
  }
}

TEST_F(MenuScenesGenerator, AHandEditIsCaughtAndNamed) {
  ASSERT_EQ(generate().status, 0);
  // The committed file with one value changed, as a hand edit would leave it.
  std::string edited = readFile(kScenes / "MainMenu.json");
  const size_t at = edited.find("\"fontSize\": 28");
  ASSERT_NE(at, std::string::npos);
  edited.replace(at, 14, "\"fontSize\": 29");
  const fs::path copy = out_ / "edited.json";
  std::ofstream(copy, std::ios::binary) << edited;

  const std::string message = compareScene("MainMenu.json", out_ / "MainMenu.json", copy);
  EXPECT_NE(message.find("assets/scenes/MainMenu.json"), std::string::npos) << message;
  EXPECT_NE(message.find("run python3 tools/scenes/menu_scenes.py"), std::string::npos) << message;
  const size_t line = 1 + static_cast<size_t>(std::count(edited.begin(), edited.begin() + static_cast<long>(at), '\n'));
  EXPECT_NE(message.find("line " + std::to_string(line) + ")"), std::string::npos) << message;
}

}  // namespace menu_scenes_test
