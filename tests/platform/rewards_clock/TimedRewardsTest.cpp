// The timed-reward clock: its stored form, what it makes of a stored start
// (none, old, unreadable, in the future), the countdown in real time, claim,
// reset, the remaining-time text, and pause and resume of the application.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/core/ApplicationPause.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rewards_clock/TimedRewards.h"

namespace engine {
namespace {

using namespace std::chrono;

// Builds a UTC time from calendar parts, with ticks as the seventh decimal of a second: 5000000 is
// half a second. The date is cast to Ticks before the rest is added, so the sum keeps that
// resolution. The parts are not checked, so callers must pass a real date.
WallTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks = 0) {
  return time_point_cast<Ticks>(sys_days(year(y) / mo / d)) + hours(h) + minutes(mi) + seconds(s) + Ticks(ticks);
}

TEST(RoundTripTime, WritesSevenFractionalDigitsAndTheZone) {
  // The fraction is padded to seven digits, whole seconds included, and 9 ticks become .0000009.
  EXPECT_EQ(formatRoundTrip(at(2026, 12, 30, 8, 0, 0)), "2026-12-30T08:00:00.0000000Z");
  EXPECT_EQ(formatRoundTrip(at(2027, 1, 2, 23, 59, 58, 1234567)), "2027-01-02T23:59:58.1234567Z");
  EXPECT_EQ(formatRoundTrip(at(1999, 3, 4, 5, 6, 7, 9)), "1999-03-04T05:06:07.0000009Z");
}

TEST(RoundTripTime, ReadsBackWhatItWritesAndOtherZones) {
  WallTime t = at(2026, 12, 30, 8, 15, 30, 7654321);
  EXPECT_EQ(parseRoundTrip(formatRoundTrip(t)), t);
  // The offset is taken off to reach UTC: 16:15:30 at +08:00 and 03:15:30 at -05:00 are both
  // 08:15:30. A missing fraction counts as zero, and a short one is read as a decimal, so .5 is
  // 5000000 ticks.
  struct {
    const char* text;
    WallTime expected;
  } cases[] = {
      {"2026-12-30T16:15:30.7654321+08:00", t},
      {"2026-12-30T03:15:30.7654321-05:00", t},
      {"2026-12-30T08:15:30Z", at(2026, 12, 30, 8, 15, 30)},
      {"2026-12-30T08:15:30.5Z", at(2026, 12, 30, 8, 15, 30, 5000000)},
  };
  for (auto& c : cases) EXPECT_EQ(parseRoundTrip(c.text), c.expected) << c.text;
}

TEST(RoundTripTime, RefusesTextThatIsNotADateTimeWithItsZone) {
  // Each text breaks one rule, such as a missing zone, a space for the T, 30 February, hour 24, a
  // dot without digits or trailing text. For the last two the offset is the trouble: 23:59:59 at
  // -14:00 on the last day of 9999 falls in year 10000, and midnight at +01:00 on the first day of
  // year 1 falls in year 0.
  for (const char* bad : {"", "soon", "2026-12-30T08:15:30", "2026-12-30 08:15:30Z", "2026-02-30T08:00:00Z",
                          "2026-12-30T24:00:00Z", "2026-12-30T08:15:30.Z", "2026-12-30T08:15:30Zjunk",
                          "2026-12-30T08:15:30+8:00", "12/30/2026 08:15:30",
                          // past the four-digit years once the offset is taken off
                          "9999-12-31T23:59:59-14:00", "0001-01-01T00:00:00+01:00"})
    EXPECT_FALSE(parseRoundTrip(bad).has_value()) << bad;
}

TEST(TimedRewardsText, WholeSecondsUnderADayAndDaysFromADayOn) {
  // Fractions are cut off, not rounded, so 3599.99 still reads 00:59:59, and negative values read
  // as zero. The days part, padded to two digits, appears only from 86400 seconds on.
  struct {
    double seconds;
    const char* text;
  } cases[] = {{59 * 60 + 5, "00:59:05"},       {86400 + 2 * 3600 + 3 * 60 + 4, "01 days 02:03:04"},
               {3599.99, "00:59:59"},            {0.4, "00:00:00"},
               {12 * 86400 + 1, "12 days 00:00:01"}, {-3, "00:00:00"}};
  for (auto& c : cases) EXPECT_EQ(TimedRewards::formatRemaining(c.seconds), c.text) << c.seconds;
}

// A world with one clock object and a store, the clock's "now" in the test's hand.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { open({}); }
  // The time source holds a pointer to this fixture, so it has to be taken back before the fixture
  // is destroyed.
  void TearDown() override {
    TimedRewards::setTimeSource(nullptr);
    PlayerPrefs::close();
    ApplicationPause::reset();
  }
  void open(PrefEntries stored) {
    auto store = std::make_unique<MemoryPrefStore>(std::move(stored));
    // The raw pointer is taken before ownership moves to PlayerPrefs, and flushed() reads through
    // it. It must not be used once PlayerPrefs has been closed, until open() sets it again.
    store_ = store.get();
    PlayerPrefs::open(std::move(store));
    ApplicationPause::reset();
    Time::setTimeScale(1);
    // Reads now_ at each call, so advance() takes effect without setting the source again.
    TimedRewards::setTimeSource([this] { return now_; });
  }
  // Adds the clock (it wakes at once) and lets its scene start.
  TimedRewards& start(int id = 0) { return startIn(world_, id); }
  // GameObject::Create is given no world, so the caller must pass the one that new objects go
  // into, or the frame below will not reach the clock.
  TimedRewards& startIn(World& world, int id = 0) {
    GameObject& g = GameObject::Create("Wheel");
    clock_ = &g.AddComponent<TimedRewards>();
    // The number and the listeners are set after the component has woken but before the first
    // frame. That frame starts the clock, so listeners attached later would miss the "init" event.
    clock_->clockId = id;
    clock_->onInitialize.attach([this](bool error, const std::string&) { events_.push_back(error ? "init-error" : "init"); });
    clock_->onCanClaim.attach([this] { events_.push_back("available"); });
    clock_->onClaimPrize.attach([this](int i) { events_.push_back("claimed " + std::to_string(i)); });
    world.frame(1.0f / 60);
    return *clock_;
  }
  // Looks in the store itself rather than asking PlayerPrefs, so it sees only what has been
  // written through. A missing entry and one that is not a string both give "(none)".
  std::string flushed(const std::string& key) const {
    auto it = store_->entries().find(key);
    return it != store_->entries().end() && it->second.asString() ? *it->second.asString() : "(none)";
  }
  // Moves the wall clock only. The countdown does not notice until something makes the clock read
  // the time, such as a claim or a return from pause.
  void advance(double s) { now_ += duration_cast<Ticks>(duration<double>(s)); }

