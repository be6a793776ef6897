/*
 * Draws from one static Mersenne Twister, seeded from random_device on first use, so calling seed
 * makes the draws after it repeatable.
 */
#include "platform/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::seed(std::uint32_t s) { generator().seed(s); }

}  // namespace engine
