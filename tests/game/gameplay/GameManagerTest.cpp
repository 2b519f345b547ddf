// The level manager's shared state and bound actions, and the level's sound table.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BgSoundController.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

using namespace engine;

namespace {

// Exercises the level's shared managers directly on the fixture's scene, without pointer input.
// The fixture has already created one GameManager, one CarManager and a SoundController with eight
// one-second sounds, so each test starts from a live level. Calls on the car manager and sound
// controller are checked through the state they share with the game manager, such as itemnumber
// and the static isMute. Results that depend on start routines, tweens or deferred removal are
// read only after frames have been stepped.
class GameManagerTest : public gameplay::test::LevelTest {};

// The counters are static; a level restarted mid-task must start them from zero.
TEST_F(GameManagerTest, ANewLevelsManagerSetsTheCountersBackAndACopyRemovesItself) {
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(GameManager::instance.Get(), game);
  GameManager::Dentcounter = 3;
  GameManager::Dentsremovecounter = 5;
  // The live manager has to go first; otherwise the next one would count as a copy and remove
  // itself.
  SceneObject::DestroyImmediate(&game->sceneObject());
  GameManager* next = Create<GameManager>("GameManager");
  EXPECT_EQ(GameManager::Dentcounter, 0);
  EXPECT_EQ(GameManager::Dentsremovecounter, 0);

  // A nonzero value, so that a reset by the copy would show.
  GameManager::Dentcounter = 2;
  GameManager* copy = Create<GameManager>("Copy");
  Step();
  EXPECT_EQ(GameManager::instance.Get(), next);
  EXPECT_EQ(SceneObject::Find("Copy"), nullptr);
  EXPECT_EQ(GameManager::Dentcounter, 2) << "a copy leaves the live level's counters alone";
  (void)copy;
}

TEST_F(GameManagerTest, AfterThePanelManagersStartTheLevelGoesIntoTheLabel) {
  SceneObject::DestroyImmediate(&game->sceneObject());
  Morvane::SaveManager::SaveManager::Prefs::SetInt(SharedVariables::CurrentLevelNo, 3);
  auto* label = Create<Text>("Label");
  // Created inactive so that the label is assigned before activation runs the manager's start-up
  // code.
  GameManager* gm = CreateInactive<GameManager>("GameManager");
  gm->Leveltext = label;
  gm->sceneObject().SetActive(true);
  Step();
  EXPECT_EQ(label->text(), "") << "the panel manager's start routine is not over yet";
  Step();
  EXPECT_EQ(label->text(), "Level : 3");
}

TEST_F(GameManagerTest, FillBarIsShownWhileFillingAndHiddenNearlyFull) {
  SceneObject* holder = CreateObject("FillHolder");
  SceneObject* barObj = CreateObject("Fill", &holder->transform());
  auto* fill = barObj->AddComponent<Image>();
  fill->type = Image::Type::Filled;
  game->FillBar = fill;
  struct Case {
    float amount;
    float fill;
    bool shown;
  };
  // Hidden and at 0.2 beforehand, so the first case can show that an amount of 1.0 changes neither
  // the fill nor the holder.
  holder->SetActive(false);
  fill->SetFillAmount(0.2f);
  // The cases share one bar and their order matters: 0.97 still shows it, 0.98 hides it, 0.3
  // brings it back, and 1.5 then leaves both the 0.3 fill and the visible holder as they were.
  for (Case c : {Case{1.0f, 0.2f, false}, Case{0.5f, 0.5f, true}, Case{0.97f, 0.97f, true}, Case{0.98f, 0.98f, false},
                 Case{0.3f, 0.3f, true}, Case{1.5f, 0.3f, true}}) {
    SCOPED_TRACE(c.amount);
    game->AnimateFillBar(c.amount);
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill);
    EXPECT_EQ(holder->activeSelf(), c.shown);
  }
}

