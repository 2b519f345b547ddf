#pragma once
// Colour markup of UI texts: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB and
// #RGBA) open a run in that colour until the matching </color> (or the end); runs nest. Names (any case,
// HTML values): aqua, black, blue, brown, cyan, darkblue, fuchsia, gray, grey, green,
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
// yellow. Quotes around the value are allowed. An unknown or unfinished tag, or a stray
// </color>, is drawn as plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::RichText {

struct Run {
  std::string text;            // UTF-8, markup removed
  std::optional<Color> color;  // nullopt: the text's own colour
  bool operator==(const Run&) const = default;
};

// Splits `markup` into runs of one colour; adjacent runs of the same colour are merged.
std::vector<Run> Parse(std::string_view markup);
// The characters as drawn (markup removed).
std::string Strip(std::string_view markup);
// A colour name or #hex value as markup writes it; nullopt when it is neither.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine::RichText
