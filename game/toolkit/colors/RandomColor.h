#pragma once
// Gives an object (and optionally the images, sprites or meshes below it) a random colour
// once, before its first frame.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class RandomColor : public engine::Component {
  GLOSSMEND_DECLARE(RandomColor) { GLOSSMEND_MEMBERS(Self, LightColor, ApplyToChildren, TargetObject, AlphaValue); }

 public:
  bool Self = true;         // colour this object
  bool LightColor = false;  // a saturated, full-brightness hue instead of three free channels
  bool ApplyToChildren = false;
  engine::Handle<engine::SceneObject> TargetObject;  // coloured when Self is off
  int AlphaValue = 150;                              // 0..255

  void Start() override;
  engine::Color GenerateRandomColor();
  // The first of: a UI image, a sprite renderer, a mesh renderer's material on TargetObject.
  void SetColor(engine::Color color);
  // With ApplyToChildren: every active one of the first kind found on TargetObject and below.
  void SetChildrenColor(engine::Color color);
};
