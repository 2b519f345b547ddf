#pragma once
// The per-scene panel manager: shows and hides the scene's typed panels (through their panel
// animation when they carry one), remembers the current panel, dispatches button clicks, runs
// the generic and hint popups, binds the coin balance at start and moves between scenes
// relative to the active scene's build index, through the loading screen when there is one.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/panels/AddListeners.h"
#include "game/toolkit/panels/ButtonAction.h"
#include "game/toolkit/panels/PanelTypes.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace Morvane {

class UIManagerBase : public engine::Component {
  GLOSSMEND_DECLARE_AS(UIManagerBase, "Morvane.UIManagerBase") {
    GLOSSMEND_MEMBERS(currentPanel, PanelsList, AddPanels, mainMenu, gameplay, levelComplete, levelFail, gamePause,
                      popup, hintPopup, quit, rewardADPanel, CoinsText, OldPanel);
    type.Method<engine::SceneObject*(PanelType)>("ShowPanel", &UIManagerBase::ShowPanel);
    GLOSSMEND_MEMBERS(HideCurrentPanel, Restart, GotoHome, GoToGamePlay);
  }

 public:
  engine::Handle<engine::SceneObject> currentPanel;
  std::vector<PanelSettings> PanelsList;  // searched first row to last
  PanelSelection AddPanels = PanelSelection::None;
  MainMenu mainMenu;
  Gameplay gameplay;
  LevelComplete levelComplete;
  LevelFail levelFail;
  GamePause gamePause;
  Popup popup;
  HintPopup hintPopup;
  Quit quit;
  RewardADPanel rewardADPanel;
  engine::Handle<engine::Text> CoinsText;  // optional
  engine::Handle<engine::SceneObject> OldPanel;

  // Runs OnStart as a routine.
  void Start() override;
  // The start routine: frame rate, coin balance, the selected panels' buttons, all in its first
  // step; it then takes one more frame. A subclass may run it nested (co_await
  // UIManagerBase::OnStart()) and go on after it.
  virtual engine::Routine OnStart();
  virtual void MainMenuSetting();
  virtual void GameplaySetting();
  virtual void LevelCompleteSetting();

  // The first row of that type, or an empty row.
  PanelSettings GetPanel(PanelType panelType) const;
  engine::SceneObject* ShowPanel(PanelType panelType);
  engine::SceneObject* ShowPanel(PanelType panelType, bool disableOldPanel);
  engine::SceneObject* ShowPanel(PanelType panelType, Action OnComplete);
  void HidePanel(PanelType panelType, Action OnHide);
  void HideCurrentPanel();
  void AssignPanelSetting(PanelType panelType, Action OnComplete);

  // Scene moves; `fadeLoadingScreen` true leaves the loading screen up until the caller fades it.
  void Restart(bool fadeLoadingScreen);
  void GotoHome(bool fadeLoadingScreen);
  void GoToGamePlay(bool fadeLoadingScreen);

  // The link for the running platform; they open nothing themselves.
  std::string OpenMoreGames() const;
  std::string OpenRateUs() const;
  std::string OpenPrivacyPolicy() const;

  void OnButtonClicked(const ButtonAction& onButton);
  void OnButtonClicked(const ButtonActionSimple& onButton);
  // Opens the generic popup over the current panel; returns at once.
  void ShowPopup(const PopupSetting& popupSetting);
  // Shows the hint panel for `autoCloseDelay` game seconds; returns at once.
  void ShowHintPopup(std::shared_ptr<engine::Sprite> hintSprite, float autoCloseDelay, const std::string& title);

  // How scene moves are carried out. The loading screen hands its own in (screens/ builds on
  // panels/, not the other way round); without one a move loads the scene directly.
  struct SceneMoves {
    void (*byIndex)(int buildIndex, bool manuallyFade) = nullptr;
    void (*byName)(const std::string& sceneName, bool manuallyFade) = nullptr;
  };
  static void HandSceneMoves(SceneMoves moves);

 protected:
  // Scene moves by build index or by name: refused with an error line, before anything else
  // happens, when the scene is not in the build list.
  void MoveToScene(int buildIndex, bool manuallyFade);
  void MoveToScene(const std::string& sceneName, bool manuallyFade);

 private:
  engine::SceneObject* Show_Panel(PanelType panelType, bool disableOldPanel, Action OnShow, Action OnHide);
  void OpenLink(URLs url) const;
  void PlayButtonSound() const;
  // The deferred parts that both button records share (quit, a panel, the scene-bound event,
  // closing the current panel); empty for the others. `event` must outlive the returned action.
  Action SharedDeferredPart(OnClickAction action, PanelType panel, const engine::SceneEvent& event);
  // The rest of a click, after its immediate part: the code-supplied extra action, the deferred
  // part, then the button sound.
  void FinishClick(const Action& extra, const Action& deferred) const;
  void RunSceneMove(LoadSceneBy by, const std::string& sceneName, int sceneIndex, const std::string& sceneId,
                    bool byIdIsName, bool manuallyFade);
  engine::Routine PopupSequence(PopupSetting setting);
  void OnPopupTyped(const PopupSetting& setting);
  engine::Routine AutoClosePopup(double seconds);
  engine::Routine HintSequence(std::shared_ptr<engine::Sprite> hintSprite, float autoCloseDelay, std::string title);
};

// Showing and hiding one panel object: through its panel animation when it has one, else by
// (de)activating it; the action runs when the animation's tween ends, or at once.
void ShowPanelObject(engine::SceneObject* panel, const Action& action);
void HidePanelObject(engine::SceneObject* panel, const Action& action);

}  // namespace Morvane
