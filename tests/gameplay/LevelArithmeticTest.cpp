/*
 * Checks the arithmetic behind a level without starting a world: clock text, star meter, revive
 * time, reward sums and tiers, and the choice of steering picture. The tests with a table name the
 * failing input in their message. They share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "gameplay/LevelClock.h"
#include "gameplay/LevelRewards.h"
#include "gameplay/SteeringChoice.h"

TEST(LevelClock, DisplayShowsWholeMinutesAndSeconds) {
  struct Case {
    float secondsLeft;
    const char* text;
  };
  // Fractions are dropped, so 9.7 shows 00:09. Minutes do not wrap into hours (6000 is 100:00),
  // and a negative time shows as zero.
  for (const Case& c : {Case{89, "01:29"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{15, "00:15"}, Case{0, "00:00"},
                        Case{9.7f, "00:09"}, Case{3599, "59:59"}, Case{3600, "60:00"}, Case{6000, "100:00"},
                        Case{-1, "00:00"}})
    EXPECT_EQ(level_clock::displayText(c.secondsLeft), c.text) << c.secondsLeft;
}

TEST(LevelClock, StarMeterFallsFromFullToHalf) {
  struct Case {
    float original, left, fill;
  };
  // 40 of 100 seconds left gives 1 - 0.5 * 60 / 100 = 0.7. An original time of 0 must give a full
  // meter, not a division by zero.
  for (const Case& c : {Case{90, 90, 1.0f}, Case{90, 45, 0.75f}, Case{100, 40, 0.7f}, Case{60, 0, 0.5f},
                        Case{105, 52, 1.0f - 0.5f * 53.0f / 105.0f}, Case{0, 0, 1.0f}})
    EXPECT_FLOAT_EQ(level_clock::starFill(c.original, c.left), c.fill) << c.original << " " << c.left;
}

TEST(LevelClock, ReviveHalvesEachPartAndDropsRemainders) {
  // 1:45 gives 30 + 22 = 52; the odd half second is lost.
  EXPECT_EQ(level_clock::halfTime(1, 45), 52);
  EXPECT_EQ(level_clock::halfTime(1, 30), 45);
  EXPECT_EQ(level_clock::halfTime(0, 11), 5);
  EXPECT_EQ(level_clock::halfTime(3, 10), 95);
}

TEST(LevelRewards, TimeBonusRoundsHalfToEvenAndCoinsAreSixfold) {
  struct Case {
    float fill;
    int bonus;
  };
  // The ties are 62.5, which goes down to 62, and 87.5, which goes up to 88.
  for (const Case& c : {Case{0.7f, 70}, Case{1.0f, 100}, Case{0.5f, 50}, Case{0.625f, 62}, Case{0.875f, 88},
                        Case{0.7476f, 75}, Case{0.744f, 74}})
    EXPECT_EQ(level_rewards::timeBonus(c.fill), c.bonus) << c.fill;
  EXPECT_EQ(level_rewards::winCoins(20, 70), 540);
  EXPECT_EQ(level_rewards::winCoins(0, 100), 600);
}

TEST(LevelRewards, TierTestTruncatesThePercentage) {
  struct Case {
    float timeLeft;
    int fullTime, minTime, maxTime;
    bool applies;
  };
  // 49.9 becomes 49 and misses a minimum of 50; both bounds are inclusive, as 50 in 50..50 shows.
  for (const Case& c : {Case{50, 100, 50, 100, true}, Case{49.9f, 100, 50, 100, false}, Case{100, 100, 50, 100, true},
                        Case{100, 100, 1, 99, false}, Case{45, 90, 50, 50, true}, Case{1, 90, 1, 49, true},
                        Case{0, 90, 1, 49, false}})
    EXPECT_EQ(level_rewards::tierApplies(level_rewards::timePercent(c.timeLeft, c.fullTime), c.minTime, c.maxTime),
              c.applies)
        << c.timeLeft << "/" << c.fullTime << " in " << c.minTime << ".." << c.maxTime;
}

TEST(LevelRewards, FloatTextIsTheShortestExactForm) {
  EXPECT_EQ(level_rewards::floatText(0.7f), "0.7");
  EXPECT_EQ(level_rewards::floatText(1.0f), "1");
  EXPECT_EQ(level_rewards::floatText(0.75f), "0.75");
}

TEST(SteeringChoice, NameDecidesThePictureInSedanSportsMuscleOrder) {
  struct Case {
    const char* name;
    std::optional<int> picture;
  };
  // Sedan is looked for before Sports, and Sports before Muscle, wherever they stand in the name.
  // Case matters.
  for (const Case& c : {Case{"Car_Sedan", 0}, Case{"Car_Sports", 1}, Case{"Car_Muscle", 2}, Case{"Sports Sedan", 0},
                        Case{"MuscleSports", 1}, Case{"sedan", std::nullopt}, Case{"Pickup", std::nullopt}})
    EXPECT_EQ(steeringPictureFor(c.name), c.picture) << c.name;
}
