/*
 * Connects each button in the list to the manager and sets whether it can be pressed.
 */
#include "game/toolkit/panels/AddListeners.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/toolkit/panels/UIManagerBase.h"

using namespace engine;

void AddListeners::Init(Morvane::UIManagerBase* manager) {
  // Held as a handle, so a click after the manager is gone is logged and nothing more.
  Handle<Morvane::UIManagerBase> target(manager);
  for (const Morvane::ButtonAction& entry : AddButtons) {
    Button* button = entry.button.Get();
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([target, entry, name = button->GetName()] {
      Log::Info("Btn " + name + " pressed");
      if (Morvane::UIManagerBase* m = target.Get()) m->OnButtonClicked(entry);
    });
    button->interactable = entry.Interactable;
  }
}

Button* AddListeners::GetButton(int ButtonIndex) const {
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (ButtonIndex < 0 || ButtonIndex >= static_cast<int>(AddButtons.size())) return nullptr;
  return AddButtons[static_cast<size_t>(ButtonIndex)].button.Get();
}
