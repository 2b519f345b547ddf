/*
 * Drives the panel manager through a small scene supplied by the fixture and checks which panels
 * are up, which one it calls current, and what it logs. A show or hide call acts at once on a
 * plain panel but runs over time on one with a fade, so tests read state directly in the first
 * case and advance the clock in the second. Start-up work such as wiring buttons and binding the
 * coin text happens in a later frame, so setup is filled in between MakeManager and Step. The last
 * group checks scene moves, with and without the loading screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/toolkit/animation/DoFadeCanvas.h"
#include "game/toolkit/panels/AssignPanelSetting.h"
#include "game/toolkit/save/ObservableObject.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

namespace panelstest {
namespace {

using Morvane::LoadingManager::LoadingScript;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

class UIManagerBaseTest : public PanelsTest {};

TEST_F(UIManagerBaseTest, ShowingAPanelHidesTheVisibleOnesAndMakesItCurrent) {
  UIManager* m = MakeManager();
  Step();
  EXPECT_EQ(m->ShowPanel(PanelType::MainMenu), Panel(PanelType::MainMenu));
  EXPECT_TRUE(log().Contains("<color=yellow>Panel: MainMenu</color> is Showing"));
  // Passing false keeps the panels that are already up, so MainMenu stays visible and just moves
  // from currentPanel to OldPanel.
  m->ShowPanel(PanelType::MMSetting, false);
  EXPECT_TRUE(Shown(PanelType::MainMenu));
  EXPECT_TRUE(Shown(PanelType::MMSetting));
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::MMSetting));
  EXPECT_EQ(m->OldPanel.Get(), Panel(PanelType::MainMenu));

  log().Clear();
  int shown = 0;
  // Two panels are up here, and the default call must hide both, not just the current one. The log
  // was cleared first, so the exact list below also fixes the order: the old panels go in row
  // order before the new one shows.
  m->ShowPanel(PanelType::Gameplay, [&] { ++shown; });
  EXPECT_FALSE(Shown(PanelType::MainMenu));
  EXPECT_FALSE(Shown(PanelType::MMSetting));
  EXPECT_TRUE(Shown(PanelType::Gameplay));
  EXPECT_EQ(shown, 1);
  EXPECT_THAT(log().Messages(), ::testing::ElementsAre("<color=yellow> Panel: MainMenu</color> is hiding",
                                                       "<color=yellow> Panel: MMSetting</color> is hiding",
                                                       "<color=yellow>Panel: Gameplay</color> is Showing"));
}

TEST_F(UIManagerBaseTest, ATypeWithoutARowShowsNothingAndClearsTheCurrentPanel) {
  UIManager* m = MakeManager();
  m->ShowPanel(PanelType::MainMenu);
  int shown = 0;
  // A type with no row still runs the whole call: the visible panel is hidden, the callback fires
  // once and the log names None. The caller gets null, and currentPanel is emptied rather than
  // left on the hidden MainMenu.
  EXPECT_EQ(m->ShowPanel(PanelType::RewardPanel, [&] { ++shown; }), nullptr);
  EXPECT_TRUE(log().Contains("<color=yellow>Panel: None</color> is Showing"));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(Shown(PanelType::MainMenu));
  EXPECT_FALSE(m->currentPanel);
  EXPECT_EQ(m->GetPanel(PanelType::RewardPanel).panelType, PanelType::None);
}

TEST_F(UIManagerBaseTest, HidePanelHidesEveryRowOfTheTypeAndRepicksTheCurrentOne) {
  UIManager* m = MakeManager();
  SceneObject* second = CreateObject("SecondMenu", nullptr, false);
  m->PanelsList.push_back({PanelType::MainMenu, second});
  m->ShowPanel(PanelType::MainMenu);
  // Switched on by hand so that both MainMenu rows are up before the hide.
  second->SetActive(true);
  log().Clear();
  int hides = 0;
  m->HidePanel(PanelType::MainMenu, [&] { ++hides; });
  // The callback runs once per matching row, so two rows give 2. A caller that expects a single
  // call must allow for duplicate rows.
  EXPECT_EQ(hides, 2);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_THAT(log().Messages(),
              ::testing::ElementsAre("Setting ON Panel: MainMenuPanel", "Setting ON Panel: SecondMenu"));
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::MainMenu));  // no other panel is up: kept

  m->ShowPanel(PanelType::MMSetting, false);
  m->ShowPanel(PanelType::LevelFail, false);
  // MMSetting and LevelFail are both up, since each was shown with false. Hiding LevelFail leaves
  // MMSetting as the visible panel, so it becomes current. The empty callback shows that the
  // argument may hold no function.
  m->HidePanel(PanelType::LevelFail, {});
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::MMSetting));
}

TEST_F(UIManagerBaseTest, HideCurrentPanelRestoresThePanelBelowOnlyForTheGenericPopup) {
  UIManager* m = MakeManager();
  // Nothing has been shown yet, so currentPanel is empty and the call must end in a logged error
  // instead of reaching through an empty handle.
  m->HideCurrentPanel();
  EXPECT_THAT(log().Messages(LogLevel::Error), ::testing::ElementsAre("There is no panel"));

  m->ShowPanel(PanelType::MainMenu);
  m->ShowPanel(PanelType::MMSetting, false);
  // For an ordinary panel the hide does not touch the bookkeeping: currentPanel goes on pointing
  // at the inactive MMSetting, although MainMenu is still visible below it.
  m->HideCurrentPanel();
  EXPECT_FALSE(Shown(PanelType::MMSetting));
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::MMSetting));  // still the hidden one

  m->ShowPanel(PanelType::MainMenu);
  Panel(PanelType::Popup)->SetName("genericPOPUP panel");  // any letter case
  m->ShowPanel(PanelType::Popup, false);
  // The popup was shown with false, so MainMenu stayed up beneath it. Closing the popup therefore
  // has only to hand currentPanel back to MainMenu.
  m->HideCurrentPanel();
  EXPECT_FALSE(Shown(PanelType::Popup));
  EXPECT_TRUE(Shown(PanelType::MainMenu));
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::MainMenu));
}

TEST_F(UIManagerBaseTest, ThePopupShownTwiceIsNotItsOwnPanelBelow) {
  UIManager* m = MakeManager();
  m->ShowPanel(PanelType::Gameplay);
  m->ShowPanel(PanelType::Popup, false);
  // Without a guard this repeat would copy the popup from currentPanel into OldPanel, and closing
  // it would then make the hidden popup current again. OldPanel has to stay on Gameplay.
  m->ShowPanel(PanelType::Popup, false);
  EXPECT_EQ(m->OldPanel.Get(), Panel(PanelType::Gameplay));
  m->HideCurrentPanel();
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::Gameplay));
}

TEST_F(UIManagerBaseTest, StartSetsTheFrameRateBindsTheCoinsAndWiresTheChosenPanels) {
  // Set to a value other than 60 so that the later check proves the manager's start changed it.
  Application::SetTargetFrameRate(-1);
  UIManager* m = MakeManager();
  auto* coins = CreateObject("Coins")->AddComponent<Text>();
  m->CoinsText = coins;
  std::vector<std::string> wired;
  Button* menuButton = MakeButton("Play");
  Button* gameButton = MakeButton("Pause");
  Button* failButton = MakeButton("Retry");
  auto entry = [&](Button* b) {
    ButtonAction a;
    a.button = b;
    // The name is copied into the callback, while the wired list is captured by reference and so
    // has to outlive the presses below.
    a.OnClickButton = [&wired, name = b->GetName()] { wired.push_back(name); };
    return a;
  };
  m->mainMenu.Buttons.AddButtons = {entry(menuButton)};
  m->gameplay.Buttons.AddButtons = {entry(gameButton)};
  m->levelFail.Buttons.AddButtons = {entry(failButton)};
  // The selection is a set of flags that can be combined with |. The flags and the button lists
  // must be in place before Step, because that is when start reads them.
  m->AddPanels = PanelSelection::MainMenu | PanelSelection::Gameplay | PanelSelection::LevelFail;
  Step();
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(coins->text(), "10");
  ASSERT_TRUE(Morvane::SaveManager::SaveManager::Currency);
  // Currency is a static shared with the save code. One SetValue has to reach both listeners'
  // results: the label turns to 25 and the saved Coins entry becomes 25.
  Morvane::SaveManager::SaveManager::Currency->SetValue(25);
  EXPECT_EQ(coins->text(), "25");
  EXPECT_EQ(Prefs::GetInt(SharedVariables::Coins, 0), 25);
  EXPECT_TRUE(log().Contains("Updating texting value: 25"));  // the balance logs

  menuButton->Press();
  gameButton->Press();
  failButton->Press();  // LevelFail's bit is not acted on
  EXPECT_THAT(wired, ::testing::ElementsAre("Play", "Pause"));
  EXPECT_TRUE(log().Contains("Btn Play pressed"));
}

TEST_F(UIManagerBaseTest, AManagerWithoutCoinTextLeavesTheBalanceAlone) {
  // A marker object is put in the static. Comparing pointers afterwards shows that start did not
  // replace the balance when CoinsText is unset, which a comparison of values could miss.
  auto before = std::make_shared<ObservableObject<int>>();
  Morvane::SaveManager::SaveManager::Currency = before;
  MakeManager();
  Step(2);
  EXPECT_EQ(Morvane::SaveManager::SaveManager::Currency, before);
}

// A subclass's start goes on one frame after the base routine, with everything set up.
class LevelManager : public UIManagerBase {
 public:
  Routine OnStart() override {
    // An override has to await the base routine itself; without this line the frame rate, coin
    // binding and button wiring of the base start would not run for the subclass.
    co_await UIManagerBase::OnStart();
    frameAfterBase = Time::frameCount();
    rateWhenContinued = Application::targetFrameRate();
  }
  // A frame count is not negative, so -1 marks that the code after the await has not run yet.
  int64_t frameAfterBase = -1;
  int rateWhenContinued = 0;
};

TEST_F(UIManagerBaseTest, ASubclassStartContinuesOneFrameAfterTheBase) {
  auto* m = Create<LevelManager>("Level");
  Step();
  const int64_t started = Time::frameCount();
  // The first Step runs the base part, yet the subclass is still suspended. If that frame is
  // number 5, its remaining code runs in frame 6, so subclass setup must not be expected in the
  // same frame as the base setup.
  EXPECT_EQ(m->frameAfterBase, -1);
  Step();
  EXPECT_EQ(m->frameAfterBase, started + 1);
  EXPECT_EQ(m->rateWhenContinued, 60);
}

TEST_F(UIManagerBaseTest, LinksFollowThePlatform) {
  UIManager* m = MakeManager();
  Application::SetPlatform(RuntimePlatform::Android);
  // The link is chosen at call time from the current platform and returned, so one manager gives
  // the Android links here and the iOS ones after the switch below.
  EXPECT_EQ(m->OpenMoreGames(), SharedVariables::AndroidMoreGamesLink);
  EXPECT_EQ(m->OpenRateUs(), SharedVariables::AndroidRateUsLink);
  EXPECT_EQ(m->OpenPrivacyPolicy(), SharedVariables::AndroidPrivacyPolicyLink);
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(m->OpenMoreGames(), SharedVariables::IOSMoreGamesLink);
  EXPECT_EQ(m->OpenRateUs(), SharedVariables::IOSRateUsLink);
  EXPECT_EQ(m->OpenPrivacyPolicy(), SharedVariables::IOSPrivacyPolicyLink);
}

TEST_F(UIManagerBaseTest, ASecondPlainManagerRemovesItselfAndDisablingClearsTheInstance) {
  UIManager* first = MakeManager();
  EXPECT_EQ(UIManager::Instance.Get(), first);
  UIManager* second = MakeManager("Manager2");
  // The second manager's object is destroyed during Step, so a raw pointer to it would dangle. The
  // handle turns false instead and can be tested afterwards.
  Handle<SceneObject> copy(&second->sceneObject());
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(UIManager::Instance.Get(), first);
  // Disabling is enough to empty Instance, without destroying the object, so code that uses
  // Instance has to allow for it being empty.
  first->SetEnabled(false);
  EXPECT_FALSE(UIManager::Instance);
}

TEST_F(UIManagerBaseTest, AnAssignComponentWiresItsPanelOnceAManagerExists) {
  int clicks = 0;
  Button* pause = MakeButton("Pause");
  auto* assign = CreateObject("PausePanel", nullptr, false)->AddComponent<AssignPanelSetting>();
  assign->panelType = PanelType::GamePause;
  assign->sceneObject().SetActive(true);
  // Three frames pass with no manager, so the component must keep waiting instead of giving up
  // after its first try.
  Step(3);
  UIManager* m = MakeManager();
  ButtonAction a;
  a.button = pause;
  a.OnClickButton = [&] { ++clicks; };
  // Filled in after the manager exists but before the next frame, which is when the waiting
  // component finds the manager and wires the list.
  m->gamePause.Buttons.AddButtons = {a};
  Step();
  pause->Press();
  EXPECT_EQ(clicks, 1);
  // Enabled again: wired again, still one listener.
  assign->sceneObject().SetActive(false);
  assign->sceneObject().SetActive(true);
  pause->Press();
  // A second listener left over from the first wiring would bring this to 3.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(pause->onClick.ListenerCount(), 1u);
}

// A panel with a canvas-group fade of 0.3 s each way.
TEST_F(UIManagerBaseTest, AnimatedPanelsShowAndHideThroughTheirTweens) {
  UIManager* m = MakeManager();
  for (PanelType t : {PanelType::MainMenu, PanelType::Gameplay}) {
    Panel(t)->AddComponent<CanvasGroup>();
    Panel(t)->AddComponent<DoFadeCanvas>();
  }
  auto alpha = [&](PanelType t) { return Panel(t)->GetComponent<CanvasGroup>()->alpha; };
  int shown = 0;
  m->ShowPanel(PanelType::MainMenu, [&] { ++shown; });
  EXPECT_TRUE(Shown(PanelType::MainMenu));
  // Half of the 0.3 s fade, so alpha must lie strictly between 0 and 1 and the callback must still
  // be waiting. The next 0.2 s brings the total to 0.35 s, past the end.
  AdvanceSeconds(0.15);
  EXPECT_GT(alpha(PanelType::MainMenu), 0.0f);
  EXPECT_LT(alpha(PanelType::MainMenu), 1.0f);
  EXPECT_EQ(shown, 0);
  AdvanceSeconds(0.2);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(alpha(PanelType::MainMenu), 1.0f);

  int hidden = 0;
  m->ShowPanel(PanelType::Gameplay);
  // The hide arrives while Gameplay's own show has just begun, and it must win: after 0.35 s
  // Gameplay is down and its callback has run once. MainMenu fades out over the same time because
  // of the show above.
  m->HidePanel(PanelType::Gameplay, [&] { ++hidden; });
  AdvanceSeconds(0.15);
  EXPECT_TRUE(Shown(PanelType::MainMenu));  // still fading out
  EXPECT_EQ(hidden, 0);
  AdvanceSeconds(0.2);
  EXPECT_FALSE(Shown(PanelType::MainMenu));
  EXPECT_FALSE(Shown(PanelType::Gameplay));
  EXPECT_EQ(hidden, 1);

  // Shown again over itself: hidden and shown again, and it ends up.
  m->ShowPanel(PanelType::MainMenu);
  AdvanceSeconds(0.4);
  m->ShowPanel(PanelType::MainMenu);
  // Longer than one 0.3 s fade, so a completion left over from the hide half would have switched
  // the panel off by now.
  AdvanceSeconds(0.4);
  EXPECT_TRUE(Shown(PanelType::MainMenu));
  EXPECT_FLOAT_EQ(alpha(PanelType::MainMenu), 1.0f);

  // Closing the current panel goes through its animation too.
  m->HideCurrentPanel();
  // The object has to stay active while it fades, because deactivating it at once would cut the
  // animation off.
  EXPECT_TRUE(Shown(PanelType::MainMenu));
  AdvanceSeconds(0.35);
  EXPECT_FALSE(Shown(PanelType::MainMenu));
}

// ---- scene moves -----------------------------------------------------------------------------

class SceneMoveTest : public UIManagerBaseTest {};

// The build order that these tests rely on is Consent 0, Home 1, Play 2, Level_2 3. From Play,
// restart stays at 2, home is 2 - 1 = 1 and gameplay is 2 + 1 = 3.
TEST_F(SceneMoveTest, MovesAreRelativeToTheActiveBuildIndexThroughTheLoadingScreen) {
  struct Case {
    const char* name;
    std::function<void(UIManagerBase*)> move;
    const char* target;
  };
  const std::vector<Case> cases = {
      {"restart", [](UIManagerBase* m) { m->Restart(false); }, "Play"},
      {"home", [](UIManagerBase* m) { m->GotoHome(false); }, "Home"},
      {"gameplay", [](UIManagerBase* m) { m->GoToGamePlay(false); }, "Level_2"},
  };
  StartInHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case has moved to another scene, and the target is counted from the active one,
    // so each case has to start from Play again.
    LoadNow("Play");
    UIManager* m = MakeManager();
    c.move(m);
    // The move returns with the load still under way; the active scene is checked after 4 s, once
    // the loading screen has had time to finish.
    ASSERT_TRUE(LoadingScript::Instance->IsLoading());
    AdvanceSeconds(4);
    EXPECT_EQ(Active(), c.target);
  }
}

TEST_F(SceneMoveTest, WithoutALoadingScreenTheMoveIsADirectLoad) {
  LoadNow("Home");
  UIManager* m = MakeManager();
  // StartInHome was not called, so there is no loading script to go through. Home is index 1, the
  // target is 2, and a single frame completes the load.
  m->GoToGamePlay(false);
  Step();
  EXPECT_EQ(Active(), "Play");
}

TEST_F(SceneMoveTest, AMoveOutOfTheBuildIsRefusedBeforeAnythingHappens) {
  LoadingRig rig = StartInHome();
  LoadNow("Consent");  // build index 0: there is no home before it
  UIManager* m = MakeManager();
  m->GotoHome(false);
  EXPECT_TRUE(log().Contains("LoadingScript: no scene has build index -1 in the build list; nothing is loaded"));
  // The index is checked before the loading screen opens. Otherwise the player would be left on a
  // loading canvas with no scene to end it.
  EXPECT_FALSE(rig.script->IsLoading());
  EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());

  LoadNow("Level_2");  // the last scene: no gameplay after it
  m = MakeManager();
  m->GoToGamePlay(true);
  EXPECT_TRUE(log().Contains("LoadingScript: no scene has build index 4 in the build list; nothing is loaded"));
  AdvanceSeconds(3);
  EXPECT_EQ(Active(), "Level_2");

  // Destroyed immediately so that the next call already finds no loading script. The manager then
  // has to make the range check itself, which is why the message starts with its own name.
  SceneObject::DestroyImmediate(&rig.script->sceneObject());
  m->GoToGamePlay(false);
  EXPECT_TRUE(log().Contains("UIManagerBase: no scene has build index 4 in the build list; nothing is loaded"));
  Step();
  EXPECT_EQ(Active(), "Level_2");
  // Zero failed loads shows that the refused indices were not passed on to the scene manager.
  EXPECT_EQ(engine().sceneManager().FailedLoadCount(), 0);
}

}  // namespace
}  // namespace panelstest
