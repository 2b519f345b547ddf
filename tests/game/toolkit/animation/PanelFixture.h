#pragma once
// Panels on the manual clock, and a journal of what their events, actions and cascades did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/animation/AnimationBase.h"
#include "support/TestEngine.h"

class PanelTest : public engine::test::EngineTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // A panel of kind K with a UI image, created inactive so that its fields can be set before
  // its creation hook (Activate runs it).
  template <class K>
  K* MakePanel(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = CreateObject(name, parent, false);
    obj->AddComponent<engine::Image>();
    return obj->AddComponent<K>();
  }
  // Made and activated: creation hook done, panel active.
  template <class K>
  K* LivePanel(const std::string& name) {
    K* p = MakePanel<K>(name);
    p->sceneObject().SetActive(true);
    return p;
  }

  // Events of a panel go to the journal as "<name> show start", "<name> hide complete", ...
  void Record(AnimationBase* p) {
    std::string n = p->GetName();
    p->SelectShowEvents.AddEvents = EventTypes(3);
    p->SelectHideEvents.AddEvents = EventTypes(3);
    p->SelectShowEvents.m_OnStart.AddListener([this, n] { Note(n + " show start"); });
    p->SelectShowEvents.m_OnComplete.AddListener([this, n] { Note(n + " show complete"); });
    p->SelectHideEvents.m_OnStart.AddListener([this, n] { Note(n + " hide start"); });
    p->SelectHideEvents.m_OnComplete.AddListener([this, n] { Note(n + " hide complete"); });
  }
  void Note(const std::string& what) { journal.push_back(what); }
  Action Noting(const std::string& what) {
    return [this, what] { Note(what); };
  }

  // Steps frames until `done` holds (at most `limit`); returns how many frames it took, or -1.
  template <class F>
  int FramesUntil(F done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    return -1;
  }

  bool Active(AnimationBase* p) { return p->sceneObject().activeSelf(); }
  float Alpha(AnimationBase* p) { return p->template GetComponent<engine::Image>()->alpha(); }

  std::vector<std::string> journal;
};
