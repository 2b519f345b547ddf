#pragma once
// Named colour ids of the toolkit's palette (the pool names its copies after them).

enum class ColorType {
  None = 0,
  Red = 1,
  Blue = 2,
  Pink = 3,
  Gray = 4,
  Green = 5,
  Black = 6,
  White = 7,
  Yellow = 8,
  Purple = 9,
  Orange = 10,
  Parrot = 11,
  DarkBlue = 12,
  LightBlue = 13,
  PurplePink = 14,
};

#include <string>

// The member's name ("Red"), or its number for a value outside the list.
std::string ColorTypeName(ColorType c);
