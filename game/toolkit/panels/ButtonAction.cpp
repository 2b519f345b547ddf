#include "game/toolkit/panels/ButtonAction.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/toolkit/panels/AddListeners.h"
#include "game/toolkit/panels/PanelTypes.h"

namespace Morvane {

PopupSetting::PopupSetting(std::string message, std::string title, std::string firstBtnText, Action firstAction,
                           bool enableSecondbtn, std::string secondBtnText, Action secondAction, bool adsIcon,
                           Action onComplete) {
  Title = std::move(title);
  Message = std::move(message);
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
               {{"None", URLs::None}, {"MoreGames", URLs::MoreGames}, {"RateUs", URLs::RateUs},
                {"PrivacyPolicy", URLs::PrivacyPolicy}});

GLOSSMEND_ENUM(LoadSceneBy, "Morvane.LoadSceneBy",
               {{"None", LoadSceneBy::None},
                {"Restart", LoadSceneBy::Restart},
                {"LoadNextScene", LoadSceneBy::LoadNextScene},
                {"loadPreviousScene", LoadSceneBy::loadPreviousScene},
                {"MainMenu", LoadSceneBy::MainMenu},
                {"Gameplay", LoadSceneBy::Gameplay},
                {"ByName", LoadSceneBy::ByName},
                {"ByID", LoadSceneBy::ByID}});

GLOSSMEND_RECORD(ButtonActionSimple, "Morvane.ButtonActionSimple") {
  type.Field("OnBtnClick", &ButtonActionSimple::OnBtnClick)
      .Field("Panel", &ButtonActionSimple::Panel)
      .Field("LoadScene", &ButtonActionSimple::LoadScene)
      .Field("SceneName", &ButtonActionSimple::SceneName)
      .Field("SceneID", &ButtonActionSimple::SceneID)
      .Field("URL", &ButtonActionSimple::URL)
      .Field("OnClickEvent", &ButtonActionSimple::OnClickEvent);
}

GLOSSMEND_RECORD(PopupSetting, "Morvane.PopupSetting") {
  type.Field("Title", &PopupSetting::Title)
      .Field("Message", &PopupSetting::Message)
      .Field("TextDuration", &PopupSetting::TextDuration)
      .Field("AutoClosePopup", &PopupSetting::AutoClosePopup)
      .Field("AutoCloseDelay", &PopupSetting::AutoCloseDelay)
      .Field("EnableFirstBtn", &PopupSetting::EnableFirstBtn)
      .Field("FirstBtnText", &PopupSetting::FirstBtnText)
      .Field("m_FirstBtnAction", &PopupSetting::m_FirstBtnAction)
      .Field("EnableSecondBtn", &PopupSetting::EnableSecondBtn)
      .Field("SecondBtnText", &PopupSetting::SecondBtnText)
      .Field("m_SecondBtnAction", &PopupSetting::m_SecondBtnAction)
      .Field("AdsIcon", &PopupSetting::AdsIcon);
}

GLOSSMEND_RECORD(ButtonAction, "Morvane.ButtonAction") {
  type.Field("button", &ButtonAction::button)
      .Field("Interactable", &ButtonAction::Interactable)
      .Field("OnBtnClick", &ButtonAction::OnBtnClick)
      .Field("Panel", &ButtonAction::Panel)
      .Field("LoadScene", &ButtonAction::LoadScene)
      .Field("SceneName", &ButtonAction::SceneName)
      .Field("SceneID", &ButtonAction::SceneID)
      .Field("ManuallyFadeLoading", &ButtonAction::ManuallyFadeLoading)
      .Field("URL", &ButtonAction::URL)
      .Field("popupSetting", &ButtonAction::popupSetting)
      .Field("OnClickEvent", &ButtonAction::OnClickEvent);
}

}  // namespace Morvane

GLOSSMEND_DEFINE(AddListeners);
