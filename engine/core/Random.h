#pragma once
// Seedable random numbers: Range(int a, int b) in [a, b), Range(float a, float b) in [a, b].
// Each run has a generator of its own, seeded from the device or by Engine::Options::randomSeed.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
};

}  // namespace engine
