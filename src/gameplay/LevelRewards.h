#pragma once
// Coins of a win and the reward-tier test.
#include <string>

namespace level_rewards {

// The time bonus: the star meter's fill × 100, to the nearest whole number (ties to even).
int timeBonus(float starFill);

// What a win pays per point of bonus.
constexpr int kWinMultiplier = 6;

// Coins paid for a win: (level bonus + time bonus) × kWinMultiplier.
int winCoins(int levelBonus, int timeBonus);

// Percentage of the level time still left, as a float.
float timePercent(float timeLeft, int fullTimeSeconds);

// A tier applies when the percentage, cut to a whole number, lies in min..max.
bool tierApplies(float timePercent, int minTime, int maxTime);

// Shortest decimal text that reads back as the same float ("0.7", "1").
std::string floatText(float value);

}  // namespace level_rewards
