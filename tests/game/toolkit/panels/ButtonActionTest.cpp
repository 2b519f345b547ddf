/*
 * Presses buttons and checks what the manager does with the record behind them. Wire puts one
 * record in the main-menu list and runs Init, Press runs the handler, and journal_ collects opened
 * links, extra actions and events in the order they happen. The link opener is replaced for the
 * length of a test, so links end up in the journal. Scene moves are judged by the name of the
 * active scene, both with the loading screen from StartInHome and without one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "engine/platform/Application.h"
#include "game/toolkit/save/SharedVariables.h"

namespace panelstest {
namespace {

using Morvane::LoadingManager::LoadingScript;
using ::testing::ElementsAre;

class ButtonActionTest : public PanelsTest {
 protected:
  void SetUp() override {
    Application::SetUrlOpener([this](const std::string& url) {
      journal_.push_back("link " + url);
      return true;
    });
  }
  void TearDown() override {
    // The opener captures this, so it has to come off before the fixture is destroyed; otherwise
    // Application would hold a dangling pointer into the next test.
    Application::SetUrlOpener({});
    PanelsTest::TearDown();
  }
  // One button wired to `action` through the manager's main-menu list.
  Button* Wire(UIManager* m, ButtonAction action) {
    Button* b = MakeButton("Btn");
    action.button = b;
    m->mainMenu.Buttons.AddButtons = {action};
    m->mainMenu.Buttons.Init(m);
    return b;
  }
  std::vector<std::string> journal_;
};

TEST_F(ButtonActionTest, InitWiresOnceLogsThePressAndAppliesInteractable) {
  UIManager* m = MakeManager();
  ButtonAction a;
  a.Interactable = false;
  a.OnClickButton = [this] { journal_.push_back("click"); };
  Button* b = Wire(m, a);
  EXPECT_FALSE(b->interactable);
  // Init runs three times in all on one record. The single "click" after one press shows that the
  // listener was added once, while Interactable is applied again on a later run.
  m->mainMenu.Buttons.Init(m);
  // The change goes to the record in the list, because a is a separate copy by now.
  m->mainMenu.Buttons.AddButtons[0].Interactable = true;
  m->mainMenu.Buttons.Init(m);
  EXPECT_TRUE(b->interactable);
  b->Press();
  EXPECT_THAT(journal_, ElementsAre("click"));
  EXPECT_TRUE(log().Contains("Btn Btn pressed"));
  EXPECT_EQ(m->mainMenu.Buttons.GetButton(0), b);
  // One record is held, so index 1 is past the end and gives null.
  EXPECT_EQ(m->mainMenu.Buttons.GetButton(1), nullptr);
}

TEST_F(ButtonActionTest, ImmediatePartRunsBeforeTheExtraActionAndTheDeferredPartAfterIt) {
  UIManager* m = MakeManager();
  Application::SetPlatform(RuntimePlatform::Android);
  ButtonAction link;
  link.OnBtnClick = OnClickAction::URL;
  link.URL = URLs::RateUs;
  link.OnClickButton = [this] { journal_.push_back("extra"); };
  Wire(m, link)->Press();
  EXPECT_THAT(journal_, ElementsAre("link " + SharedVariables::AndroidRateUsLink, "extra"));

  journal_.clear();
  ButtonAction show;
  show.OnBtnClick = OnClickAction::ShowPanel;
  show.Panel = PanelType::MMSetting;
  // Reads the panel's state from inside the extra action. "extra before" together with the panel
  // being shown after Press proves that it opens later in the same press, with no frame in
  // between.
  show.OnClickButton = [this] { journal_.push_back(Shown(PanelType::MMSetting) ? "extra after" : "extra before"); };
  Wire(m, show)->Press();
  EXPECT_THAT(journal_, ElementsAre("extra before"));
  EXPECT_TRUE(Shown(PanelType::MMSetting));

  journal_.clear();
  ButtonAction event;
  event.OnBtnClick = OnClickAction::AddClickEvent;
  event.OnClickEvent.AddListener([this] { journal_.push_back("event"); });
  event.OnClickButton = [this] { journal_.push_back("extra"); };
  Wire(m, event)->Press();
  EXPECT_THAT(journal_, ElementsAre("extra", "event"));
}

TEST_F(ButtonActionTest, TheButtonSoundComesLast) {
  AudioPlayer* player = MakeAudioPlayer();
  UIManager* m = MakeManager();
  Application::SetPlatform(RuntimePlatform::Android);
  ButtonAction a;
  a.OnBtnClick = OnClickAction::AddClickEvent;
  a.OnClickEvent.AddListener([&] { journal_.push_back("event, sounds " + std::to_string(ButtonSounds(player))); });
  a.OnClickButton = [&] { journal_.push_back("extra, sounds " + std::to_string(ButtonSounds(player))); };
  Wire(m, a)->Press();
  EXPECT_THAT(journal_, ElementsAre("extra, sounds 0", "event, sounds 0"));
  EXPECT_EQ(ButtonSounds(player), 1);

  journal_.clear();
  ButtonAction link;
  link.OnBtnClick = OnClickAction::URL;
  link.URL = URLs::PrivacyPolicy;
  // The count carries over from the first press: the 1 seen here is the old sound, and the new one
  // makes it 2 once the extra action is over.
  link.OnClickButton = [&] { journal_.push_back("extra, sounds " + std::to_string(ButtonSounds(player))); };
  Wire(m, link)->Press();
  EXPECT_THAT(journal_, ElementsAre("link " + SharedVariables::AndroidPrivacyPolicyLink, "extra, sounds 1"));
  EXPECT_EQ(ButtonSounds(player), 2);
}

TEST_F(ButtonActionTest, EachActionKindDoesItsOwnThing) {
  UIManager* m = MakeManager();
  // The steps below share one manager and build on each other: settings takes the place of this
  // main menu, and close then hides settings because it is the current panel.
  m->ShowPanel(PanelType::MainMenu);

  ButtonAction none;
  Wire(m, none)->Press();
  EXPECT_TRUE(journal_.empty());

  ButtonAction noLink;
  noLink.OnBtnClick = OnClickAction::URL;
  Wire(m, noLink)->Press();
  EXPECT_TRUE(journal_.empty());  // an unset link opens nothing

  ButtonAction settings;
  settings.OnBtnClick = OnClickAction::ShowPanel;
  settings.Panel = PanelType::MMSetting;
  Wire(m, settings)->Press();
  EXPECT_FALSE(Shown(PanelType::MainMenu));
  EXPECT_TRUE(Shown(PanelType::MMSetting));

  ButtonAction close;
  close.OnBtnClick = OnClickAction::HideCurrentPanel;
  Wire(m, close)->Press();
  EXPECT_FALSE(Shown(PanelType::MMSetting));

  ButtonAction popup;
  popup.OnBtnClick = OnClickAction::Popup;
  popup.popupSetting.Title = "Hello";
  Wire(m, popup)->Press();
  EXPECT_TRUE(Shown(PanelType::Popup));
  EXPECT_EQ(m->popup.Title->text(), "Hello");

  ButtonAction exit;
  exit.OnBtnClick = OnClickAction::ExitGame;
  // Checked before the press, so that the true afterwards is known to come from this button.
  EXPECT_FALSE(Application::quitRequested());
  Wire(m, exit)->Press();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ButtonActionTest, OnlyAbsoluteWebLinksOpen) {
  UIManager* m = MakeManager();
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  // The link is a static that other tests read too, so its value is kept here and put back before
  // the check.
  const std::string saved = SharedVariables::IOSMoreGamesLink;
  // None of these four is an http link, so their presses leave nothing in journal_; the http link
  // wired after the loop gives the single entry.
  for (const std::string link : {"file:///etc/passwd", "javascript:alert(1)", "//example.com", "market://x"}) {
    SharedVariables::IOSMoreGamesLink = link;
    ButtonAction a;
    a.OnBtnClick = OnClickAction::URL;
    a.URL = URLs::MoreGames;
    Wire(m, a)->Press();
  }
  SharedVariables::IOSMoreGamesLink = "http://example.com/games";
  ButtonAction a;
  a.OnBtnClick = OnClickAction::URL;
  a.URL = URLs::MoreGames;
  Wire(m, a)->Press();
  SharedVariables::IOSMoreGamesLink = saved;
  EXPECT_THAT(journal_, ElementsAre("link http://example.com/games"));
}

TEST_F(ButtonActionTest, SceneMovesGoThroughTheLoadingScreenFromTheActiveScene) {
  struct Case {
    LoadSceneBy by;
    std::string sceneName;
    int sceneId;
    const char* target;
  };
  LoadingRig rig = StartInHome();
  // Each round starts from Play, which has Home before it and Level_2 after it in the build list.
  // Restart ends where it began, so the scene name alone would not show a move; that is why
  // IsLoading is checked as well.
  for (const Case& c :
       {Case{LoadSceneBy::Restart, "", -1, "Play"}, Case{LoadSceneBy::LoadNextScene, "", -1, "Level_2"},
        Case{LoadSceneBy::loadPreviousScene, "", -1, "Home"}, Case{LoadSceneBy::MainMenu, "", -1, "Home"},
        Case{LoadSceneBy::Gameplay, "", -1, "Level_2"}, Case{LoadSceneBy::ByName, "Consent", -1, "Consent"},
        Case{LoadSceneBy::ByID, "", 3, "Level_2"}}) {
    SCOPED_TRACE(static_cast<int>(c.by));
    // Brings Play back after the round before has moved on. The manager is made after this so that
    // it lives in the new scene, while the same rig serves all rounds.
    LoadNow("Play");
    UIManager* m = MakeManager();
    ButtonAction a;
    a.OnBtnClick = OnClickAction::LoadScene;
    a.LoadScene = c.by;
    a.SceneName = c.sceneName;
    a.SceneID = c.sceneId;
    Wire(m, a)->Press();
    EXPECT_TRUE(rig.script->IsLoading());
    AdvanceSeconds(4);
    EXPECT_EQ(Active(), c.target);
    EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());
  }
}

TEST_F(ButtonActionTest, AManualFadeMoveLeavesTheLoadingScreenUp) {
  LoadingRig rig = StartInHome();
  UIManager* m = MakeManager();
  ButtonAction a;
  a.OnBtnClick = OnClickAction::LoadScene;
  // Gameplay depends on where it is pressed: from Home it leads to Play, and from Play, in the
  // table above, to Level_2.
  a.LoadScene = LoadSceneBy::Gameplay;
  a.ManuallyFadeLoading = true;
  Wire(m, a)->Press();
  AdvanceSeconds(4);
  EXPECT_EQ(Active(), "Play");
  // The move itself is complete; the flag just keeps the canvas from fading out by itself.
  EXPECT_TRUE(rig.canvas->sceneObject().activeSelf());
}

TEST_F(ButtonActionTest, ASimpleRecordTakesItsIdAsASceneNameAndNeverFadesManually) {
  LoadingRig rig = StartInHome();
  UIManager* m = MakeManager();
  ButtonActionSimple s;
  s.OnBtnClick = OnClickAction::LoadScene;
  s.LoadScene = LoadSceneBy::ByID;
  // SceneID is text here, whereas ButtonAction holds a number, so ByID works with a scene name in
  // this record.
  s.SceneID = "Level_2";
  m->OnButtonClicked(s);
  AdvanceSeconds(4);
  EXPECT_EQ(Active(), "Level_2");
  EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());
}

TEST_F(ButtonActionTest, WithoutALoadingScreenButtonMovesLoadDirectly) {
  LoadNow("Home");
  UIManager* m = MakeManager();
  ButtonAction a;
  a.OnBtnClick = OnClickAction::LoadScene;
  a.LoadScene = LoadSceneBy::ByName;
  a.SceneName = "Level_2";
  Wire(m, a)->Press();
  // Without a loading screen one frame is enough, against the 4 s of the tests above.
  Step();
  EXPECT_EQ(Active(), "Level_2");

  // The active scene has changed, so the second half makes a manager in the new one.
  m = MakeManager();
  a.SceneName = "Level_7";
  Wire(m, a)->Press();
  EXPECT_TRUE(log().Contains("UIManagerBase: the scene \"Level_7\" is not in the build list; nothing is loaded"));
  Step();
  EXPECT_EQ(Active(), "Level_2");
}

}  // namespace
}  // namespace panelstest
