/*
 * Offers two independent sources of colour: a palette fixed in code, reached through static
 * methods, and the editable rows of colorsDatas. Changing a row does not alter what GetColor
 * returns for the same id. Lookups that fail return a fallback value, so callers get no failure
 * signal beyond the log line of the index lookup.
 */
#include "game/toolkit/colors/Colors.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RichText.h"

GLOSSMEND_DEFINE(ColorsData);
GLOSSMEND_DEFINE(Colors);

using engine::Color;

Color Colors::GetColor(ColorType colorType) {
  switch (colorType) {
    case ColorType::Red: return {1, 0, 0, 1};
    case ColorType::Blue: return {0, 0, 1, 1};
    case ColorType::Pink: return {0.9882353f, 0.05882353f, 0.7529412f, 1};
    case ColorType::Gray: return {0.5f, 0.5f, 0.5f, 1};
    case ColorType::Green: return {0, 1, 0, 1};
    case ColorType::Yellow: return {1, 0.92156863f, 0.015686275f, 1};
    // Parsed from text on each call; the bytes 160, 32 and 240 over 255 give about 0.627, 0.125
    // and 0.941.
    case ColorType::Purple: return GetColorFromHex("#A020F0");
    case ColorType::Orange: return {0.9568628f, 0.4392157f, 0.2470588f, 1};
    case ColorType::Parrot: return {0.7098039f, 1, 0.2509804f, 1};
    case ColorType::LightBlue: return {0.372549f, 1, 0.8862746f, 1};
    default: return Color::White();  // None, Black, White, DarkBlue, PurplePink and the rest
  }
}

Color Colors::GetColorFromHex(const std::string& hex) {
  return engine::RichText::ParseColor(hex).value_or(Color::White());
}

ColorsData Colors::GetColorFromList(int index) const {
  if (index < 0 || index >= static_cast<int>(colorsDatas.size())) {
    engine::Log::Error("Index out of range");
    // This fallback is fully transparent, unlike the opaque white of the overload that takes an
    // id.
    return {};
  }
  // The row is returned by value, so changing the result leaves the table as it was.
  return colorsDatas[static_cast<size_t>(index)];
}

Color Colors::GetColorFromList(ColorType colorType) const {
  for (const ColorsData& row : colorsDatas)
    if (row.colorType == colorType) return row.color;
  return Color::White();
}