  World world_;
  MemoryPrefStore* store_ = nullptr;
  TimedRewards* clock_ = nullptr;
  WallTime now_ = at(2026, 12, 30, 8, 0, 0);
  std::vector<std::string> events_;
};

TEST_F(ClockTest, FirstRunBeginsAFullCooldownAndStoresItsStart) {
  TimedRewards& c = start();
  EXPECT_EQ(events_, std::vector<std::string>{"init"});
  EXPECT_DOUBLE_EQ(c.remainingSeconds(), 3600.0);
  EXPECT_EQ(flushed("TimedRewardsTime"), "2026-12-30T08:00:00.0000000Z");
}

TEST_F(ClockTest, WhatItMakesOfTheStoredStart) {
  struct {
    const char* stored;
    double remaining;  // right after the start
    // restored means that the stored start was replaced by the present time. The remaining time is
    // the 3600 second cooldown less the age of the start: a day ago gives 3600 - 86400 = -82800. A
    // start 40 seconds ahead gives 3600, not 3640, and its text is left alone.
    bool available, warned, restored;
  } cases[] = {
      {"2026-12-30T07:00:00.0000000Z", 0, true, false, false},          // an hour ago: over
      {"2026-12-29T08:00:00.0000000Z", -82800, true, false, false},    // a day ago
      {"2026-12-30T07:30:00.0000000Z", 1800, false, false, false},     // half the cooldown left
      {"2026-12-30T15:30:00.0000000+08:00", 1800, false, false, false},  // the same in another zone
      {"2026-12-30T08:00:40.0000000Z", 3600, false, false, false},     // a little ahead: tolerated
      {"2026-12-30T09:00:00.0000000Z", 3600, false, true, true},       // the clock was moved back
      {"yesterday", 3600, false, true, true},                          // unreadable
  };
  for (auto& c : cases) {
    // Each case gets its own world, and the old store is closed before a new one is opened, so no
    // clock or entry from the previous case takes part.
    World fresh;
    PlayerPrefs::close();
    events_.clear();
    open({{"TimedRewardsTime", PrefValue(std::string(c.stored))}});
    LogCapture log;
    TimedRewards& clock = startIn(fresh);
    EXPECT_NEAR(clock.remainingSeconds(), c.remaining, 1e-6) << c.stored;
    // Plain "init" is expected in every case: even an unreadable start is warned about and
    // replaced, not reported as an initialisation error.
    std::vector<std::string> expected{"init"};
    if (c.available) expected.push_back("available");
    EXPECT_EQ(events_, expected) << c.stored;
    int warnings = 0;
    for (auto& l : log.lines()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, c.warned ? 1 : 0) << c.stored;
    EXPECT_EQ(flushed("TimedRewardsTime"), c.restored ? "2026-12-30T08:00:00.0000000Z" : c.stored) << c.stored;
  }
}

