/*
 * Keeps the level's shared task state and carries out small actions for the scene's controls.
 * Awake claims the static instance and resets the counters; contact scripts then reach the manager
 * through that handle, ask TaskFinished before they work and call MarkTaskFinished when a task is
 * done. The bar and button actions change UI objects, and their delayed callbacks hold handles
 * instead of raw pointers, so an object destroyed in the meantime is skipped.
 */
#include "game/gameplay/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/Application.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelServices.h"
#include "game/masking/Masking.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using engine::Log;
using Morvane::SaveManager::SaveManager;

GLOSSMEND_ENUM(TaskStates, "TaskStates",
               {{"None", TaskStates::None},
                {"Water", TaskStates::Water},
                {"Clean", TaskStates::Clean},
                {"Glue", TaskStates::Glue},
                {"Dry", TaskStates::Dry},
                {"selection", TaskStates::selection},
                {"Color", TaskStates::Color},
                {"Sticker", TaskStates::Sticker},
                {"Chain", TaskStates::Chain}});

GLOSSMEND_DEFINE(GameManager);

namespace {
// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a state is added. The return after it covers values outside the enum.
const char* TaskStateName(TaskStates s) {
  switch (s) {
    case TaskStates::None: return "None";
    case TaskStates::Water: return "Water";
    case TaskStates::Clean: return "Clean";
    case TaskStates::Glue: return "Glue";
    case TaskStates::Dry: return "Dry";
    case TaskStates::selection: return "selection";
    case TaskStates::Color: return "Color";
    case TaskStates::Sticker: return "Sticker";
    case TaskStates::Chain: return "Chain";
  }
  return "None";
}
}  // namespace

void GameManager::Awake() {
  engine::Application::SetTargetFrameRate(60);
  // A copy that loses the claim leaves before the resets below, so it cannot zero counters the
  // live manager's level is still using.
  if (!engine::ClaimInstance(instance, this, engine::InstanceForm::KeepFirstForScene)) return;
  // A new level starts its counted tasks from zero, whatever the last scene left behind.
  Dentcounter = 0;
  Dentsremovecounter = 0;
}

engine::Routine GameManager::OnStart() {
  co_await UIManagerBase::OnStart();
  SaveManager::GetLevel(Leveltext, false);
}

bool GameManager::TaskFinished(int tool) const {
  return std::find(finishedTasks_.begin(), finishedTasks_.end(), tool) != finishedTasks_.end();
}

void GameManager::MarkTaskFinished(int tool) {
  // Keeps one entry per tool, however often a task is reported finished.
  if (!TaskFinished(tool)) finishedTasks_.push_back(tool);
}

void GameManager::Increaseitem() { itemnumber += 1; }

// Adds an entry on each call, without looking for one that is already there.
void GameManager::AddMaskingInList(Masking* masking) { maskings.emplace_back(masking); }

// Values of 1 or more change nothing. For example, 0.5 shows the bar's parent and sets the fill,
// while 0.98 sets the fill and then hides the parent, so the bar disappears just before it is
// full.
void GameManager::AnimateFillBar(float fillAmount) {
  if (fillAmount >= 1.0f) return;
  engine::Image* bar = FillBar.Get();
  if (!bar) {
    Log::Error("GameManager: FillBar is not set");
    return;
  }
  engine::Transform* parent = bar->transform().parent();
  if (parent && !parent->GetSceneObject().activeSelf()) parent->GetSceneObject().SetActive(true);
  bar->SetFillAmount(fillAmount);
  if (fillAmount > 0.97f && parent) parent->GetSceneObject().SetActive(false);
}

void GameManager::RemoveAds() {
  SaveManager::Prefs::SetBool(SharedVariables::RemoveAds, true, false);
  gameplay::DestroyBanner();
}

// The button is hidden when the callback runs, not when the video is requested, so it stays
// visible as long as no callback has come.
void GameManager::Showewarded_video(engine::Button* bt) {
  engine::Handle<engine::Button> button(bt);
  gameplay::ShowRewarded([button] {
    if (engine::Button* b = button.Get()) b->sceneObject().SetActive(false);
  });
}

void GameManager::SetTaskState(TaskStates taskState) {
  ActiveTaskState = taskState;
  Log::Info(std::string("Active task state chagne to: ") + TaskStateName(taskState));
}

void GameManager::AnimateBarUp(engine::RectTransform* rectTransform) {
  if (!rectTransform) return;
  engine::SceneObject& obj = rectTransform->sceneObject();
  if (!obj.activeSelf()) obj.SetActive(true);
  // Moves the panel down before the slide and centres it on its anchor in x. The start is taken
  // from the transform's position, not from the anchored one: a position y of 300 gives an
  // anchored y of -700, from where the tween brings it up to 0.01.
  rectTransform->SetAnchoredPosition({0.0f, rectTransform->transform().position().y - 1000.0f});
  engine::Tweens::AnchorPosY(*rectTransform, 0.01f, 1.0f);
}

void GameManager::AnimateBarDown(engine::RectTransform* rectTransform) {
  if (!rectTransform) return;
  engine::Handle<engine::SceneObject> obj(&rectTransform->sceneObject());
  // The object is switched off on completion, because doing it at once would hide the slide.
  // AnimateBarUp switches it on again.
  engine::Tweens::AnchorPosY(*rectTransform, -1000.0f, 1.0f).OnComplete([obj] {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(false);
  });
}
