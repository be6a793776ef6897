#include "gameplay/LevelClock.h"

#include <cstdio>

namespace level_clock {

std::string displayText(float secondsLeft) {
  int s = int(secondsLeft);  // toward zero, as the clock counts whole seconds
  if (s < 0) s = 0;          // never show a negative clock
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
  return buf;
}

float starFill(float originalTime, float timeLeft) {
  if (originalTime <= 0.0f) return 1.0f;  // no time authored: nothing has run out
  return 1.0f - 0.5f * (originalTime - timeLeft) / originalTime;
}

int halfTime(int minutes, int seconds) { return seconds / 2 + (minutes * 60) / 2; }

}  // namespace level_clock
