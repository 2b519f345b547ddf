#include "game/gameplay/DragSprite1.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Input.h"
#include "engine/core/SingleInstance.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"
#include "game/gameplay/SoundController.h"

using engine::Input;
using engine::Vector3;

GLOSSMEND_DEFINE(DragSprite1);

void DragSprite1::Awake() { engine::ClaimInstance(Instance, this, engine::InstanceForm::TakeNewest); }

void DragSprite1::Start() { _camera = engine::Camera::main(); }

void DragSprite1::GetParticle(engine::ParticleSystem* particleSystem) { _ParticleSystem = particleSystem; }

Vector3 DragSprite1::PointerWorldPoint() const {
  engine::Camera* main = engine::Camera::main();
  if (!main) return Vector3::Zero();
  const float depth = _camera ? -_camera->transform().position().z : 0.0f;
  const Vector3 pointer = Input::mousePosition();
  return main->ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

void DragSprite1::Update() {
  if (Input::GetMouseButtonDown(0)) {
    playsounds = false;
    const Vector3 world = PointerWorldPoint();
    transform().SetPosition({world.x, world.y + 1.5f, 0.0f});
    _isDragging = true;
  }
  if (_isDragging) {
    const Vector3 world = PointerWorldPoint();
    transform().SetPosition({world.x + Offset.x, world.y + Offset.y, Offset.z});
    GameManager* gm = GameManager::instance.Get();
    engine::ParticleSystem* effect = _ParticleSystem.Get();
    if (effect && !effect->isPlaying()) {
      effect->Play(false);
      if (gm && (gm->itemnumber == 0 || gm->itemnumber == 2) && effect->transform().childCount() > 0)
        if (auto* child = effect->transform().GetChild(0)->GetSceneObject().GetComponent<engine::ParticleSystem>())
          child->Play(false);
      if (CarManager* cars = CarManager::instance.Get())
        if (engine::ParticleSystem* bubbles = cars->waterbubble.Get()) bubbles->Play();
    }
    if (!playsounds) {
      if (gm) SoundController::Play(gm->itemnumber);
      else gameplay::ReportMissing("DragSprite1", "GameManager");
      playsounds = true;
    }
  }
  // A release that came while this behaviour was disabled is taken up here: dragging never
  // outlasts the button.
  if (Input::GetMouseButtonUp(0) || (_isDragging && !Input::GetMouseButton(0))) Release();
}

void DragSprite1::Release() {
  _isDragging = false;
  transform().SetPosition(Vector3::Zero());
  playsounds = true;
  StopEffects();
  gameplay::SetBars({gameplay::Bar::Loadingbaranim1, gameplay::Bar::Loadingbaranim}, false);
  SoundController::StopAll();
}

void DragSprite1::StopEffects() {
  engine::ParticleSystem* effect = _ParticleSystem.Get();
  if (!effect || !effect->isPlaying()) return;
  effect->Stop();
  if (CarManager* cars = CarManager::instance.Get())
    if (engine::ParticleSystem* bubbles = cars->waterbubble.Get()) bubbles->Stop();
}

// A finished task disables (painting) or destroys (contact) this behaviour while the tool may
// still be spraying: its effect and the bubbles that go with it stop here too. A painting task
// ends in the frame of the release, often before this behaviour's own update has seen it: the
// release is done here then, so that the tool parks and the bars stop.
void DragSprite1::OnDisable() {
  if (_isDragging && !Input::GetMouseButton(0)) Release();
  else StopEffects();
}
