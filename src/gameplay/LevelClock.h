#pragma once
// The arithmetic of the level clock and the star meter, kept apart from the
// controller so each rule can be checked on its own.
#include <string>

#include "platform/core/Color.h"

namespace level_clock {

// The clock turns this yellow in its last 15 seconds.
inline constexpr engine::Color kWarningColor = engine::Color::rgb255(255, 235, 4);
inline constexpr int kWarningSeconds = 15;

// "MM:SS" for the whole seconds left (minutes keep growing past 99).
std::string displayText(float secondsLeft);

// Falls from 1 while no time has gone to 0.5 when the time is up.
float starFill(float originalTime, float timeLeft);

// Half the level time as a revive grants it: each part halved, remainders dropped.
int halfTime(int minutes, int seconds);

}  // namespace level_clock
