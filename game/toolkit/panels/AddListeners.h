#pragma once
// Hooks each listed button to the panel manager's click dispatcher.
#include <vector>

#include "engine/scene/Declaration.h"
#include "game/toolkit/panels/ButtonAction.h"

namespace Morvane {
class UIManagerBase;
}

class AddListeners {
 public:
  std::vector<Morvane::ButtonAction> AddButtons;

  virtual ~AddListeners() = default;
  // Replaces the listener that an earlier Init added (listeners wired in the scene stay). A click
  // runs the entry as it stood at this call: call Init again after changing an entry.
  virtual void Init(Morvane::UIManagerBase* manager);
  engine::Button* GetButton(int ButtonIndex) const;  // nullptr when out of range or gone

  GLOSSMEND_DECLARE_RECORD(AddListeners) { GLOSSMEND_MEMBERS(AddButtons); }
};
