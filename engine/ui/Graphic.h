#pragma once
// Base of every drawn UI element (images, texts): a colour and whether the pointer can hit it.
// A graphic is drawn and hit-tested only below a Canvas, inside the screen rect of the
// RectTransform on its own object.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  GLOSSMEND_DECLARE(Graphic) { GLOSSMEND_MEMBERS(color, raycastTarget); }

 public:
  Color color = Color::White();
  // Whether the event system's pointer raycast can hit this graphic (alpha 0 still blocks).
  bool raycastTarget = true;

  // Looked up on each call; nullptr when missing (a raw pointer for this call only).
  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest enclosing canvas

  // Colour as drawn: alpha multiplied by the enclosing canvas groups.
  Color EffectiveColor() const;

  std::vector<const TypeInfo*> RequiredComponents() const override;  // a RectTransform
};

}  // namespace engine
