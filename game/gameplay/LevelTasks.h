#pragma once
// Steps that every level script shares: the three task bars, fading a dirt sprite, sending a
// finished tool out, and lookups of scene objects by name that report what they miss.
//
// Scripts recognise level objects by name and tag; a level scene that lacks one must not take
// the level down, so each lookup here logs an error naming the object and the caller skips that
// step.
#include <initializer_list>
#include <string>

#include "engine/core/SceneObject.h"

namespace gameplay {

enum class Bar { Loadingbaranim1, Loadingbaranim, Level2Loadingbaranim };

// Sets the creep flag of each listed bar that exists, in the order given.
void SetBars(std::initializer_list<Bar> bars, bool on);
// Flag off on Loadingbaranim1, Level2Loadingbaranim, Loadingbaranim.
void BarsOff();
// Fill 1 on Loadingbaranim1, Level2Loadingbaranim, Loadingbaranim, each that exists.
void BarsFull();

// The sprite's colour becomes white with its alpha lowered by `step` (single precision); at
// 0.01 or less `FadedOut` holds. Returns the new alpha; a missing sprite renderer is an error
// line and returns 1 (nothing faded).
float Fade(engine::SceneObject& dirt, float step, const char* who);
inline bool FadedOut(float alpha) { return alpha <= 0.01f; }
// Colour white with exactly this alpha (the cleared and repaired looks).
void SetWhite(engine::SceneObject& obj, float alpha);
float AlphaOf(const engine::SceneObject& obj);  // 1 without a sprite renderer

// Restarts the tween "s1" on entry `tool` of the car manager's tools: the tool leaves and the
// scene brings the next one. An absent car manager or entry is an error line.
void FinishTool(int tool, const char* who);

// Entry `index` of a list of scene objects, or nullptr with an error line naming the list.
template <class List>
engine::SceneObject* Entry(const List& list, int index, const char* listName, const char* who);

// An active scene object by name, or nullptr with an error line naming it.
engine::SceneObject* FindNamed(const std::string& name, const char* who);
// Child `index` of `obj`, or nullptr with an error line.
engine::SceneObject* ChildOf(engine::SceneObject& obj, int index, const char* who);

// Destroys the component of type T on `obj` when there is one.
template <class T>
void DestroyComponent(engine::SceneObject* obj) {
  if (!obj) return;
  if (T* c = obj->GetComponent<T>()) engine::SceneObject::Destroy(c);
}

void ReportMissing(const char* who, const std::string& what);

template <class List>
engine::SceneObject* Entry(const List& list, int index, const char* listName, const char* who) {
  engine::SceneObject* obj = index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
  if (!obj) ReportMissing(who, std::string(listName) + "[" + std::to_string(index) + "]");
  return obj;
}

}  // namespace gameplay
