#pragma once
// Event moments shared by small behaviours.

class SharedEnums {
 public:
  enum class DefaultEvents { None = 0, OnEnable = 1, OnDisable = 2, OnDestroy = 3 };
  // The same moments as single bits.
  enum class DefaultEvents_new { None = 0, OnEnable = 1, OnDisable = 2, OnDestroy = 4 };
};
