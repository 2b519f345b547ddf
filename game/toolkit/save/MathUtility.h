#pragma once
// Share of a total, in single precision.

class MathUtility {
 public:
  // percentage / 100 × total.
  static float PercentageOfTotal(float total, float percentage) { return percentage / 100.0f * total; }
  // The same product from the total as a float, truncated towards zero.
  static int PercentageOfTotal(int total, float percentage);
};
