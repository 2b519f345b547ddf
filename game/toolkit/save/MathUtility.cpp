#include "game/toolkit/save/MathUtility.h"

#include <climits>
#include <cmath>

int MathUtility::PercentageOfTotal(int total, float percentage) {
  float v = percentage / 100.0f * static_cast<float>(total);
  // Outside the int range (or NaN) the truncation has no value: saturate instead of overflowing.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}
