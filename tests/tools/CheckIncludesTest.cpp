// scripts/check-includes on copies of the game's own sources: as they are it
// passes, and one include planted against the folders' ranks makes it fail
// and name the file. Small trees of its own show the rules the real sources
// do not break (an unranked folder, the program, the engine).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(CARPARK_FIXTURE_DIR) / ".." / "..";

struct CheckRun {
  int status = -1;
  std::string output;
};

CheckRun runCheck(const fs::path& tree) {
  const std::string command = (kRepo / "scripts" / "check-includes").string() + " '" + tree.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  CheckRun run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) run.output.append(buffer.data(), n);
  const int status = pclose(pipe.release());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// An include planted at the end of `file` (made when it is not there);
// the check over `tree` must fail and say `message`.
struct Plant {
  const char* file;
  const char* include;
  const char* message;
};

void expectPlantFails(const fs::path& tree, const Plant& plant) {
  const fs::path file = tree / plant.file;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::app) << "#include \"" << plant.include << "\"\n";
  const CheckRun run = runCheck(tree);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(plant.message), std::string::npos) << run.output;
}

class CheckIncludes : public ::testing::Test {
 protected:
  // The process id keeps two runs of the suite at once (two build folders) out of each other's trees.
  fs::path tree_ = fs::temp_directory_path() /
                   ("carpark-check-includes-" + std::to_string(::getpid()) + "-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override { fs::remove_all(tree_); }
  void TearDown() override { fs::remove_all(tree_); }
  void copySources() {
    fs::create_directories(tree_);
    fs::copy(kRepo / "src", tree_ / "src", fs::copy_options::recursive);
  }
};

TEST_F(CheckIncludes, TheSourcesAsTheyArePass) {
  copySources();
  const CheckRun run = runCheck(tree_);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("every include follows the direction"), std::string::npos) << run.output;
}

// The includes that once closed cycles between game folders, each planted
// back into the file that had it.
TEST_F(CheckIncludes, APlantedBackIncludeInTheGameFailsAndNamesItsFile) {
  const Plant cases[] = {
      {"src/localization/LocalizationManager.cpp", "host/Constant.h",
       "src/localization/LocalizationManager.cpp: includes \"host/Constant.h\": localization (rank 0) may include only "
       "lower ranks, not host (rank 1)"},
      {"src/host/WipeQuestion.cpp", "frontend/BackKey.h",
       "src/host/WipeQuestion.cpp: includes \"frontend/BackKey.h\": host (rank 1) may include only lower ranks"},
      {"src/frontend/LevelSelectBtn.cpp", "rewards/RewardController.h",
       "src/frontend/LevelSelectBtn.cpp: includes \"rewards/RewardController.h\": frontend (rank 4) may include only"},
      {"src/gameplay/LevelClock.cpp", "replay/Replay.h",
       "src/gameplay/LevelClock.cpp: includes \"replay/Replay.h\": gameplay (rank 3) may include only lower ranks"},
      {"src/persistence/SaveData.cpp", "localization/TextTable.h",
       "src/persistence/SaveData.cpp: includes \"localization/TextTable.h\": persistence (rank 0) may include only"},
  };
  copySources();
  for (const Plant& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = tree_ / c.file;
    ASSERT_TRUE(fs::exists(file));
    fs::copy_file(file, tree_ / "kept", fs::copy_options::overwrite_existing);
    expectPlantFails(tree_, c);
    fs::copy_file(tree_ / "kept", file, fs::copy_options::overwrite_existing);
  }
  EXPECT_EQ(runCheck(tree_).status, 0);
}

TEST_F(CheckIncludes, RulesBeyondTheRanksFailOnSmallTrees) {
  const Plant cases[] = {
      {"src/garage/Lift.cpp", "platform/core/World.h", "the game folder garage has no rank"},
      {"src/gameplay/Clock.cpp", "app/CommandLine.h", "the game never includes the program"},
      {"src/platform/render/Mesh.cpp", "gameplay/Clock.h", "the engine never includes the game"},
      {"src/platform/core/World.cpp", "platform/ui/Widgets.h", "platform/core (rank 0) may include only lower ranks"},
  };
  for (const Plant& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(tree_);
    // The folders an include may name must be there for it to count as one.
    for (const char* folder : {"platform/core", "platform/ui", "app", "gameplay"})
      fs::create_directories(tree_ / "src" / folder);
    expectPlantFails(tree_, c);
  }
}

}  // namespace
