/*
 * Each pointer callback hands Relay its own flag, event and log text, and Relay alone decides
 * whether the callback counts. The enum values are single bits, so one triggers value can select
 * several callbacks. A new callback needs its own unused power of two.
 */
#include "game/toolkit/behaviours/MouseTriggers.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

using Events = MouseTriggers::MouseTriggersEvents;

GLOSSMEND_ENUM(MouseTriggers::MouseTriggersEvents, "MouseTriggers.MouseTriggersEvents",
               {{"None", Events::None},
                {"OnMouseDown", Events::OnMouseDown},
                {"OnMouseUp", Events::OnMouseUp},
                {"OnMouseEnter", Events::OnMouseEnter},
                {"OnMouseExit", Events::OnMouseExit},
                {"OnMouseOver", Events::OnMouseOver}});

GLOSSMEND_DEFINE(MouseTriggers);

void MouseTriggers::Relay(Events flag, const engine::SceneEvent& event, const char* line) {
  // With triggers at 5 (1 + 4), mouse down gives 5 & 1 = 1 and passes, while mouse up gives 5 & 2
  // = 0 and stops here without a log line.
  if ((static_cast<int>(triggers) & static_cast<int>(flag)) == 0) return;
  event.Invoke();
  engine::Log::Info(line);
}

void MouseTriggers::OnMouseDown() { Relay(Events::OnMouseDown, m_OnMouseDown, "Mouse Down"); }
void MouseTriggers::OnMouseUp() { Relay(Events::OnMouseUp, m_OnMouseUp, "Mouse Up"); }
void MouseTriggers::OnMouseEnter() { Relay(Events::OnMouseEnter, m_OnMouseEnter, "Mouse Enter"); }
void MouseTriggers::OnMouseExit() { Relay(Events::OnMouseExit, m_OnMouseExit, "Mouse Exit"); }
void MouseTriggers::OnMouseOver() { Relay(Events::OnMouseOver, m_OnMouseOver, "Mouse Over"); }
