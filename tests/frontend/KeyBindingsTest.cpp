// The settings' driving keys: a row pressed waits for a key and binds it,
// the car then drives on that key, Esc only cancels the wait, the reset
// brings the arrows back, a bad stored entry falls back to the defaults, and
// a binding outlives the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveControls.h"
#include "platform/vehicle/DriveKeys.h"
#include "support/GameWorld.h"
#include "support/MenuPath.h"
#include "support/ProgramRun.h"

using engine::DriveKeys;
using engine::Input;
using engine::Key;

namespace {

// Presses the rows of the keys panel as a player would, then checks each binding where it has an
// effect: on the row's label, in the stored prefs, in the drive input or in how far the car rolls.
// bindOnPanel opens the panel, starts a wait and answers it with tap, so the tests begin from a
// finished binding. The last test stores a binding through an SQLite file and starts the real
// program on the same folder to see it read back.
const std::string kPanel = "Canvas/KeysPanel";
const std::string kBox = kPanel + "/Box/";

std::string shownKeys(gametest::GameWorld& g, const std::string& row) {
  return g.object(kBox + row + "/Key/Label").GetComponent<engine::Text>()->text;
}

// Steps once with the key down and once with it up, so the press and the release each reach the
// game in frames of their own.
void tap(gametest::GameWorld& g, Key key) {
  Input::press(key);
  g.step(0.05f);
  Input::release(key);
  g.step(0.05f);
}

bool prompting(gametest::GameWorld& g) { return g.object(kBox + "Prompt").activeInHierarchy(); }

// Opens the keys panel and binds `key` to the row's action, as a player does.
void bindOnPanel(gametest::GameWorld& g, const std::string& row, Key key) {
  // A failed ASSERT leaves only this helper, not the calling test, and it needs the void return
  // type.
  ASSERT_TRUE(gametest::openSettingsPanel(g, "KeysButton", kPanel));
  g.step(0.05f);
  g.clickOnScreen(kBox + row + "/Key");
  ASSERT_TRUE(prompting(g));
  tap(g, key);
  ASSERT_FALSE(prompting(g));
}

// How far the car rolls forward in a second with `key` held.
float rolledForward(gametest::GameWorld& g, Key key) {
  glm::vec3 start = g.car().transform().position();
  Input::setKey(key, true);
  g.step(1.0f);
  Input::setKey(key, false);
  // Only the part of the move along the car's final heading counts: sideways drift adds nothing,
  // and rolling backwards gives a negative number.
  float ahead = glm::dot(g.car().transform().position() - start, g.car().transform().forward());
  g.step(2.0f);  // rolls out
  return ahead;
}

}  // namespace

TEST(KeyBindings, ARowBindsTheNextKeyAndTheCarDrivesOnIt) {
  gametest::GameWorld g;
  bindOnPanel(g, "ThrottleRow", Key::I);
  EXPECT_EQ(shownKeys(g, "ThrottleRow"), "I");
  EXPECT_TRUE(g.object(kPanel).activeInHierarchy());
  // rfind from position 0 can match only at the very start, so 0 means the stored table begins
  // with the new throttle entry.
  EXPECT_EQ(engine::PlayerPrefs::GetString(DriveKeys::kPrefsKey).rfind("throttle=I;", 0), 0u);

  g.startLevel(1, 0);
  g.step(0.6f);  // the car is handed over
  ASSERT_TRUE(g.car().GetComponent<engine::CarController>()->engineRunning());
  EXPECT_LT(rolledForward(g, Key::UpArrow), 0.2f) << "the old key no longer drives";
  EXPECT_GT(rolledForward(g, Key::I), 1.0f) << "the new one does";
  // DriveKeys is reached without going through the GameWorld, so the defaults are put back before
  // the test ends.
  DriveKeys::resetToDefaults();
}

TEST(KeyBindings, EscCancelsTheWaitOnlyAndTheResetBringsTheDefaultsBack) {
  gametest::GameWorld g;
  // Gives the reset something to undo: the camera row must go from V back to C.
  bindOnPanel(g, "CameraRow", Key::V);
  g.clickOnScreen(kBox + "NitroRow/Key");
  ASSERT_TRUE(prompting(g));
  tap(g, Key::Escape);
  EXPECT_FALSE(prompting(g));
  EXPECT_TRUE(g.object(kPanel).activeInHierarchy()) << "Esc closed the panel as well";
  EXPECT_EQ(shownKeys(g, "NitroRow"), "L Shift / R Shift");

  g.clickOnScreen(kBox + "ResetButton");
  EXPECT_EQ(shownKeys(g, "CameraRow"), "C");
  // The reset removes the stored entry instead of writing the default table into it.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(DriveKeys::kPrefsKey));
  tap(g, Key::Escape);
  EXPECT_FALSE(g.object(kPanel).activeInHierarchy()) << "without a wait, Esc closes the panel";
}

TEST(KeyBindings, ABadStoredEntryIsReportedOnceAndTheDefaultsDrive) {
  gametest::GameWorld g({{DriveKeys::kPrefsKey, engine::PrefValue(std::string("throttle=Banana"))}});
  engine::LogCapture log;
  ASSERT_TRUE(gametest::openSettingsPanel(g, "KeysButton", kPanel));
  g.step(0.05f);
  EXPECT_EQ(shownKeys(g, "ThrottleRow"), "Up / W");
  Input::setKey(Key::W, true);
  g.step(0.05f);
  EXPECT_EQ(engine::keyboardDriveInput().throttle, 1.0f);
  Input::setKey(Key::W, false);
  // The capture starts once the world is built, so the one message must come from opening the
  // panel or reading the keys, and not from both.
  EXPECT_EQ(log.count("Stored driving keys 'throttle=Banana' do not read as a key table; using the default keys"), 1);
}

TEST(KeyBindings, ABindingComesBackInTheNextRun) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CARPARK_BINARY_DIR) / "keys-across-runs";
  // Clears what an interrupted run may have left, so the binding found later was stored by this
  // one.
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The world owns the store, and both are gone at the closing brace, before the program opens
    // the same folder.
    gametest::GameWorld g(std::make_unique<engine::SqlitePrefStore>((dir / "prefs.db").string()));
    bindOnPanel(g, "HandbrakeRow", Key::B);
  }
  auto [output, code] = gametest::runProgram("--scene MainMenu --frames 2 --data-dir " + dir.string());
  ASSERT_EQ(code, 0) << output;
  std::ifstream log(dir / "carpark.log");
  std::string text((std::istreambuf_iterator<char>(log)), {});
  // Only the handbrake differs from the defaults, so the full table also shows that the other
  // actions kept their keys.
  EXPECT_NE(text.find("Driving keys: throttle=Up,W;brake=Down,S;left=Left,A;right=Right,D;handbrake=B;nitro=L Shift,R "
                      "Shift;camera=C\n"),
            std::string::npos)
      << text;
  fs::remove_all(dir);
}
