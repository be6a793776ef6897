// The wheel and the video rewards keep what they promise: a spin on offer
// stays on offer until it is spun, however the player leaves the menu; Esc
// and the pad's B close the wheel before anything else; the wheel speaks the
// player's language; and on a build where every video counts as watched, each
// video reward pays once per cooldown and shows the time left on its button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LocalizationManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Input.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/ui/Widgets.h"
#include "rewards/GameReward.h"
#include "rewards/RotatingSpin.h"
#include "rewards/TimedReward.h"
#include "rewards/VideoCooldown.h"
#include "rewards/WheelTestSupport.h"

namespace kept_promises {

using wheeltest::kPanel;
using wheeltest::kWheel;
using wheeltest::WheelWorld;

const std::string kLabel = kWheel + "/Badge/LabelPlate/Label";

// Returns a copy, so the text can still be compared after later frames have changed the label.
std::string textOf(WheelWorld& w, const std::string& path) { return w.object(path).GetComponent<engine::Text>()->text; }
bool offered(WheelWorld& w) { return w.object(kPanel + "/SpinButton").activeSelf(); }
// The bytes are read as unsigned because plain char may be signed, and 0xE5 would then be negative
// and never match. Continuation bytes lie between 0x80 and 0xBF, so they cannot give a false hit:
// 免 is E5 85 8D, and only its first byte counts.
bool hasCjk(const std::string& s) {
  // Every CJK ideograph and CJK punctuation mark starts with a byte from 0xE3 to 0xE9 in UTF-8.
  for (unsigned char c : s)
    if (c >= 0xE3 && c <= 0xE9) return true;
  return false;
}

// Plays one spin from the badge to the report and returns the prize index, or -1 if nothing is
// reported within 600 frames. Opening the badge leaves the wheel's panel open afterwards.
int spin(WheelWorld& w) {
  int reported = -1;
  int listener = w.object(kWheel).GetComponent<RotatingSpin>()->OnSpinCompleted.attach([&](int i) { reported = i; });
  w.click(kWheel + "/Badge");
  w.click(kPanel + "/SpinButton");
  for (int f = 0; f < 60 * 10 && reported < 0; ++f) w.frames(1);
  // The listener writes to a local variable, so it has to be detached before this function
  // returns.
  w.object(kWheel).GetComponent<RotatingSpin>()->OnSpinCompleted.detach(listener);
  return reported;
}

// One frame sees the key down and one sees it up, so calls in a row count as separate presses.
void pressKey(WheelWorld& w, engine::Key key) {
  engine::Input::press(key);
  w.frames(1);
  engine::Input::release(key);
  w.frames(1);
}

TEST(KeptPromises, AFreeSpinOnOfferSurvivesPlayAndBackAndARelaunchUntilItIsSpun) {
  // Declared outside the block so that it outlives the first world and can seed the second one.
  engine::PrefEntries kept;
  {
    WheelWorld w;
    w.load("MainMenu");
    ASSERT_TRUE(offered(w)) << "the first-ever spin";
    w.load("LevelSelection");
    // 7200 s is twice the 3600 s cooldown, so a cooldown wrongly started at the offer would be
    // over, and the spin would be on offer again through a new claim.
    w.advanceWallClock(2 * 3600);  // far past a cooldown that would have begun at the first offer
    w.load("MainMenu");
    EXPECT_TRUE(offered(w)) << "Play and back: still on offer";
    EXPECT_EQ(textOf(w, kLabel), "免费转动");
    // The entries are copied while the first world still exists, since its store goes away with
    // it.
    kept = engine::PrefEntries(w.store().entries().begin(), w.store().entries().end());
  }
  WheelWorld w(kept);  // the next launch, on what reached the store
  w.load("MainMenu");
  EXPECT_TRUE(offered(w)) << "a relaunch: still on offer";
  EXPECT_EQ(textOf(w, kLabel), "免费转动");
  w.frames(30);
  EXPECT_EQ(textOf(w, kLabel), "免费转动") << "no countdown runs over an offer";
  // Read just before the spin, so the check below measures only what this spin paid.
  int coins = SaveData::Instance().Coins;
  int index = spin(w);
  ASSERT_GE(index, 0);
  EXPECT_EQ(SaveData::Instance().Coins, coins + engine::TimedRewards::find(0)->prize(index)->amount);
  EXPECT_FALSE(offered(w));
  EXPECT_NEAR(engine::TimedRewards::find(0)->remainingSeconds(), 3600.0, 1.0) << "the cooldown starts at the spin";
  // The stored offer is cleared by the spin; left at 1, it would bring the spin back at the next
  // load.
  EXPECT_EQ(w.flushedInt(TimedReward::kOfferKey), 0);
  w.load("MainMenu");
  EXPECT_FALSE(offered(w)) << "a spun offer is gone";
}

TEST(KeptPromises, EscAndPadBCloseTheWheelsPanelsBeforeAskingToQuit) {
  // Each key gets a world of its own, so panels left open by one cannot affect the other.
  for (engine::Key key : {engine::Key::Escape, engine::Key::GamepadB}) {
    WheelWorld w;
    w.load("MainMenu");
    w.click(kWheel + "/Badge");
    ASSERT_TRUE(w.active("Canvas/WheelPanel"));
    pressKey(w, key);
    EXPECT_FALSE(w.active("Canvas/WheelPanel"));
    EXPECT_FALSE(w.active("Canvas/ExitDialogue")) << "closing the wheel is all the key did";
    // The spin opens the wheel again and ends with the prize panel on top of it. The three presses
    // after this go down that stack one level at a time: prize, wheel, then the question whether
    // to quit.
    spin(w);
    ASSERT_TRUE(w.active("Canvas/RewardPanel"));
    pressKey(w, key);
    EXPECT_FALSE(w.active("Canvas/RewardPanel")) << "the prize panel closes first";
    EXPECT_TRUE(w.active("Canvas/WheelPanel"));
    pressKey(w, key);
    EXPECT_FALSE(w.active("Canvas/WheelPanel"));
    pressKey(w, key);
    EXPECT_TRUE(w.active("Canvas/ExitDialogue")) << "with nothing open the key asks whether to quit";
  }
}

TEST(KeptPromises, InEnglishTheWheelsLabelAndPrizeTextAreEnglish) {
  // The localization instance outlives a world. It is dropped here so that the next one is made
  // with this world's language setting, and again after the block so that English does not carry
  // over into later tests.
  LocalizationManager::dropInstance();
  {
    WheelWorld w({{"lang", engine::PrefValue(std::string("en"))}});
    w.load("MainMenu");
    EXPECT_EQ(textOf(w, kLabel), "Free spin");
    int index = spin(w);
    // spin returns -1 when the wheel never reports, and that must not reach prize() below.
    ASSERT_GE(index, 0);
    std::string note = textOf(w, "Canvas/RewardPanel/Box/Description");
    int amount = engine::TimedRewards::find(0)->prize(index)->amount;
    EXPECT_EQ(note, "You won " + std::to_string(amount) + " coins!\nCome back for more free spins.");
    EXPECT_FALSE(hasCjk(note));
  }
  LocalizationManager::dropInstance();
}

// The rewards that stand for a watched video, each on its own button.
struct VideoButton {
  const char* what;
  std::string button;   // pressed for the reward
  std::string opener;   // pressed first to reach it ("" when it is on the menu)
  // In seconds, and compared with the component's own setting, so a change to either value must be
  // made in both places.
  double cooldown;
};

TEST(KeptPromises, EachCoinVideoPaysOncePerCooldownAndShowsTheTimeLeft) {
  const VideoButton buttons[] = {
      {"the store's video", "Canvas/StorePanel/Box/FreeCoinsButton", "Canvas/StoreButton", 20 * 60},
      {"the gift", kWheel + "/Gift", "", 4 * 3600},
  };
  for (const VideoButton& b : buttons) {
    SCOPED_TRACE(b.what);
    WheelWorld w;
    w.load("MainMenu");
    // One whole attempt at the reward, including the way to its button. Each press opens the store
    // again where there is one.
    auto press = [&] {
      if (!b.opener.empty()) w.click(b.opener);
      w.click(b.button);
      w.step(GameReward::kHiddenSeconds + 1);  // a pressed gift hides for a while; the wall clock stands
    };
    const int start = SaveData::Instance().Coins;
    press();
    EXPECT_EQ(SaveData::Instance().Coins, start + 1000);
    press();
    // The balance is compared with the start value rather than the last one, so any extra payment
    // in between shows up.
    EXPECT_EQ(SaveData::Instance().Coins, start + 1000) << "a second claim within the cooldown pays nothing";
    auto* cooldown = w.object(b.button).GetComponent<VideoCooldown>();
    ASSERT_NE(cooldown, nullptr);
    EXPECT_DOUBLE_EQ(cooldown->seconds, b.cooldown);
    if (!b.opener.empty()) w.click(b.opener);
    w.frames(1);
    ASSERT_TRUE(cooldown->label);
    // The full cooldown is still shown, because the steps inside press do not move the wall clock.
    EXPECT_EQ(cooldown->label->text, engine::TimedRewards::formatRemaining(b.cooldown)) << "the button counts the time left";
    // Leaves exactly 61 s, which checks that minutes and seconds both carry over in the label.
    w.advanceWallClock(b.cooldown - 61);
    w.frames(1);
    EXPECT_EQ(cooldown->label->text, "00:01:01");
    EXPECT_FALSE(w.object(b.button).GetComponent<engine::Button>()->interactable);
    // 61 s were left, so this goes one second past the end of the cooldown.
    w.advanceWallClock(62);
    w.frames(2);
    EXPECT_TRUE(w.object(b.button).GetComponent<engine::Button>()->interactable);
    press();
    // Two payments in total, so the refused press in the middle added nothing.
    EXPECT_EQ(SaveData::Instance().Coins, start + 2000) << "after the cooldown it pays again";
    EXPECT_EQ(w.store().entries().count(cooldown->key), 1u) << "the start is stored for the next launch";
  }
}

TEST(KeptPromises, TheVideoSpinIsRefusedWithinItsCooldown) {
  WheelWorld w;
  w.load("MainMenu");
  // The free spin has to be used up first, as the video is only a way to get it back.
  ASSERT_GE(spin(w), 0);
  w.click("Canvas/RewardPanel/Box/CloseBtn");
  w.frames(1);
  w.click(kPanel + "/VideoSpinButton");
  w.click("Canvas/OfferWall/Box/WatchBtn");
  // The first video gives the spin back at once and starts the video's own cooldown, which is
  // separate from the spin's hour.
  ASSERT_TRUE(offered(w)) << "the first video spin";
  ASSERT_GE(spin(w), 0);
  w.click("Canvas/RewardPanel/Box/CloseBtn");
  w.frames(1);
  w.click(kPanel + "/VideoSpinButton");
  w.frames(1);
  w.click("Canvas/OfferWall/Box/WatchBtn");
  w.frames(1);
  EXPECT_FALSE(offered(w)) << "a second one within two hours is refused";
  // The whole two hours are left, since the test never moves the wall clock.
  EXPECT_EQ(textOf(w, "Canvas/OfferWall/Box/WatchBtn/Text"), "02:00:00");
}

TEST(KeptPromises, OpeningTheNextLevelByVideoWorksOncePerHour) {
  WheelWorld w;
  w.load("LevelSelection");
  const std::string yes = "Canvas/NoLockNextLevelPanel/Box/YesButton";
  // One full attempt: open the offer, accept it, and let a frame pass so the label can catch up.
  auto offer = [&] {
    w.click("Canvas/NoLockNextLevelBtn");
    w.click(yes);
    w.frames(1);
  };
  offer();
  EXPECT_EQ(SaveData::Instance().Level, 2);
  offer();
  EXPECT_EQ(SaveData::Instance().Level, 2) << "a second level within the hour is refused";
  EXPECT_EQ(textOf(w, yes + "/Label"), "01:00:00");
  // Exactly the length of the cooldown, so the offer must be good again at the hour itself and not
  // only after it.
  w.advanceWallClock(3600);
  w.frames(1);
  // Pressed without opening the panel again: the refusal left it open, and the button must work
  // again in place.
  w.click(yes);
  EXPECT_EQ(SaveData::Instance().Level, 3);
}

TEST(KeptPromises, TheStoreSellsNoCoinPacksWithoutAPaymentChannel) {
  WheelWorld w;
  w.load("MainMenu");
  w.click("Canvas/StoreButton");
  std::vector<std::string> buttons;
  for (engine::Button* b : w.object("Canvas/StorePanel").GetComponentsInChildren<engine::Button>())
    buttons.push_back(b->gameObject().name());
  // The names are compared as a whole list and in order, so an added, missing or moved button
  // fails the test.
  EXPECT_EQ(buttons, (std::vector<std::string>{"FreeCoinsButton", "CloseButton"}))
      << "the video and the way out; no pack that adds coins for nothing";
}

}  // namespace kept_promises
