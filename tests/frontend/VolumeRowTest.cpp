// The sound settings' volumes: the rows step them by ten between 0 and 100,
// the listener's gains follow at once, and a later launch of the program
// starts with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/SoundLevels.h"
#include "gameplay/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"
#include "support/MenuPath.h"
#include "support/ProgramRun.h"

namespace {

const std::string kPanel = "Canvas/VolumePanel/Box/";

// Reads the number from the label on screen rather than from SoundLevels, so the tests also cover
// the row's own refresh.
std::string shownLevel(gametest::GameWorld& g, const std::string& row) {
  return g.object(kPanel + row + "/Value").GetComponent<engine::Text>()->text;
}

}  // namespace

TEST(VolumeRow, TheRowsStepTheVolumesAndTheListenerFollows) {
  gametest::GameWorld g;
  ASSERT_TRUE(gametest::openSettingsPanel(g, "VolumeButton", "Canvas/VolumePanel"));
  EXPECT_EQ(shownLevel(g, "MusicRow"), "100");

  // The level starts at 100, so this click tries the upper limit.
  g.clickOnScreen(kPanel + "MusicRow/Louder");
  EXPECT_EQ(shownLevel(g, "MusicRow"), "100") << "no louder than 100";
  // Three steps of ten take 100 to 70, which the listener holds as a gain of 0.7.
  for (int i = 0; i < 3; ++i) g.clickOnScreen(kPanel + "MusicRow/Quieter");
  EXPECT_EQ(shownLevel(g, "MusicRow"), "70");
  EXPECT_FLOAT_EQ(engine::AudioListener::musicVolume(), 0.7f);
  // Ten clicks already reach 0 from 100; the last two try the lower limit.
  for (int i = 0; i < 12; ++i) g.clickOnScreen(kPanel + "EffectsRow/Quieter");
  EXPECT_EQ(shownLevel(g, "EffectsRow"), "0") << "no quieter than 0";
  EXPECT_FLOAT_EQ(engine::AudioListener::effectsVolume(), 0.0f);
  g.clickOnScreen(kPanel + "MasterRow/Quieter");
  g.step(0.1f);  // the music switch applies the master level every frame
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
  // The preference holds the whole number shown in the row, not the gain; -1 would mean that
  // nothing was stored.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("volume.music", -1), 70);

  g.clickOnScreen(kPanel + "CloseButton");
  EXPECT_FALSE(g.object("Canvas/VolumePanel").activeInHierarchy());
  // The levels are set through static calls and could outlive this world, so they go back to 100
  // for the tests that follow.
  SoundLevels::set(SoundLevels::Which::Music, 100);
  SoundLevels::set(SoundLevels::Which::Effects, 100);
  SoundLevels::set(SoundLevels::Which::Master, 100);
}

TEST(VolumeRow, AVolumeSetInOneRunIsTheNextLaunchsVolume) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CARPARK_BINARY_DIR) / "volume-across-runs";
  // A database left by an earlier run would start the rows below 100 and spoil the expected
  // figures, so the folder is emptied first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner block ends this world before the program is launched, so the second run learns the
    // levels from the file on disk alone.
    gametest::GameWorld g(std::make_unique<engine::SqlitePrefStore>((dir / "prefs.db").string()));
    ASSERT_TRUE(gametest::openSettingsPanel(g, "VolumeButton", "Canvas/VolumePanel"));
    // Six steps leave the effects at 40 and the single master step leaves 90; the music is
    // untouched and must come back as 100.
    for (int i = 0; i < 6; ++i) g.clickOnScreen(kPanel + "EffectsRow/Quieter");
    g.clickOnScreen(kPanel + "MasterRow/Quieter");
  }
  auto [output, code] = gametest::runProgram("--scene MainMenu --frames 2 --data-dir " + dir.string());
  ASSERT_EQ(code, 0) << output;
  std::ifstream log(dir / "carpark.log");
  std::string text((std::istreambuf_iterator<char>(log)), {});
  // The launched program is another process, so its log is the evidence of the levels it started
  // with.
  EXPECT_NE(text.find("Volumes: master 90, music 100, effects 40\n"), std::string::npos) << text;
  fs::remove_all(dir);
}
