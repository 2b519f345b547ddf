/*
 * Shared helpers that the level scripts call with their own name as `who`, so an error line tells
 * which script missed an object. Lookups return nullptr after reporting, and the helpers built on
 * them then skip their step. The bar functions go through each bar class's Instance handle and
 * pass over a bar that does not exist without a message.
 */
#include "game/gameplay/LevelTasks.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/gameplay/CarManager.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"

namespace gameplay {

namespace {
// A template rather than a base-class call: B only has to offer Instance and checkbarvalue.
template <class B>
void SetFlag(bool on) {
  if (B* bar = B::Instance.Get()) bar->checkbarvalue = on;
}
template <class B>
void Fill() {
  if (B* bar = B::Instance.Get())
    if (engine::Image* img = bar->image()) img->SetFillAmount(1.0f);
}
}  // namespace

void ReportMissing(const char* who, const std::string& what) {
  engine::Log::Error(std::string(who) + ": " + what + " not found, step skipped");
}

void SetBars(std::initializer_list<Bar> bars, bool on) {
  for (Bar b : bars) {
    switch (b) {
      case Bar::Loadingbaranim1: SetFlag<Loadingbaranim1>(on); break;
      case Bar::Loadingbaranim: SetFlag<Loadingbaranim>(on); break;
      case Bar::Level2Loadingbaranim: SetFlag<Level2Loadingbaranim>(on); break;
    }
  }
}

void BarsOff() { SetBars({Bar::Loadingbaranim1, Bar::Level2Loadingbaranim, Bar::Loadingbaranim}, false); }

void BarsFull() {
  Fill<Loadingbaranim1>();
  Fill<Level2Loadingbaranim>();
  Fill<Loadingbaranim>();
}

float Fade(engine::SceneObject& dirt, float step, const char* who) {
  auto* sprite = dirt.GetComponent<engine::SpriteRenderer>();
  if (!sprite) {
    ReportMissing(who, "SpriteRenderer on \"" + dirt.GetName() + "\"");
    return 1.0f;
  }
  // The alpha is not clamped: a sprite at 0.02 faded by 0.05 ends at -0.03. FadedOut still holds
  // there because it tests for 0.01 or less, not for exactly zero. Any tint the sprite had is
  // lost, since the colour is rewritten as white.
  const float alpha = sprite->color.a - step;
  sprite->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
  return alpha;
}

void SetWhite(engine::SceneObject& obj, float alpha) {
  if (auto* sprite = obj.GetComponent<engine::SpriteRenderer>()) sprite->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
}

// A missing renderer reads as fully opaque, which matches what Fade returns in that case, so
// FadedOut is false either way.
float AlphaOf(const engine::SceneObject& obj) {
  const auto* sprite = obj.GetComponent<engine::SpriteRenderer>();
  return sprite ? sprite->color.a : 1.0f;
}

void FinishTool(int tool, const char* who) {
  CarManager* cars = CarManager::instance.Get();
  if (!cars) {
    ReportMissing(who, "CarManager");
    return;
  }
  // Entry checks the index and reports an empty slot itself, so nothing is restarted and no second
  // message is needed here.
  if (engine::SceneObject* obj = Entry(cars->Tools, tool, "Tools", who)) engine::Tweens::Restart(*obj, "s1");
}

engine::SceneObject* FindNamed(const std::string& name, const char* who) {
  engine::SceneObject* obj = engine::SceneObject::Find(name);
  if (!obj) ReportMissing(who, "scene object \"" + name + "\"");
  return obj;
}

engine::SceneObject* ChildOf(engine::SceneObject& obj, int index, const char* who) {
  // The range is tested before GetChild is called: with two children, index 1 is the last one
  // accepted and index 2 is reported.
  if (index >= 0 && index < obj.transform().childCount()) return &obj.transform().GetChild(index)->GetSceneObject();
  ReportMissing(who, "child " + std::to_string(index) + " of \"" + obj.GetName() + "\"");
  return nullptr;
}

}  // namespace gameplay
