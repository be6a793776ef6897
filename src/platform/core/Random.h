#pragma once
// Random numbers for game code. One generator per process; tests may seed it.
#include <cstdint>

namespace engine {

class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);      // min when the range is empty
  static float Range(float minInclusive, float maxInclusive);
  static float value();                                       // 0 to 1, both included
  static void seed(std::uint32_t seed);
};

}  // namespace engine
