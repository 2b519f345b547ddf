#pragma once
// On the car manager's tools parent: while the pointer is down anywhere on the screen it moves
// the tools parent (and the current tool with it) to the pointer with a fixed offset, runs the
// tool's particle effect and the tool's sound; on release it parks the tools parent at the
// origin and stops effects, sounds and the bars. Painting happens in the painter.
//
// The newest copy takes the static instance, unchecked.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

class DragSprite1 : public engine::Component {
  GLOSSMEND_DECLARE(DragSprite1) { GLOSSMEND_MEMBERS(Offset, _ParticleSystem, playsounds, GetParticle); }

 public:
  static inline engine::Handle<DragSprite1> Instance;

  engine::Handle<engine::Camera> _camera;  // the main camera, at start
  engine::Vector3 Offset{0.0f, 1.5f, 0.0f};
  bool _isDragging = false;
  engine::Handle<engine::ParticleSystem> _ParticleSystem;  // the current tool's effect
  // True once this press's tool sound has started, or while sounds are held back.
  bool playsounds = false;

  void GetParticle(engine::ParticleSystem* particleSystem);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Vector3 PointerWorldPoint() const;
  void Release();  // park the tools parent, stop effects, sounds and the bars
  void StopEffects();
};
