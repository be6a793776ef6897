// The free spin end to end in the real main menu: the first-ever offer, a spin
// credited to the coins and shown, the countdown in real time, listeners
// across disable and enable, the rewarded reset; and bad input.
#include <gtest/gtest.h>

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/ui/Widgets.h"
#include "rewards/IntegrationTimedRewards.h"
#include "rewards/RewardedSpin.h"
#include "rewards/RewardedSpinOffer.h"
#include "rewards/RotatingSpin.h"
#include "rewards/TimedReward.h"
#include "rewards/WheelTestSupport.h"

namespace {

using wheeltest::kPanel;
using wheeltest::kWheel;
using wheeltest::WheelWorld;

const std::string kLabel = kWheel + "/Badge/LabelPlate/Label";
const std::string kPrize = "Canvas/RewardPanel";
const std::string kOffer = "Canvas/OfferWall";

// Loads the main menu and keeps plain pointers to the wheel's components, so they hold only while
// that scene is loaded. The listener captures this and is not detached: a Menu must not be copied
// or moved, and must outlive any spin still turning.
struct Menu {
  explicit Menu(WheelWorld& w) : w(w) {
    w.load("MainMenu");
    timed = w.object(kWheel).GetComponent<TimedReward>();
    spin = w.object(kWheel).GetComponent<RotatingSpin>();
    spin->OnSpinCompleted.attach([this](int i) { results.push_back(i); });
  }
  std::string label() const { return w.object(kLabel).GetComponent<engine::Text>()->text; }
  bool buttonShown() const { return w.object(kPanel + "/SpinButton").activeSelf(); }
  // Opens the wheel from its badge, presses the button and waits for the wheel to report.
  int spinOnce() {
    // The number of reports is compared, not the prize index, since two spins may land on the same
    // prize. After 600 frames without a report it throws, because callers use the result as an
    // index into the prize list.
    size_t before = results.size();
    w.click(kWheel + "/Badge");
    w.click(kPanel + "/SpinButton");
    for (int f = 0; f < 60 * 10 && results.size() == before; ++f) w.frames(1);
    if (results.size() == before) throw std::runtime_error("the wheel never reported");
    return results.back();
  }
  WheelWorld& w;
  TimedReward* timed;
  RotatingSpin* spin;
  std::vector<int> results;
};

TEST(FreeSpin, TheFirstRunOffersTheSpinAndHasMarkedItOfferedBeforeAnyPress) {
  WheelWorld w;
  Menu m(w);
  EXPECT_TRUE(m.buttonShown());
  EXPECT_EQ(m.label(), "免费转动");
  // Read from what has been flushed to the store, so the mark would survive the game closing right
  // here.
  EXPECT_EQ(w.flushedInt("IsFirstSpin"), 1);
  EXPECT_FALSE(w.active(kPrize));
  // The label pulses: its scale grows towards 1.2 over a quarter second.
  engine::Transform& label = w.object(kLabel).transform();
  w.step(0.125f);
  // 0.125 s is half of the quarter second, so the scale has covered half of the way from 1 to 1.2.
  EXPECT_NEAR(label.localScale().x, 1.1f, 0.02f);
}

TEST(FreeSpin, ASpinCreditsItsPrizeSavesItAndShowsIt) {
  // The save starts with 250 coins, so a prize that replaced the balance would be told apart from
  // one added to it.
  WheelWorld w({{"SaveData", engine::PrefValue(std::string(R"({"Coins":250})"))}});
  Menu m(w);
  int index = m.spinOnce();
  // The index the wheel reports is also the index into the clock's prize list, which gives the
  // expected amount and picture.
  const engine::TimedRewardPrize* prize = m.timed->clock()->prize(index);
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(SaveData::Instance().Coins, 250 + prize->amount);
  EXPECT_NE(w.flushedString("SaveData").find("\"Coins\":" + std::to_string(250 + prize->amount)), std::string::npos)
      << w.flushedString("SaveData");
  // This key holds the prize alone, not the new balance: after a prize of 50 it is 50 while the
  // coins are 300.
  EXPECT_EQ(w.flushedInt("MY_REWARD_KEY"), prize->amount);
  EXPECT_TRUE(w.active(kPrize));
  EXPECT_EQ(w.object(kPrize + "/Box/Description").GetComponent<engine::Text>()->text,
            "您已获得" + std::to_string(prize->amount) + "的奖励。请继续关注更多免费转盘!");
  EXPECT_EQ(w.object(kPrize + "/Box/Icon").GetComponent<engine::Image>()->sprite, prize->picture);
  EXPECT_FALSE(m.buttonShown());
  // The panel's own button closes it.
  w.click(kPrize + "/Box/CloseBtn");
  EXPECT_FALSE(w.active(kPrize));
}

TEST(FreeSpin, TheCooldownLabelCountsDownInRealTimeWhileTheGameIsPaused) {
  WheelWorld w;
  Menu m(w);
  m.spinOnce();
  w.frames(1);
  // One frame has already come off the 3600 s, and the label drops the fraction: 3599.98 s reads
  // as 59:59.
  EXPECT_EQ(m.label(), "00:59:59");
  engine::Time::setTimeScale(0);
  w.step(65.0f);
  // 3600 - 65 leaves 3535 s, less the frame before it, so the label shows 3534 whole seconds, or
  // 58:54. With the time scale at 0, a countdown fed by game time would still read 59:59.
  EXPECT_EQ(m.label(), "00:58:54");
  // A second spin later in the same run keeps one countdown: still the real rate.
  m.timed->ResetTime();
  engine::Time::setTimeScale(1);
  m.spinOnce();
  w.frames(1);
  w.step(10.0f);
  // 3590 s less a frame, cut to 3589. A countdown left over from the first spin would take time
  // off twice and show a lower figure.
  EXPECT_EQ(m.label(), "00:59:49");
}

TEST(FreeSpin, TheDefaultTextFormatsTheAmountAndOnlyShowsTheUnitWhenAsked) {
  EXPECT_EQ(TimedReward::compositeFormat("您已获得{0}的奖励。请继续关注更多免费转盘!", "50", "金币"),
            "您已获得50的奖励。请继续关注更多免费转盘!");
  // {0} is the amount and {1} the unit. A text without {1}, like the one above, leaves the unit
  // out.
  EXPECT_EQ(TimedReward::compositeFormat("{0} {1}!", "50", "金币"), "50 金币!");
  // Doubled braces come out as single literal ones, and a placeholder with no argument, here {2},
  // stays as it is written.
  EXPECT_EQ(TimedReward::compositeFormat("{{0}} {2}", "50", "金币"), "{0} {2}");
}

TEST(FreeSpin, DisablingAndEnablingTheWheelLeavesOneListenerOfEachKind) {
  WheelWorld w;
  Menu m(w);
  engine::GameObject& wheel = w.object(kWheel);
  auto* hook = wheel.GetComponent<IntegrationTimedRewards>();
  // Each round switches off the whole object first and then only the component, since both ways
  // must detach and attach in pairs. Repeating it three times makes a leaked listener show up in
  // the counts below.
  for (int i = 0; i < 3; ++i) {
    wheel.SetActive(false);
    EXPECT_EQ(m.timed->attachedListeners(), 0);
    wheel.SetActive(true);
    m.timed->setEnabled(false);
    m.timed->setEnabled(true);
  }
  EXPECT_EQ(m.timed->attachedListeners(), 3);
  EXPECT_EQ(m.timed->clock()->onCanClaim.count(), 1u);
  EXPECT_EQ(m.timed->clock()->onClaimPrize.count(), 1u);
  EXPECT_TRUE(hook->attached());
  int index = m.spinOnce();
  // The save starts empty here, so the balance equals one prize; a doubled listener would have
  // paid it more than once.
  EXPECT_EQ(SaveData::Instance().Coins, m.timed->clock()->prize(index)->amount) << "credited once";
  // The countdown came back with the object.
  w.step(2.0f);
  EXPECT_EQ(m.label(), "00:59:57");
}

TEST(FreeSpin, QuickPressesPayOnce) {
  WheelWorld w;
  Menu m(w);
  w.click(kWheel + "/Badge");
  w.click(kPanel + "/SpinButton");
  // The second press comes a tenth of a second after the first, before the wheel has reported.
  w.step(0.1f);
  w.click(kPanel + "/SpinButton");
  // Longer than the ten seconds spinOnce allows for one spin, so a second report would have had
  // time to arrive.
  w.step(12.0f);
  EXPECT_EQ(m.results.size(), 1u);
  // at() throws if nothing was reported, where [] would read past the end; the EXPECT above does
  // not stop the test.
  EXPECT_EQ(w.flushedInt("MY_REWARD_KEY"), m.timed->clock()->prize(m.results.at(0))->amount);
}

TEST(FreeSpin, TheRewardedVideoResetsACooldownAndShowsTheButtonAtOnce) {
  WheelWorld w;
  Menu m(w);
  m.spinOnce();
  w.step(1.0f);
  ASSERT_FALSE(m.buttonShown());
  EXPECT_TRUE(w.active(kPanel + "/VideoSpinButton")) << "the offer shows while the spin cools down";
  w.click(kPanel + "/VideoSpinButton");
  EXPECT_TRUE(w.active(kOffer));
  w.click(kOffer + "/Box/WatchBtn");  // the host's test mode reports the video watched at once
  EXPECT_TRUE(m.buttonShown());
  EXPECT_EQ(m.label(), "免费转动");
  EXPECT_FALSE(w.active(kOffer));
  // The stored start is removed as well, so a relaunch would not bring the old cooldown back.
  EXPECT_FALSE(w.flushed("TimedRewardsTime"));
  // The spin button is back at once, but the video button is only checked after the next frame.
  w.frames(1);
  EXPECT_FALSE(w.active(kPanel + "/VideoSpinButton"));
}

TEST(RewardedSpin, WithoutAFreeSpinToResetLogsTheErrorAndLeavesTheWallAlone) {
  WheelWorld w;
  Menu m(w);
  auto* rewarded = w.object(kWheel).GetComponent<RewardedSpin>();
  // The wall is opened by hand, so the check below can tell that the failed call did not close it.
  rewarded->OfferWall->SetActive(true);
  engine::LogCapture log;
  rewarded->RewardedVideoCompleted();
  EXPECT_EQ(log.count("No Reference of Timed reward"), 1);
  EXPECT_TRUE(w.active(kOffer));
  // Remembered and then destroyed is the same as never remembered.
  rewarded->CheckRewardedVideo(m.timed);
  // From here on m.timed points to a destroyed component and must not be used. The frame after it
  // lets the destruction take effect.
  engine::GameObject::Destroy(m.timed);
  w.frames(1);
  rewarded->RewardedVideoCompleted();
  EXPECT_EQ(log.count("No Reference of Timed reward"), 2);
}

TEST(FreeSpin, AStoredStartThatDoesNotParseWarnsOnceAndStartsAFullCooldown) {
  // IsFirstSpin is set so that this is not taken for a first run, which would offer the spin
  // whatever the stored time says.
  WheelWorld w({{"IsFirstSpin", engine::PrefValue(1)}, {"TimedRewardsTime", engine::PrefValue(std::string("30/12/2026"))}});
  // Capturing starts before the menu loads, since the stored time is read during the load.
  engine::LogCapture log;
  Menu m(w);
  EXPECT_FALSE(m.buttonShown());
  EXPECT_EQ(m.label(), "00:59:59");
  // The unreadable text is overwritten with the current time in the round-trip format, so the next
  // launch can parse it.
  EXPECT_EQ(w.flushedString("TimedRewardsTime"), engine::formatRoundTrip(wheeltest::fixedNow()));
  int warnings = 0;
  for (auto& l : log.lines()) warnings += l.level == engine::LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
}

TEST(FreeSpin, APrizeListShorterThanTheWheelGivesOneErrorAndNoSpin) {
  WheelWorld w;
  engine::LogCapture log;
  w.load("ShortWheel");
  // Three presses, a second apart, must still leave a single error in the log.
  for (int i = 0; i < 3; ++i) {
    w.click("Wheel/Button");
    w.step(1.0f);
  }
  int errors = 0;
  for (auto& l : log.lines()) errors += l.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(w.object("Wheel").GetComponent<RotatingSpin>()->spinning());
  EXPECT_FALSE(w.flushed("MY_REWARD_KEY"));
}

}  // namespace

namespace {

// In this scene the hook comes before the clock it needs, so it must attach even though the clock
// is not there first.
TEST(FreeSpin, TheHookFindsClockZeroAheadOfItInTheSceneAndATileRowPaysToo) {
  WheelWorld w;
  w.load("HookFirst");
  EXPECT_TRUE(w.object("Hook").GetComponent<IntegrationTimedRewards>()->attached());
  w.click("Tiles/Button");
  w.step(2.5f);  // punches at 0, 0.5 and 1.0 s; the tile after the last one is reported at 1.5 s
  EXPECT_EQ(SaveData::Instance().Coins, 10) << "three tiles punched, the first reported";
  EXPECT_EQ(w.flushedInt("MY_REWARD_KEY"), 10);
}

}  // namespace
