/*
 * Fills a popup's settings from code and registers the button-action enumerations and records.
 * Settings come either from the scene, through the registered fields, or from the long
 * constructor, which also sets the callbacks that the registered field list leaves out.
 */
#include "game/toolkit/panels/ButtonAction.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/toolkit/panels/AddListeners.h"
#include "game/toolkit/panels/PanelTypes.h"

namespace Morvane {

// The message comes before the title, and both are strings, so swapped arguments still compile.
// Members not set here keep their defaults: one second of typing, no automatic closing, first
// button enabled.
PopupSetting::PopupSetting(std::string message, std::string title, std::string firstBtnText, Action firstAction,
                           bool enableSecondbtn, std::string secondBtnText, Action secondAction, bool adsIcon,
                           Action onComplete) {
  Title = std::move(title);
  Message = std::move(message);
  // Replaces the default "OK" even when the given text is empty.
  FirstBtnText = std::move(firstBtnText);
  FirstBtnAction = std::move(firstAction);
  SecondBtnText = std::move(secondBtnText);
  EnableSecondBtn = enableSecondbtn;
  SecondBtnAction = std::move(secondAction);
  OnComplete = std::move(onComplete);
  AdsIcon = adsIcon;
}

GLOSSMEND_ENUM(OnClickAction, "Morvane.OnClickAction",
               {{"None", OnClickAction::None},
                {"URL", OnClickAction::URL},
                {"Popup", OnClickAction::Popup},
                {"ExitGame", OnClickAction::ExitGame},
                {"ShowPanel", OnClickAction::ShowPanel},
                {"LoadScene", OnClickAction::LoadScene},
                {"AddClickEvent", OnClickAction::AddClickEvent},
                {"HideCurrentPanel", OnClickAction::HideCurrentPanel}});

GLOSSMEND_ENUM(URLs, "Morvane.URLs",
               {{"None", URLs::None},
                {"MoreGames", URLs::MoreGames},
                {"RateUs", URLs::RateUs},
                {"PrivacyPolicy", URLs::PrivacyPolicy}});

// The names are spelled exactly as the enumerators, including the small first letter of
// loadPreviousScene.
GLOSSMEND_ENUM(LoadSceneBy, "Morvane.LoadSceneBy",
               {{"None", LoadSceneBy::None},
                {"Restart", LoadSceneBy::Restart},
                {"LoadNextScene", LoadSceneBy::LoadNextScene},
                {"loadPreviousScene", LoadSceneBy::loadPreviousScene},
                {"MainMenu", LoadSceneBy::MainMenu},
                {"Gameplay", LoadSceneBy::Gameplay},
                {"ByName", LoadSceneBy::ByName},
                {"ByID", LoadSceneBy::ByID}});

GLOSSMEND_DEFINE(ButtonActionSimple);
GLOSSMEND_DEFINE(PopupSetting);
GLOSSMEND_DEFINE(ButtonAction);

}  // namespace Morvane

// Stands outside the namespace because AddListeners is a global class.
GLOSSMEND_DEFINE(AddListeners);
