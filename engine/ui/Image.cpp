#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_ENUM(Image::Type, "Image.Type", {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
GLOSSMEND_ENUM(FillMethod, "FillMethod",
               {{"Horizontal", FillMethod::Horizontal},
                {"Vertical", FillMethod::Vertical},
                {"Radial90", FillMethod::Radial90},
                {"Radial180", FillMethod::Radial180},
                {"Radial360", FillMethod::Radial360}});

GLOSSMEND_DEFINE(Image);

float Image::fillAmount() const { return std::isnan(fillAmount_) ? 0.0f : Mathf::Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

}  // namespace engine
