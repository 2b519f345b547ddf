/*
 * Runs a panel's row of choice buttons from opening to closing. OnEnable sets up the action
 * buttons and calls AddListener, which wires and hides the choices and starts EnableBtns to reveal
 * them one by one. A click saves the button's position in Btns and passes it to OnSelectAnimate,
 * which highlights that choice and returns the others to rest. OnDisable removes the callbacks and
 * hides the buttons.
 */
#include "game/toolkit/screens/Selection.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/toolkit/panels/UIManagerBase.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using namespace engine;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

GLOSSMEND_DEFINE(Selection);

namespace {
constexpr float kHighlightSeconds = 0.3f;
constexpr float kHighlightScale = 1.3f;
constexpr float kPopSeconds = 0.3f;
constexpr double kPopStartDelay = 1.0;
constexpr double kPopStep = 0.2;

// Returns null for a missing button, a button without children or a first child without an Image;
// callers skip the highlight in each case.
Image* HighlightOf(Button* button) {
  if (!button || button->transform().childCount() == 0) return nullptr;
  return button->transform().GetChild(0)->GetSceneObject().GetComponent<Image>();
}
}  // namespace

void Selection::Awake() { manager = SceneObject::FindObjectOfType<Morvane::UIManagerBase>(); }

void Selection::OnEnable() {
  AddListenerss.Init(manager.Get());
  AddListener();
}

void Selection::OnDisable() { RemoveListener(); }

void Selection::AddListener() {
  // A re-opened panel starts clean: no pop-in or highlight of an earlier opening goes on.
  StopRoutine(popIn_);
  for (size_t i = 0; i < Btns.size(); ++i) {
    Button* button = Btns[i].Get();
    if (!button) continue;
    Tweens::Kill(button->transform());
    if (Image* img = HighlightOf(button)) {
      Tweens::Kill(*img);
      Tweens::Kill(img->transform());
    }
    // Clearing first keeps repeated openings from stacking callbacks, which would save and animate
    // several times per click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = Handle<Selection>(this), index = static_cast<int>(i)] {
      Prefs::SetInt(SharedVariables::SelectedCaseTypeID, index, true);
      if (Selection* s = self.Get()) s->OnSelectAnimate(index);
    });
    button->sceneObject().SetActive(false);
  }
  // AddListener is public and may be called while the panel is hidden; then no routine starts and
  // the buttons stay hidden.
  if (sceneObject().activeInHierarchy()) popIn_ = StartRoutine(EnableBtns());
}

// The first button appears after 1 second, the second at 1.2 and the third at 1.4. Each grows for
// 0.3 seconds, so neighbours overlap. An empty entry still uses up its 0.2-second step.
Routine Selection::EnableBtns() {
  co_await WaitSeconds(kPopStartDelay);
  for (const auto& handle : Btns) {
    if (Button* button = handle.Get()) {
      button->sceneObject().SetActive(true);
      // Scale is zeroed in the same frame as the activation, so the button is not seen at full
      // size before it grows.
      button->transform().SetLocalScale(Vector3{0, 0, 0});
      Tweens::Scale(button->transform(), 1.0f, kPopSeconds).SetEase(Ease::OutBack);
    }
    co_await WaitSeconds(kPopStep);
  }
}

void Selection::OnSelectAnimate(int index) {
  for (size_t i = 0; i < Btns.size(); ++i) {
    Image* img = HighlightOf(Btns[i].Get());
    if (!img) continue;
    if (static_cast<int>(i) == index) {
      Tweens::ColorTo(*img, Color{0, 1, 0, 1}, kHighlightSeconds);
      // The first action button becomes usable when the highlight has finished growing, not at the
      // click itself.
      Tweens::Scale(img->transform(), kHighlightScale, kHighlightSeconds).OnComplete([self = Handle<Selection>(this)] {
        if (Selection* s = self.Get())
          if (Button* first = s->AddListenerss.GetButton(0)) first->interactable = true;
      });
    } else if (!(img->color == Color::White()) && !(img->transform().localScale() == Vector3{1, 1, 1})) {
      Tweens::ColorTo(*img, Color::White(), kHighlightSeconds);
      Tweens::Scale(img->transform(), 1.0f, kHighlightSeconds);
    }
  }
}

void Selection::RemoveListener() {
  for (const auto& handle : Btns) {
    if (Button* button = handle.Get()) {
      button->onClick.RemoveAllListeners();
      button->sceneObject().SetActive(false);
    }
  }
}
