/*
 * Shows short-lived messages that move, fade and destroy themselves. PopupManager copies the
 * Prefab under ParentRect and calls SetupMessage on the copy, which starts SetMessage. That
 * routine finds the parts, writes the text and then awaits Run, which moves the toast and ends its
 * life.
 */
#include "game/toolkit/screens/Popup.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

GLOSSMEND_DEFINE(Popup);
GLOSSMEND_DEFINE(PopupManager);

namespace {
constexpr float kDefaultLife = 5.0f;
constexpr float kFadeStartShare = 0.25f;
constexpr float kFadeSeconds = 1.0f;
}  // namespace

void Popup::SetupMessage(const std::string& messgae) { SetupMessage(messgae, kDefaultLife); }

void Popup::SetupMessage(const std::string& messgae, float duration) { StartRoutine(SetMessage(messgae, duration)); }

Routine Popup::SetMessage(std::string message, float duration) {
  if (!Message) Message = GetComponentInChildren<Text>(true);
  if (!image) image = GetComponent<Image>();
  // The flag keeps a second message on the same toast from adding every graphic to the list again.
  if (!graphicsGathered_) {
    for (Graphic* g : GetComponentsInChildren<Graphic>(true)) graphics.emplace_back(g);
    graphicsGathered_ = true;
  }
  // A template without a background shows nothing until one is given.
  while (!image) co_await NextFrame();

  if (Text* text = Message.Get()) {
    text->SetText(message);
    if (!text->sceneObject().activeInHierarchy()) text->sceneObject().SetActive(true);
  }
  if (!image->enabled()) image->SetEnabled(true);
  co_await Run(duration);
}

Routine Popup::Run(float duration) {
  float remaining = duration;
  // For the default life of 5 seconds the fade is due after 1.25 seconds, while movement goes on
  // until the full 5 have passed.
  Invoke([this] { Fade(); }, duration * kFadeStartShare);
  while (remaining > 0) {
    const float dt = Time::deltaTime();
    // Moves along the toast's own up axis, so a rotated toast drifts in the direction it is
    // turned. Scaling by the frame time keeps the speed independent of frame rate.
    transform().SetPosition(transform().position() + transform().up() * (MovingSpeed * dt));
    remaining -= dt;
    co_await NextFrame();
  }
  SceneObject::Destroy(&sceneObject());
}

void Popup::Fade() {
  for (const auto& g : graphics)
    if (Graphic* graphic = g.Get()) Tweens::Fade(*graphic, 0.0f, kFadeSeconds).SetUpdate(true);
}

void PopupManager::Start() {
  InvokeRepeating([this] { Testing(); }, 1.0f, 0.7f);
}

void PopupManager::ShowPopup(const std::string& message) { ShowPopup(message, kDefaultLife); }

void PopupManager::ShowPopup(const std::string& message, float duration) {
  Popup* prefab = Prefab.Get();
  if (!prefab) return;
  RectTransform* parent = ParentRect.Get();
  SceneObject* copy = SceneObject::Instantiate(prefab->sceneObject(), parent ? &parent->transform() : nullptr);
  // The template may wait inactive in the scene; its copies are live toasts.
  if (!copy->activeSelf()) copy->SetActive(true);
  if (Popup* toast = copy->GetComponent<Popup>()) toast->SetupMessage(message, duration);
}

// The upper bound is exclusive, which is why 10001 is given to reach 10000.
void PopupManager::Testing() { ShowPopup(std::to_string(Random::Range(0, 10001))); }
