#pragma once
// Relays the pointer callbacks of this object's collider to events bound in the scene, for the
// callbacks selected in `triggers`, and logs each one relayed.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

class MouseTriggers : public engine::Component {
  GLOSSMEND_DECLARE(MouseTriggers) {
    GLOSSMEND_MEMBERS(triggers, m_OnMouseDown, m_OnMouseUp, m_OnMouseEnter, m_OnMouseExit, m_OnMouseOver);
  }

 public:
  enum class MouseTriggersEvents {
    None = 0,
    OnMouseDown = 1,
    OnMouseUp = 2,
    OnMouseEnter = 4,
    OnMouseExit = 8,
    OnMouseOver = 16
  };

  MouseTriggersEvents triggers = MouseTriggersEvents::None;  // any combination
  engine::SceneEvent m_OnMouseDown;
  engine::SceneEvent m_OnMouseUp;
  engine::SceneEvent m_OnMouseEnter;
  engine::SceneEvent m_OnMouseExit;
  engine::SceneEvent m_OnMouseOver;

  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseOver() override;

 private:
  void Relay(MouseTriggersEvents flag, const engine::SceneEvent& event, const char* line);
};
