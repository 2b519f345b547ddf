/*
 * Start picks the target, draws one colour and gives that same colour to the target and then to
 * its children. SetColor and SetChildrenColor both read TargetObject, so it has to be set before
 * either is called. Without a live target both return and nothing is coloured.
 */
#include "game/toolkit/colors/RandomColor.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"

GLOSSMEND_DEFINE(RandomColor);

using engine::Color;

void RandomColor::Start() {
  // With Self on, a TargetObject chosen in the scene is replaced by this object.
  if (Self) TargetObject = &sceneObject();
  Color c = GenerateRandomColor();
  SetColor(c);
  SetChildrenColor(c);
}

Color RandomColor::GenerateRandomColor() {
  // The default of 150 gives 150 / 255, about 0.588.
  const float a = static_cast<float>(AlphaValue) / 255.0f;
  Color c;
  if (!LightColor) {
    float r = engine::Random::value();
    float g = engine::Random::value();
    float b = engine::Random::value();
    c = {r, g, b, a};
  } else {
    // The upper bound is exclusive, so k is 0 to 5 and the default case below handles 5.
    const int k = engine::Random::Range(0, 6);
    const float t = engine::Random::value();
    // Each case keeps one channel at 1, one at 0 and lets t fill the third, which covers the six
    // edges of the hue circle: k = 0 with t = 0.5 gives (0.5, 1, 0).
    switch (k) {
      case 0: c = {t, 1, 0, a}; break;
      case 1: c = {1, t, 0, a}; break;
      case 2: c = {1, 0, t, a}; break;
      case 3: c = {t, 0, 1, a}; break;
      case 4: c = {0, t, 1, a}; break;
      default: c = {0, 1, t, a}; break;
    }
  }
  engine::Log::Info(fmt::format("Random Color: RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a));
  return c;
}

void RandomColor::SetColor(Color color) {
  engine::SceneObject* target = TargetObject.Get();
  if (!target) return;
  if (auto* image = target->GetComponent<engine::Image>()) {
    image->color = color;
  } else if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
    sprite->color = color;
  } else if (auto* mesh = target->GetComponent<engine::MeshRenderer>()) {
    mesh->material()->color = color;
  }
}

void RandomColor::SetChildrenColor(Color color) {
  if (!ApplyToChildren) return;
  engine::SceneObject* target = TargetObject.Get();
  if (!target) return;
  // The search stops at the first kind that has a match, so a single image below the target leaves
  // all sprites and meshes there uncoloured by this method.
  if (auto images = target->GetComponentsInChildren<engine::Image>(); !images.empty()) {
    for (auto* i : images) i->color = color;
    return;
  }
  if (auto sprites = target->GetComponentsInChildren<engine::SpriteRenderer>(); !sprites.empty()) {
    for (auto* s : sprites) s->color = color;
    return;
  }
  for (auto* m : target->GetComponentsInChildren<engine::MeshRenderer>()) m->material()->color = color;
}
