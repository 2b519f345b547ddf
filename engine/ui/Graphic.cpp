#include "engine/ui/Graphic.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine {

GLOSSMEND_DEFINE(Graphic);

std::vector<const TypeInfo*> Graphic::RequiredComponents() const { return {&TypeOf<RectTransform>()}; }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::EffectiveColor() const {
  Color c = color;
  c.a *= UiTree::GroupAlpha(sceneObject());
  return c;
}

}  // namespace engine
