/*
 * Stateless arithmetic for win payouts and reward tiers, plus float-to-text conversion.
 */
#include "gameplay/LevelRewards.h"

#include <charconv>
#include <cmath>

namespace level_rewards {

int timeBonus(float starFill) { return int(std::nearbyint(starFill * 100.0f)); }

int winCoins(int levelBonus, int timeBonus) { return (levelBonus + timeBonus) * kWinMultiplier; }

float timePercent(float timeLeft, int fullTimeSeconds) {
  // A zero or negative full time gives 0 instead of dividing by it.
  if (fullTimeSeconds <= 0) return 0.0f;
  return timeLeft / float(fullTimeSeconds) * 100.0f;
}

bool tierApplies(float timePercent, int minTime, int maxTime) {
  // The cast drops the fraction, so 59.9 counts as 59 and misses a tier starting at 60.
  int p = int(timePercent);
  return p >= minTime && p <= maxTime;
}

std::string floatText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace level_rewards
