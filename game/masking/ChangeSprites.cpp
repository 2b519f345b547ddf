/*
 * Shows a sprite by setting its texture as the main texture of the renderer's material and then
 * running the painter's _Awake, which sets the painter up on the picture. Start and ChangeSpriteAt
 * both lead into ChangeSprite, while ResetSprite only puts the stored sprite's texture back.
 */
#include "game/masking/ChangeSprites.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TypeRegistry.h"
#include "game/masking/Masking.h"

using engine::Log;

GLOSSMEND_DEFINE(ChangeSprites);

namespace {
void ShowTexture(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Sprite>& sprite, const char* step) {
  if (!renderer) {
    Log::Error(std::string("ChangeSprites: no Renderer to ") + step);
    return;
  }
  renderer->material()->SetMainTexture(sprite ? sprite->texture() : nullptr);
}
}  // namespace

void ChangeSprites::Start() { ChangeSprite(sprite); }

void ChangeSprites::ChangeSprite(std::shared_ptr<engine::Sprite> newSprite) {
  // A null sprite leaves the stored one and the painter as they were.
  if (!newSprite) {
    Log::Error("ChangeSprites: no sprite to show on \"" + GetName() + "\"");
    return;
  }
  sprite = std::move(newSprite);
  ShowTexture(Renderer.Get(), sprite, "show the sprite on");
  Log::Info("Sprite Texture changed");
  // Comes after ShowTexture because _Awake reads its source image from the material.
  if (Masking* painter = masking.Get()) painter->_Awake();
}

void ChangeSprites::ChangeSpriteAt(const std::string& spritePath) {
  std::shared_ptr<engine::Sprite> loaded;
  try {
    loaded = engine::Assets::Load<engine::Sprite>(spritePath);
  } catch (const std::exception& e) {
    Log::Error(std::string("ChangeSprites: ") + e.what());
    return;
  }
  ChangeSprite(std::move(loaded));
}

void ChangeSprites::ResetSprite() {
  if (sprite) ShowTexture(Renderer.Get(), sprite, "reset");
}
