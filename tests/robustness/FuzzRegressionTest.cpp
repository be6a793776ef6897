// Every input the fuzz targets (fuzz/) are known to have choked on, or that
// was found by hand before them, is replayed through the same target code in
// every test run, so a fault that comes back shows here (and under the
// sanitizers in CI) without a fuzzing run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../fuzz/ClockTimeTarget.h"
#include "../../fuzz/LevelFileTarget.h"
#include "../../fuzz/SaveRecordTarget.h"
#include "../../fuzz/SceneTarget.h"
#include "../../fuzz/TextTableTarget.h"

namespace {

void replay(const std::string& folder, int (*target)(const std::uint8_t*, std::size_t)) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(CARPARK_FIXTURE_DIR) + "/fuzz/" + folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string input = text.str();
    EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()), 0);
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "no kept inputs in " << folder;
}

}  // namespace

TEST(FuzzFindings, SceneInputsLoadOrAreRefusedWithoutACrash) { replay("scene", fuzz::scene); }
TEST(FuzzFindings, SaveRecordInputsReadBackToWhatTheyWrite) { replay("save_record", fuzz::saveRecord); }
TEST(FuzzFindings, TextTableInputsLoadWithBothLanguagesPerKey) { replay("text_table", fuzz::textTable); }
TEST(FuzzFindings, ClockTimesReadBackToThemselves) { replay("clock_time", fuzz::clockTime); }
TEST(FuzzFindings, LevelFileInputsAreRefusedByNameOrLoadWhole) { replay("level_file", fuzz::levelFile); }