TEST_F(ClockTest, CountsDownInRealTimeAndReportsOnceWhenItRunsOut) {
  TimedRewards& c = start();
  Time::setTimeScale(0);  // a paused game does not hold the cooldown
  c.cooldownSeconds = 3600;
  // The ticks add up to 3599.5, 3599.75, 3600.05 and 3601.05 seconds. The event belongs to the
  // third, which crosses zero, and the fourth must not repeat it. With half a second left the text
  // already shows zero, though nothing is on offer yet.
  c.tick(3599.5);
  EXPECT_NEAR(c.remainingSeconds(), 0.5, 1e-9);
  EXPECT_EQ(c.formattedRemaining(), "00:00:00");
  c.tick(0.25);
  EXPECT_EQ(events_.size(), 1u);
  c.tick(0.3);
  c.tick(1.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"init", "available"}));
}

TEST_F(ClockTest, ClaimStartsTheNextCooldownAndReportsInsideTheCall) {
  TimedRewards& c = start();
  c.tick(3600);
  // Moves the wall clock to 09:23:20, so the start stored by the claim can be told from the first
  // one, 08:00:00.
  advance(5000);
  events_.clear();
  c.claim(3);
  // No frame or tick runs after claim(), so the event must have been raised before the call
  // returned.
  EXPECT_EQ(events_, std::vector<std::string>{"claimed 3"});
  EXPECT_DOUBLE_EQ(c.remainingSeconds(), 3600.0);
  EXPECT_EQ(flushed("TimedRewardsTime"), formatRoundTrip(now_));
}

TEST_F(ClockTest, ResetForgetsTheStartAndOffersAtOnceEveryTime) {
  TimedRewards& c = start();
  events_.clear();
  c.reset();
  EXPECT_EQ(flushed("TimedRewardsTime"), "(none)");
  EXPECT_LE(c.remainingSeconds(), 0.0);
  // The second reset finds the cooldown already over and must still report, unlike a tick, which
  // reports only when zero is crossed.
  c.reset();
  EXPECT_EQ(events_, (std::vector<std::string>{"available", "available"}));
  c.tick(1.0);
  EXPECT_EQ(events_.size(), 2u) << "a tick after a reset reports nothing more";
}

TEST_F(ClockTest, TimeAwayCountsByTheWallClockWhenTheApplicationComesBack) {
  TimedRewards& c = start();
  // No tick runs in this test, so the 1800 seconds can only come from comparing the wall clock on
  // return. The second absence brings the total to 3600, and the return itself reports the prize.
  ApplicationPause::report(true);
  advance(1800);
  ApplicationPause::report(false);
  EXPECT_NEAR(c.remainingSeconds(), 1800, 1e-6);
  EXPECT_EQ(events_, std::vector<std::string>{"init"});
  ApplicationPause::report(true);
  advance(1800);
  ApplicationPause::report(false);
  EXPECT_EQ(events_, (std::vector<std::string>{"init", "available"}));
}

TEST_F(ClockTest, ClocksOtherThanZeroKeepTheirOwnEntryAndAreFoundByNumber) {
  TimedRewards& two = start(2);
  // Clock 0 uses the bare key, while other numbers are appended to it after an underscore. Only
  // clock 2 exists here, so the search for 0 finds nothing.
  EXPECT_EQ(two.storeKey(), "TimedRewardsTime_2");
  EXPECT_NE(flushed("TimedRewardsTime_2"), "(none)");
  EXPECT_EQ(flushed("TimedRewardsTime"), "(none)");
  EXPECT_EQ(TimedRewards::find(2), &two);
  EXPECT_EQ(TimedRewards::find(0), nullptr);
}

}  // namespace
}  // namespace engine
