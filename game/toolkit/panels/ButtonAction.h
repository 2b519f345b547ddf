#pragma once
// What a button click does: the records edited per button, and the popup's content.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

namespace engine {
class Button;
}

namespace Morvane {

enum class PanelType : int32_t;

enum class OnClickAction : int32_t {
  None = 0,
  URL = 1,
  Popup = 2,
  ExitGame = 3,
  ShowPanel = 4,
  LoadScene = 5,
  AddClickEvent = 6,
  HideCurrentPanel = 7,
};

enum class URLs : int32_t { None = 0, MoreGames = 1, RateUs = 2, PrivacyPolicy = 3 };

enum class LoadSceneBy : int32_t {
  None = 0,
  Restart = 1,
  LoadNextScene = 2,
  loadPreviousScene = 3,
  MainMenu = 4,
  Gameplay = 5,
  ByName = 6,
  ByID = 7,
};

using Action = std::function<void()>;

// The same as ButtonAction without a button; used by the popup's buttons. SceneID is a scene
// name or path here, not an index.
struct ButtonActionSimple {
  OnClickAction OnBtnClick = OnClickAction::None;
  PanelType Panel{};
  LoadSceneBy LoadScene = LoadSceneBy::None;
  std::string SceneName;
  std::string SceneID;
  URLs URL = URLs::None;
  engine::SceneEvent OnClickEvent;
  Action OnClickButton;  // set by code

  GLOSSMEND_DECLARE_RECORD_AS(ButtonActionSimple, "Morvane.ButtonActionSimple") {
    GLOSSMEND_MEMBERS(OnBtnClick, Panel, LoadScene, SceneName, SceneID, URL, OnClickEvent);
  }
};

struct PopupSetting {
  std::string Title;
  std::string Message;
  float TextDuration = 1.0f;  // seconds the message takes to type
  bool AutoClosePopup = false;
  float AutoCloseDelay = 1.0f;
  bool EnableFirstBtn = true;
  std::string FirstBtnText = "OK";
  Action FirstBtnAction;
  ButtonActionSimple m_FirstBtnAction;
  bool EnableSecondBtn = false;
  std::string SecondBtnText;
  Action SecondBtnAction;
  ButtonActionSimple m_SecondBtnAction;
  bool AdsIcon = false;
  Action OnComplete;  // once the message has typed out and the buttons are set

  PopupSetting() = default;
  PopupSetting(std::string message, std::string title, std::string firstBtnText, Action firstAction,
               bool enableSecondbtn, std::string secondBtnText, Action secondAction, bool adsIcon, Action onComplete);

  GLOSSMEND_DECLARE_RECORD_AS(PopupSetting, "Morvane.PopupSetting") {
    GLOSSMEND_MEMBERS(Title, Message, TextDuration, AutoClosePopup, AutoCloseDelay, EnableFirstBtn, FirstBtnText,
                      m_FirstBtnAction, EnableSecondBtn, SecondBtnText, m_SecondBtnAction, AdsIcon);
  }
};

struct ButtonAction {
  engine::Handle<engine::Button> button;
  bool Interactable = true;
  OnClickAction OnBtnClick = OnClickAction::None;
  PanelType Panel{};
  LoadSceneBy LoadScene = LoadSceneBy::None;
  std::string SceneName;
  int32_t SceneID = -1;
  bool ManuallyFadeLoading = false;
  URLs URL = URLs::None;
  PopupSetting popupSetting;
  engine::SceneEvent OnClickEvent;
  Action OnClickButton;  // set by code; runs on every click

  GLOSSMEND_DECLARE_RECORD_AS(ButtonAction, "Morvane.ButtonAction") {
    GLOSSMEND_MEMBERS(button, Interactable, OnBtnClick, Panel, LoadScene, SceneName, SceneID, ManuallyFadeLoading, URL,
                      popupSetting, OnClickEvent);
  }
};

}  // namespace Morvane
