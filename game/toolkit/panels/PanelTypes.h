#pragma once
// The panel manager's panel kinds, its table rows and the records of its fixed panels.
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/panels/AddListeners.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Morvane {

enum class PanelType : int32_t {
  None = 0,
  Loading = 1,
  MainMenu = 2,
  ModeSelection = 3,
  Customization = 4,
  LevelSelection = 5,
  MMSetting = 6,
  GPSetting = 7,
  Gameplay = 8,
  GamePause = 9,
  Restart = 10,
  LevelComplete = 11,
  LevelFail = 12,
  Popup = 13,
  QuitPanel = 14,
  Warning = 15,
  RewardPanel = 16,
  HintPopup = 17,
  AnimalPopup = 18,
};
const char* PanelTypeName(PanelType type);

// One bit per panel type: 1 << (type - 1). Only MainMenu and Gameplay are acted on.
enum class PanelSelection : int32_t {
  None = 0,
  Loading = 1 << 0,
  MainMenu = 1 << 1,
  ModeSelection = 1 << 2,
  Customization = 1 << 3,
  LevelSelection = 1 << 4,
  MMSetting = 1 << 5,
  GPSetting = 1 << 6,
  Gameplay = 1 << 7,
  GamePause = 1 << 8,
  Restart = 1 << 9,
  LevelComplete = 1 << 10,
  LevelFail = 1 << 11,
  Popup = 1 << 12,
  QuitPanel = 1 << 13,
  Warning = 1 << 14,
  RewardPanel = 1 << 15,
  HintPopup = 1 << 16,
};
inline PanelSelection operator|(PanelSelection a, PanelSelection b) {
  return static_cast<PanelSelection>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
inline bool HasFlag(PanelSelection set, PanelSelection bit) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(bit)) != 0;
}

// One row of the panel table.
struct PanelSettings {
  PanelType panelType = PanelType::None;
  engine::Handle<engine::SceneObject> Panel;  // may carry a panel animation
  GLOSSMEND_DECLARE_RECORD_AS(PanelSettings, "Morvane.PanelSettings") { GLOSSMEND_MEMBERS(panelType, Panel); }
};

// The fixed panels whose buttons the manager wires: each carries only its buttons and is a
// record type of its own, under its own name.
#define MORVANE_BUTTONS_PANEL(T)                                                  \
  struct T {                                                                      \
    AddListeners Buttons;                                                         \
    GLOSSMEND_DECLARE_RECORD_AS(T, "Morvane." #T) { GLOSSMEND_MEMBERS(Buttons); } \
  }
MORVANE_BUTTONS_PANEL(MainMenu);
MORVANE_BUTTONS_PANEL(Gameplay);
MORVANE_BUTTONS_PANEL(LevelComplete);
MORVANE_BUTTONS_PANEL(LevelFail);
MORVANE_BUTTONS_PANEL(GamePause);
MORVANE_BUTTONS_PANEL(Quit);
MORVANE_BUTTONS_PANEL(RewardADPanel);
#undef MORVANE_BUTTONS_PANEL

// The generic popup panel (not the toast component ::Popup).
struct Popup {
  engine::Handle<engine::Text> Title;
  engine::Handle<engine::Text> Message;
  engine::Handle<engine::Button> FirstBtn;
  engine::Handle<engine::Button> SecondBtn;
  GLOSSMEND_DECLARE_RECORD_AS(Popup, "Morvane.Popup") { GLOSSMEND_MEMBERS(Title, Message, FirstBtn, SecondBtn); }
};

struct HintPopup {
  AddListeners Buttons;
  engine::Handle<engine::Text> Title;
  engine::Handle<engine::Image> HintImage;
  GLOSSMEND_DECLARE_RECORD_AS(HintPopup, "Morvane.HintPopup") { GLOSSMEND_MEMBERS(Buttons, Title, HintImage); }
};

}  // namespace Morvane
