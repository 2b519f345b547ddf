#pragma once
// The fixed palette of colour ids, HTML-style colour texts, and the colour table asset that
// maps ids to colours and sprites (content/settings/<name>.json, edited like any settings
// asset). All colours are r, g, b, a in 0..1.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/colors/ColorType.h"

namespace engine {
class Sprite;
}

// One row of the table.
struct ColorsData {
  ColorType colorType = ColorType::None;
  engine::Color color{0, 0, 0, 0};
  std::shared_ptr<engine::Sprite> sprite1;
  std::shared_ptr<engine::Sprite> sprite2;
  GLOSSMEND_DECLARE_RECORD(ColorsData) { GLOSSMEND_MEMBERS(colorType, color, sprite1, sprite2); }
};

class Colors {
 public:
  std::vector<ColorsData> colorsDatas;

  // The fixed palette; ids without a colour of their own (Black, DarkBlue among them) give
  // opaque white.
  static engine::Color GetColor(ColorType colorType);
  // "#A020F0", "#RGB", "#RRGGBBAA" or a colour name; opaque white when the text is none of these.
  static engine::Color GetColorFromHex(const std::string& hex);

  // The row at `index`; outside the table logs "Index out of range" as an error and gives an
  // empty row (None, all four channels 0, no sprites).
  ColorsData GetColorFromList(int index) const;
  // The colour of the first row of that id; opaque white when no row has it.
  engine::Color GetColorFromList(ColorType colorType) const;

  GLOSSMEND_DECLARE_RECORD(Colors) { GLOSSMEND_MEMBERS(colorsDatas); }
};
