/*
 * Gives the panel tests a UIManager that is filled in by code instead of by a scene file.
 * MakeManager builds it inactive, lists the panels, wires both popups and then switches it on,
 * while panels_ keeps the object for each listed type so that Panel and Shown can find it. Tests
 * that need an animation add it to a panel between MakeManager and the first Step.
 */
#pragma once
// A scene's panel manager with four plain panels (no animation), the generic popup and the hint
// popup, over the build list of the screens tests.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/toolkit/panels/UIManager.h"
#include "game/toolkit/screens/ScreensFixture.h"

namespace panelstest {

using namespace engine;
using namespace Morvane;

class PanelsTest : public screenstest::ScreensTest {
 protected:
  // Panels start hidden; the manager starts in the next Step.
  UIManager* MakeManager(const std::string& name = "Manager") {
    SceneObject* root = CreateObject(name, nullptr, false);
    auto* m = root->AddComponent<UIManager>();
    for (auto [type, panelName] :
         {std::pair{PanelType::MainMenu, "MainMenuPanel"}, std::pair{PanelType::Gameplay, "GameplayPanel"},
          std::pair{PanelType::MMSetting, "SettingsPanel"}, std::pair{PanelType::LevelFail, "FailPanel"}}) {
      // The panels are roots of their own, not children of the manager, so switching the manager
      // off leaves them as they are.
      SceneObject* p = CreateObject(panelName, nullptr, false);
      m->PanelsList.push_back({type, p});
      // Another MakeManager call overwrites these entries, so Panel and Shown then refer to the
      // newest manager's panels.
      panels_[type] = p;
    }
    SceneObject* popup = CreateObject("GenericPopup", nullptr, false);
    m->PanelsList.push_back({PanelType::Popup, popup});
    panels_[PanelType::Popup] = popup;
    m->popup.Title = CreateObject("Title", &popup->transform())->AddComponent<Text>();
    m->popup.Message = CreateObject("Message", &popup->transform())->AddComponent<Text>();
    m->popup.FirstBtn = MakeButton("First", &popup->transform());
    m->popup.SecondBtn = MakeButton("Second", &popup->transform());

    SceneObject* hint = CreateObject("HintPanel", nullptr, false);
    m->PanelsList.push_back({PanelType::HintPopup, hint});
    panels_[PanelType::HintPopup] = hint;
    m->hintPopup.Title = CreateObject("HintTitle", &hint->transform())->AddComponent<Text>();
    m->hintPopup.HintImage = CreateObject("HintImage", &hint->transform())->AddComponent<Image>();
    root->SetActive(true);
    return m;
  }
  // A button whose first child carries its label.
  Button* MakeButton(const std::string& name, Transform* parent = nullptr) {
    SceneObject* o = CreateObject(name, parent);
    auto* b = o->AddComponent<Button>();
    CreateObject(name + "Label", &o->transform())->AddComponent<Text>();
    return b;
  }
  static std::string Label(Button* b) {
    return b->transform().GetChild(0)->GetSceneObject().GetComponent<Text>()->text();
  }
  // at() throws for a type that MakeManager did not list, instead of adding a null entry as
  // operator[] would.
  SceneObject* Panel(PanelType t) { return panels_.at(t); }
  bool Shown(PanelType t) { return Panel(t)->activeSelf(); }

  std::map<PanelType, SceneObject*> panels_;
};

}  // namespace panelstest
