/*
 * Carries a tool with the pointer and starts a repair when the tool's position enters its target
 * area. A press stores the grip offset and the home position, drag events move the tool and run
 * DragStep, and a release sends it home, stops its effects and sounds and turns the bars off. What
 * happens on the way depends on the scene object's name. A successful drop destroys this
 * component, and the pointer handlers test IsDestroying so that later events do not move the tool
 * again.
 */
#include "game/gameplay/Drag.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"
#include "game/gameplay/SoundController.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"

using engine::Log;
using engine::Vector3;
using gameplay::Bar;

GLOSSMEND_DEFINE(Drag);

namespace {
constexpr const char* kWho = "Drag";

// Gives nullptr, after a report, when there is no car manager. Inside and PlayState both accept
// nullptr, so DragStep passes the result on unchecked.
engine::SceneObject* CarPart(int index) {
  CarManager* cars = CarManager::instance.Get();
  if (!cars) {
    gameplay::ReportMissing(kWho, "CarManager");
    return nullptr;
  }
  return gameplay::Entry(cars->Carparts, index, "Carparts", kWho);
}

void HideIndication(int index) {
  CarManager* cars = CarManager::instance.Get();
  if (!cars) {
    gameplay::ReportMissing(kWho, "CarManager");
    return;
  }
  if (engine::SceneObject* hint = gameplay::Entry(cars->Indications, index, "Indications", kWho))
    hint->SetActive(false);
}

void PlayAudioOf(const std::string& name, bool play) {
  engine::SceneObject* obj = gameplay::FindNamed(name, kWho);
  auto* source = obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) return;
  if (play) source->Play();
  else source->Stop();
}

engine::Animator* AnimatorOf(engine::SceneObject* obj) {
  auto* animator = obj ? obj->GetComponent<engine::Animator>() : nullptr;
  if (obj && !animator) gameplay::ReportMissing(kWho, "Animator on \"" + obj->GetName() + "\"");
  return animator;
}

void PlayState(engine::SceneObject* part, const char* state) {
  if (engine::Animator* animator = AnimatorOf(part)) {
    animator->SetEnabled(true);
    animator->Play(state);
  }
}
}  // namespace

std::vector<const engine::TypeInfo*> Drag::RequiredComponents() const {
  return {&engine::TypeOf<engine::BoxCollider2D>()};
}

// Tests a single point, the tool's position, not its outline, and ignores z. With x bounds from 2
// to 5, a tool at x = 2 is outside and one at 2.1 passes the x test. Without an area or a renderer
// on it the answer is false, so a missing target starts no repair and the tool can still be
// dragged.
bool Drag::Inside(Vector3 p, const engine::SceneObject* area) {
  const auto* renderer = area ? area->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) return false;
  const engine::Bounds b = renderer->bounds();
  const Vector3 lo = b.min(), hi = b.max();
  return lo.x < p.x && p.x < hi.x && lo.y < p.y && p.y < hi.y;
}

