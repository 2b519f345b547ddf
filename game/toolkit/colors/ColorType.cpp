/*
 * Turns colour ids into text in two separate ways: ColorTypeName looks names up by position in
 * kNames, and the enum registration pairs each name with its value. A new colour has to be added
 * to the enum and to both lists.
 */
#include "game/toolkit/colors/ColorType.h"

#include <string>

#include "engine/scene/TypeRegistry.h"

namespace {
// The order must follow the enum's numbers, since the value is the index: Blue is 2 and kNames[2]
// is "Blue".
const char* const kNames[] = {"None",   "Red",    "Blue",   "Pink",   "Gray",     "Green",     "Black",     "White",
                              "Yellow", "Purple", "Orange", "Parrot", "DarkBlue", "LightBlue", "PurplePink"};
}

std::string ColorTypeName(ColorType c) {
  int i = static_cast<int>(c);
  // The range check covers numbers cast to the enum: 20 is past the last index, 14, and comes back
  // as "20".
  if (i >= 0 && i < static_cast<int>(std::size(kNames))) return kNames[i];
  return std::to_string(i);
}

GLOSSMEND_ENUM(ColorType, "ColorType",
               {{"None", ColorType::None},
                {"Red", ColorType::Red},
                {"Blue", ColorType::Blue},
                {"Pink", ColorType::Pink},
                {"Gray", ColorType::Gray},
                {"Green", ColorType::Green},
                {"Black", ColorType::Black},
                {"White", ColorType::White},
                {"Yellow", ColorType::Yellow},
                {"Purple", ColorType::Purple},
                {"Orange", ColorType::Orange},
                {"Parrot", ColorType::Parrot},
                {"DarkBlue", ColorType::DarkBlue},
                {"LightBlue", ColorType::LightBlue},
                {"PurplePink", ColorType::PurplePink}});
