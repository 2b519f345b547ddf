#include "engine/ui/Text.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_ENUM(TextAnchor, "TextAnchor",
               {{"UpperLeft", TextAnchor::UpperLeft},
                {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},
                {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter},
                {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},
                {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}});

GLOSSMEND_COMPONENT(Text, "Text") {
  type.Inherits<Graphic>()
      .Field("text", Text::TextField())
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("font", &Text::font);
}

}  // namespace engine
