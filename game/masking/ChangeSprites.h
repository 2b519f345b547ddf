#pragma once
// Puts a sprite's texture on the painted mesh and starts the painter on it.
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class MeshRenderer;
class Sprite;
}  // namespace engine
class Masking;

class ChangeSprites : public engine::Component {
  GLOSSMEND_DECLARE(ChangeSprites) {
    GLOSSMEND_MEMBERS(Renderer, masking, sprite, ResetSprite);
    type.Method("ChangeSprite", &ChangeSprites::ChangeSpriteAt);
  }

 public:
  engine::Handle<engine::MeshRenderer> Renderer;
  engine::Handle<Masking> masking;         // may be empty
  std::shared_ptr<engine::Sprite> sprite;  // also what ResetSprite puts back

  void Start() override;
  void ChangeSprite(std::shared_ptr<engine::Sprite> newSprite);
  // Scene-bound form: the sprite by its content path.
  void ChangeSpriteAt(const std::string& spritePath);
  // Shows the sprite's own texture again without starting the painter: the painting disappears.
  void ResetSprite();
};
