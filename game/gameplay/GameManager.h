#pragma once
// The level scene's manager and its panel manager (panels, buttons and popups come from the
// base class): the shared state of the level's tasks that the tool and contact
// scripts read and write (the current tool's index, five task flags, two counters) and the
// small scene-bound actions of the level's controls. The order of the tasks lives in the
// level scene, not here.
//
// One per level scene: a copy created while a live one exists destroys its own scene object.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/toolkit/panels/UIManagerBase.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class Masking;

enum class TaskStates {
  None = 0,
  Water = 1,
  Clean = 2,
  Glue = 3,
  Dry = 4,
  selection = 5,
  Color = 6,
  Sticker = 7,
  Chain = 8
};

class GameManager : public Morvane::UIManagerBase {
  GLOSSMEND_DECLARE(GameManager) {
    GLOSSMEND_MEMBERS(FillBar, Leveltext, ActiveTaskState, maskings, Check1, Check2, Check3, Check4, Check5, itemnumber,
                      Increaseitem, AddMaskingInList, AnimateFillBar, RemoveAds, Showewarded_video, SetTaskState,
                      AnimateBarUp, AnimateBarDown);
  }

 public:
  static inline engine::Handle<GameManager> instance;

  engine::Handle<engine::Image> FillBar;  // its parent is shown and hidden with it
  engine::Handle<engine::Text> Leveltext;
  TaskStates ActiveTaskState = TaskStates::None;
  std::vector<engine::Handle<Masking>> maskings;
  static inline bool isMute = false;  // set by the sound controls; nothing reads it

  // Task flags raised by the contact scripts; a combined task completes when all its are set.
  bool Check1 = false, Check2 = false, Check3 = false, Check4 = false, Check5 = false;
  int itemnumber = 0;  // index of the current tool in CarManager::Tools

  // Repaired dents and "tool6" placements; dents ground off and leaves blown away. Static, so
  // they are set back when a level's manager is created (a level restarted mid-task would
  // otherwise start with a count it can never finish from).
  static inline int Dentcounter = 0;
  static inline int Dentsremovecounter = 0;

  // Contact tasks that have sent their tool out in this level, by that tool's index: leftover
  // dirt of a finished task (and a second contact in the same physics step) must not finish
  // it again.
  bool TaskFinished(int tool) const;
  void MarkTaskFinished(int tool);

  void Awake() override;
  // The panel manager's start routine to its end, then the level label.
  engine::Routine OnStart() override;

  // Scene-bound.
  void Increaseitem();
  void AddMaskingInList(Masking* masking);
  void AnimateFillBar(float fillAmount);
  void RemoveAds();
  void Showewarded_video(engine::Button* bt);
  void SetTaskState(TaskStates taskState);
  void AnimateBarUp(engine::RectTransform* rectTransform);
  void AnimateBarDown(engine::RectTransform* rectTransform);

 private:
  std::vector<int> finishedTasks_;
};