Vector3 Drag::PointerWorldPoint() const {
  engine::Camera* cam = engine::Camera::main();
  const Vector3 pointer = engine::Input::mousePosition();
  if (!cam) return {pointer.x, pointer.y, 0.0f};
  return cam->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

engine::SceneObject* Drag::FirstChild() const {
  return transform().childCount() > 0 ? &transform().GetChild(0)->GetSceneObject() : nullptr;
}

void Drag::OnMouseDown() {
  if (IsDestroying()) return;
  pressed_ = true;
  const Vector3 position = transform().position();
  // Keeps the grip, so the tool does not jump to the pointer. Picked up at (3, 1) with the pointer
  // at (2.5, 1), the offset is (0.5, 0); moving the pointer to (4, 2) puts the tool at (4.5, 2).
  offset = position - PointerWorldPoint();
  setPosOnUP = {position.x, position.y};

  const std::string& name = GetName();
  auto playChildEffect = [this] {
    engine::SceneObject* child = gameplay::ChildOf(sceneObject(), 0, kWho);
    if (auto* effect = child ? child->GetComponent<engine::ParticleSystem>() : nullptr) {
      effect->Play();
      effectPlaying_ = true;
    }
  };
  if (name == "tool8") {
    if (engine::Animator* animator = AnimatorOf(FirstChild())) animator->SetEnabled(true);
    playChildEffect();
    SoundController* sounds = SoundController::Instance();
    // Entry 6 exists just when the table holds at least seven sounds.
    if (sounds && sounds->GameSounds.size() > 6) sounds->Playsounds(6);
  } else if (name == "tool7") {
    SoundController::Play(4);
  } else if (name == "Hammer") {
    HideIndication(0);
  } else if (name == "Pump") {
    HideIndication(1);
  } else if (name == "Blower") {
    playChildEffect();
    PlayAudioOf("blower", true);
  } else if (name == "polish") {
    playChildEffect();
  }
  ActionDownEvent.Invoke();
}

void Drag::OnMouseDrag() {
  if (IsDestroying() || !pressed_) return;
  transform().SetPosition(PointerWorldPoint() + offset);
  DragStep();
  ActionMoveEvent.Invoke();
}

// Runs after the tool has been moved, so the target test sees the new position. Names without a
// branch here, such as "tool7", "tool8" and "Blower", have no target area and are carried until
// the release.
void Drag::DragStep() {
  const Vector3 position = transform().position();
  const std::string& name = GetName();
  if (name == "tool6") {
    if (!Inside(position, gameplay::FindNamed("paint", kWho))) return;
    gameplay::SetBars({Bar::Loadingbaranim, Bar::Loadingbaranim1}, true);
    // From here on the handlers return early, so the release does not send the tool home. The rest
    // of the branch still runs in this call.
    engine::SceneObject::Destroy(this);
    HideIndication(0);
    GameManager::Dentcounter += 1;
    static const char* const kDentStates[] = {"Dentinganim1", "Dentinganim2", "Dentinganim3", "Dentinganim4"};
    const int count = GameManager::Dentcounter;
    // The first placement makes the count 1 and plays entry 0, "Dentinganim1"; the fourth plays
    // entry 3 and then silences the sounds. The counter is shared with the dent repairs of the
    // contact script, so the range test keeps other values from indexing outside the table.
    if (count >= 1 && count <= 4) PlayState(CarPart(0), kDentStates[count - 1]);
    if (count == 4) SoundController::StopAll();
  } else if (name == "Hammer") {
    engine::SceneObject* target = CarPart(1);
    if (!Inside(position, target)) return;
    PlayState(target, "hammeranim");
    engine::SceneObject::Destroy(this);
    SoundController::StopAll();
  } else if (name == "CorrectMirror") {
    if (!Inside(position, CarPart(1))) return;
    gameplay::SetBars({Bar::Loadingbaranim, Bar::Loadingbaranim1}, true);
    engine::SceneObject::Destroy(this);
    // The tween is started on the scene object, which stays when this component goes, so the
    // mirror can finish its move.
    engine::Tweens::Restart(sceneObject(), "placemirror");
    SoundController::StopAll();
  } else if (name == "Pump") {
    if (!Inside(position, CarPart(1))) return;
    engine::SceneObject::Destroy(this);
    engine::Tweens::Restart(sceneObject(), "movetoplace");
    SoundController::StopAll();
  } else if (name == "polish") {
    if (!Inside(position, gameplay::FindNamed("innercar", kWho))) return;
    gameplay::SetBars({Bar::Loadingbaranim, Bar::Loadingbaranim1}, true);
    engine::SceneObject* test = gameplay::FindNamed("test", kWho);
    if (!test) return;
    // Progress is kept in the alpha of "test" itself, so polishing can be spread over several
    // drags. While it is above 0.1 the component lives on and a release still brings the tool
    // home.
    if (gameplay::Fade(*test, 0.005f, kWho) > 0.1f) return;
    engine::SceneObject::Destroy(this);
    engine::Tweens::Restart(sceneObject(), "s1");
    SoundController::StopAll();
  }
}

void Drag::OnMouseUp() {
  if (IsDestroying() || !pressed_) return;
  pressed_ = false;
  engine::Input::SetCursorVisible(true);
  // The stored home has just x and y, so the tool returns at z 0 whatever depth it was picked up
  // from.
  transform().SetPosition({setPosOnUP.x, setPosOnUP.y, 0.0f});
  const std::string& name = GetName();
  if (name == "polish") {
    StopEffect();
  } else if (name == "tool8") {
    if (engine::Animator* animator = AnimatorOf(FirstChild())) animator->SetEnabled(false);
    StopEffect();
  } else if (name == "Blower") {
    StopEffect();
    PlayAudioOf("blower", false);
  } else if (name == "tool7") {
    SoundController::StopAll();
  }
  // A generic lambda, because the three bars are separate types that have the `checkbarvalue`
  // member in common. A bar that is not in the scene is skipped.
  auto off = [](auto* bar) {
    if (!bar) return;
    bar->checkbarvalue = false;
    Log::Info("False");
  };
  off(Loadingbaranim::Instance.Get());
  off(Loadingbaranim1::Instance.Get());
  off(Level2Loadingbaranim::Instance.Get());
  SoundController::StopAll();
  ActionUpEvent.Invoke();
}

void Drag::StopEffect() {
  // Cleared before the child is looked up, so that after a normal release OnDisable has nothing
  // left to stop, even if the child is gone.
  effectPlaying_ = false;
  engine::SceneObject* child = FirstChild();
  if (auto* effect = child ? child->GetComponent<engine::ParticleSystem>() : nullptr) effect->Stop();
}

// A tool that starts its repair destroys this component mid-drag and gets no release: the spray
// it started on pick-up stops with it.
void Drag::OnDisable() {
  if (effectPlaying_) StopEffect();
}
