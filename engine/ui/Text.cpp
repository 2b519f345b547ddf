/*
 * Ties each TextAnchor value to its name and defines the registration of Text. The component's
 * accessors are inline in its class, and its drawing is done by the UI module.
 */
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

GLOSSMEND_DEFINE(Text);

}  // namespace engine
