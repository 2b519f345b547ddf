#include "engine/core/Random.h"

#include <random>

#include "engine/core/RunState.h"

namespace engine {

namespace {
struct Generator64 {
  std::mt19937_64 g{std::random_device{}()};
};
std::mt19937_64& Generator() { return RunState<Generator64>().g; }
}  // namespace

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Unsigned span: max - min can exceed INT_MAX.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  std::uniform_int_distribution<uint64_t> d(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(d(Generator())));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out, as for a closed range.
  const uint32_t bits = static_cast<uint32_t>(Generator()() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  if (t >= 1.0f) return maxInclusive;
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