TEST_F(GameManagerTest, BoundActions) {
  game->Increaseitem();
  game->Increaseitem();
  EXPECT_EQ(game->itemnumber, 2);
  // The car manager's call replaces the game manager's item number: 2 becomes 5, not 7.
  cars->Assignvaslue(5);
  EXPECT_EQ(game->itemnumber, 5);
  game->SetTaskState(TaskStates::Sticker);
  EXPECT_EQ(game->ActiveTaskState, TaskStates::Sticker);
  EXPECT_TRUE(log().Contains("Active task state chagne to: Sticker"));
  game->RemoveAds();
  EXPECT_TRUE(Morvane::SaveManager::SaveManager::Prefs::GetBool(SharedVariables::RemoveAds, false));
  cars->Tools_calling(1);
  EXPECT_TRUE(cars->Tools[1]->activeSelf());
  // The fixture makes eight tools, so 42 is out of range and must end in a log line.
  cars->Tools_calling(42);
  EXPECT_TRUE(log().ContainsSubstring("CarManager: Tools[42] not found"));
}

TEST_F(GameManagerTest, BarsSlideUpIntoPlaceAndDownOutOfSight) {
  // Starts inactive, because sliding up must also activate the bar.
  SceneObject* obj = CreateObject("Slider", nullptr, false);
  auto* rt = obj->AddComponent<RectTransform>();
  game->AnimateBarUp(rt);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -1000.0f);
  AdvanceSeconds(1.05);
  EXPECT_NEAR(rt->anchoredPosition().y, 0.01f, 1e-4f);
  game->AnimateBarDown(rt);
  // Half a second into the slide the bar must still be active; it is switched off only once it has
  // gone down, checked at 1.1 seconds.
  AdvanceSeconds(0.5);
  EXPECT_TRUE(obj->activeSelf());
  AdvanceSeconds(0.6);
  EXPECT_NEAR(rt->anchoredPosition().y, -1000.0f, 1e-3f);
  EXPECT_FALSE(obj->activeSelf());
}

// ---- game sounds ----------------------------------------------------------------------------

TEST_F(GameManagerTest, APlayingSoundIsNotRestarted) {
  sounds->Playsounds(4);
  AdvanceSeconds(0.5);
  // A restart would put the playback time back near 0 instead of leaving it at 0.5.
  sounds->Playsounds(4);
  EXPECT_TRUE(Sound(4)->isPlaying());
  EXPECT_NEAR(Sound(4)->time(), 0.5f, 0.02f);
  sounds->Stopsound(4);
  EXPECT_FALSE(Sound(4)->isPlaying());

  sounds->StopAllsounds();  // nothing playing: nothing changes
  for (int i : {1, 6}) sounds->Playsounds(i);
  sounds->StopAllsounds();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Sound(i)->isPlaying());

  // The table holds indices 0 to 7, so 8 is the first one past its end.
  sounds->Playsounds(8);
  EXPECT_TRUE(log().Contains("SoundController: no game sound 8"));
}

TEST_F(GameManagerTest, ASecondSoundControllerRemovesItself) {
  Create<SoundController>("Second");
  Step();
  EXPECT_EQ(SoundController::Instance(), sounds);
  EXPECT_EQ(SceneObject::Find("Second"), nullptr);
}

// As the controls are wired, the mute button un-mutes and the un-mute button mutes.
TEST_F(GameManagerTest, BackgroundSoundSurvivesScenesAndItsButtonsSwapMeaning) {
  SceneObject& bg = SoundObject("Music");
  sounds->BgSound = &bg;
  auto* controls = Create<BgSoundController>("BgSound");
  Step();
  // The controls' object has left the level's scene for the persistent one, which is what lets it
  // outlive a scene load.
  EXPECT_EQ(&controls->sceneObject().scene(), &engine().persistentScene());
  controls->OnUnMuteBtnClicked();
  EXPECT_TRUE(bg.GetComponent<AudioSource>()->mute);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Sound(i)->mute);
  EXPECT_TRUE(GameManager::isMute);
  controls->OnMuteBtnClicked();
  EXPECT_FALSE(bg.GetComponent<AudioSource>()->mute);
  EXPECT_FALSE(Sound(7)->mute);
  EXPECT_FALSE(GameManager::isMute);
}

}  // namespace
