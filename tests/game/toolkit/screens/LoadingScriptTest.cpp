/*
 * Runs the loading screen through whole scene changes, stepping frames and reading the bar, the
 * canvas alpha and the active scene. A load shows the screen, fills the bar by time, follows the
 * real progress, activates the scene and then fades out, either by itself or when told to. The
 * single shared instance survives scene changes and takes one load at a time. The second group of
 * tests adds the ad manager and the audio player, which the loading screen drives at the start and
 * end of a load.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/ads/AdsManager.h"
#include "sdk/Sandbox.h"
#include "sdk/ads/TestAdScreen.h"

using namespace engine;
using Morvane::LoadingManager::FillBarType;
using Morvane::LoadingManager::LoadingScript;

namespace screenstest {
namespace {

class LoadingScriptTest : public ScreensTest {};

TEST_F(LoadingScriptTest, FirstSceneFillsOnRealTimeThenLoadsTheNextSceneAndFadesOut) {
  // In this scene the loading screen starts a load by itself, so the test never calls one.
  LoadNow("Consent");
  LoadingRig rig = MakeLoadingScreen();
  EXPECT_FLOAT_EQ(rig.canvas->alpha, 0.0f);
  EXPECT_EQ(LoadingScript::Instance.Get(), rig.script);
  SetTimeScale(0);  // the timed bar runs on real time
  Step();
  // Half of a one-second fill; the tolerance of 0.04 allows for a frame or two of offset.
  AdvanceSeconds(0.5);
  EXPECT_NEAR(rig.bar->fillAmount(), 0.5f, 0.04f);
  EXPECT_NEAR(rig.bar1->fillAmount(), 0.5f, 0.04f);
  EXPECT_GT(rig.canvas->alpha, 0.0f);
  EXPECT_LT(rig.canvas->alpha, 1.0f);
  AdvanceSeconds(0.55);
  EXPECT_FLOAT_EQ(rig.bar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(rig.canvas->alpha, 1.0f);
  AdvanceSeconds(1.0);  // the fixed waits are game time: nothing moves while time is stopped
  EXPECT_EQ(Active(), "Consent");
  SetTimeScale(1);
  AdvanceSeconds(0.15);
  EXPECT_EQ(Active(), "Home");
  EXPECT_TRUE(rig.canvas->sceneObject().activeSelf());
  AdvanceSeconds(0.3);  // 0.3 s after the load, a 0.1 s fade-out
  AdvanceSeconds(0.12);
  EXPECT_FLOAT_EQ(rig.canvas->alpha, 0.0f);
  EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());
  ASSERT_EQ(LoadingScript::Instance.Get(), rig.script);  // survived the load
}

TEST_F(LoadingScriptTest, AsyncLoadFillsToHalfOnGameTimeThenFollowsTheRealProgress) {
  LoadingRig rig = StartInHome();
  rig.script->LoadingAsync(2, false);
  EXPECT_TRUE(rig.canvas->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.bar->fillAmount(), 0.0f);
  AdvanceSeconds(0.5);
  // The timed part covers half the bar in one second, so 0.5 s gives 0.25 and 0.95 s gives 0.475.
  EXPECT_NEAR(rig.bar->fillAmount(), 0.25f, 0.02f);
  AdvanceSeconds(0.45);
  EXPECT_NEAR(rig.bar->fillAmount(), 0.475f, 0.02f);
  EXPECT_EQ(Active(), "Home");
  float last = rig.bar->fillAmount();
  bool sawFull = false;
  // The bound of 120 frames turns a load that never ends into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 120 && Active() == "Home"; ++i) {
    Step();
    EXPECT_GE(rig.bar->fillAmount(), last - 1e-6f);  // never backwards
    last = rig.bar->fillAmount();
    // Sampled after each frame, because the full bar may be visible for only a short time before
    // the scene changes.
    sawFull = sawFull || last == 1.0f;
  }
  EXPECT_EQ(Active(), "Play");
  EXPECT_TRUE(sawFull);  // 0.9 shown as a full bar
  AdvanceSeconds(1.1);   // the fade-out of one second
  EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());
}

// A short timed fill ended by one long frame passes far beyond one half; the held load, which
// stops at 0.9, must still catch up, activate the scene and leave the screen free for the next.
TEST_F(LoadingScriptTest, ALongFrameAtTheEndOfAShortTimedFillStillFinishesTheLoad) {
  struct Case {
    const char* name;
    float duration;
    double longFrame;
  };
  // A linear fill to one half, left unchecked, would reach about 0.5 * 0.5 / 0.3 = 0.83 in the
  // first case and 0.5 * 2 / 0.1 = 10 in the second, which is why the bar is also checked against
  // 1.
  const Case cases[] = {{"0.3 s fill, 0.5 s frame", 0.3f, 0.5}, {"0.1 s fill, 2 s frame", 0.1f, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadingRig rig = StartInHome();
    rig.script->Duration = c.duration;
    rig.script->LoadingAsync("Play", false);
    // One ordinary frame gets the fill going, so that the long frame falls inside it.
    Step();
    Step(1, c.longFrame);
    EXPECT_LE(rig.bar->fillAmount(), 1.0f);
    AdvanceSeconds(3);
    EXPECT_EQ(Active(), "Play");
    EXPECT_FALSE(rig.script->IsLoading());
    rig.script->LoadingAsync("Home", false);  // the screen takes the next load
    AdvanceSeconds(4);
    EXPECT_EQ(Active(), "Home");
    engine::SceneObject::Destroy(&rig.script->sceneObject());
    // The instance outlives scene changes, so it is cleared here; otherwise the next case's screen
    // would count as a later copy and remove itself.
    LoadingScript::Instance.Reset();
    Step();
  }
}

TEST_F(LoadingScriptTest, StoppedTimeHoldsTheTimedFillWhileTheFadeGoesOn) {
  LoadingRig rig = StartInHome();
  rig.script->LoadingAsync("Play", false);
  AdvanceSeconds(0.5);
  const float held = rig.bar->fillAmount();
  SetTimeScale(0);
  AdvanceSeconds(2);
  EXPECT_FLOAT_EQ(rig.bar->fillAmount(), held);
  // The alpha still reaches 1 at time scale 0, so the fade runs on real time while the timed fill
  // waits for game time.
  EXPECT_FLOAT_EQ(rig.canvas->alpha, 1.0f);
  EXPECT_EQ(Active(), "Home");
  SetTimeScale(1);
  AdvanceSeconds(3);
  EXPECT_EQ(Active(), "Play");
}

TEST_F(LoadingScriptTest, ManualFadeKeepsTheScreenUntilFadedOut) {
  LoadingRig rig = StartInHome();
  // With true as the second argument the load ends with the screen still fully shown, and only
  // FadeOutLoadingScreen takes it away.
  rig.script->LoadingAsync("Level_2", true);
  AdvanceSeconds(4);
  EXPECT_EQ(Active(), "Level_2");
  EXPECT_TRUE(rig.canvas->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.canvas->alpha, 1.0f);
  rig.script->FadeOutLoadingScreen(0.5f);
  // Halfway through the 0.5 s fade; the next 0.3 s bring it to 0.55 s, just past the end.
  AdvanceSeconds(0.25);
  EXPECT_GT(rig.canvas->alpha, 0.0f);
  EXPECT_LT(rig.canvas->alpha, 1.0f);
  AdvanceSeconds(0.3);
  EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());
}

TEST_F(LoadingScriptTest, ScenesOutsideTheBuildAreRefusedBeforeAnythingShows) {
  LoadingRig rig = StartInHome();
  struct Case {
    std::function<void()> load;
    std::string error;
  };
  // Covers each way to name a scene: by name, by an index too high or negative, and through
  // LoadScene. All are refused in the call itself, with the log line as the only trace.
  const std::vector<Case> cases = {
      {[&] { rig.script->LoadingAsync("Level_9", false); },
       "LoadingScript: the scene \"Level_9\" is not in the build list; nothing is loaded"},
      {[&] { rig.script->LoadingAsync(4, false); },
       "LoadingScript: no scene has build index 4 in the build list; nothing is loaded"},
      {[&] { rig.script->LoadingAsync(-1, true); },
       "LoadingScript: no scene has build index -1 in the build list; nothing is loaded"},
      {[&] { rig.script->LoadScene("Nowhere"); },
       "LoadingScript: the scene \"Nowhere\" is not in the build list; nothing is loaded"},
  };
  for (const Case& c : cases) {
    // Keeps a message from an earlier case from satisfying this one.
    log().Clear();
    c.load();
    EXPECT_TRUE(log().Contains(c.error)) << c.error;
    EXPECT_FALSE(rig.script->IsLoading());
    EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());
    // Long enough for a load that had started after all to change the scene.
    AdvanceSeconds(3);
    EXPECT_EQ(Active(), "Home");
  }
}

TEST_F(LoadingScriptTest, ASecondLoadDuringTheFirstIsRefused) {
  LoadingRig rig = StartInHome();
  rig.script->LoadingAsync("Play", false);
  AdvanceSeconds(0.5);
  rig.script->LoadingAsync("Level_2", false);
  // The refusal must not disturb the load in progress, which still ends in its own scene below.
  EXPECT_TRUE(log().Contains("LoadingScript: a scene is already loading; the load of \"Level_2\" is refused"));
  AdvanceSeconds(4);
  EXPECT_EQ(Active(), "Play");
  EXPECT_FALSE(rig.script->IsLoading());
  rig.script->LoadingAsync("Level_2", false);  // free again once the first has ended
  AdvanceSeconds(4);
  EXPECT_EQ(Active(), "Level_2");
}

TEST_F(LoadingScriptTest, ABarKindShowsOnlyItsOwnDisplay) {
  struct Case {
    FillBarType type;
    bool images;
    bool slider;
  };
  for (const Case& c : {Case{FillBarType::None, false, false}, Case{FillBarType::FillImage, true, false},
                        Case{FillBarType::Slider, false, true}}) {
    LoadingRig rig = StartInHome();
    rig.script->FillBarType = c.type;
    // All displays start at 0.2, so one that Filler leaves alone can be told from one it sets to
    // 0.7.
    rig.bar->SetFillAmount(0.2f);
    rig.bar1->SetFillAmount(0.2f);
    rig.slider->SetValue(0.2f);
    rig.script->Filler(0.7f);
    EXPECT_FLOAT_EQ(rig.bar->fillAmount(), c.images ? 0.7f : 0.2f);
    EXPECT_FLOAT_EQ(rig.bar1->fillAmount(), c.images ? 0.7f : 0.2f);
    EXPECT_FLOAT_EQ(rig.slider->value(), c.slider ? 0.7f : 0.2f);
    SceneObject::DestroyImmediate(&rig.script->sceneObject());
  }
}

TEST_F(LoadingScriptTest, DotsLightUpOneByOneThenAllGoOffForAFrame) {
  LoadNow("Consent");
  LoadingRig rig = MakeLoadingScreen(3);
  // Gives one digit for each dot in order, so "110" means the first two are lit.
  auto lit = [&] {
    std::string s;
    for (SceneObject* d : rig.dots) s += d->activeSelf() ? '1' : '0';
    return s;
  };
  Step();  // the dots start with the screen
  EXPECT_EQ(lit(), "100");
  // The dots come 0.4 s apart, at 0, 0.4 and 0.8 s, and go off at 1.2 s. The extra 0.01 s carries
  // the clock past the first change without reaching the next.
  AdvanceSeconds(0.41);
  EXPECT_EQ(lit(), "110");
  AdvanceSeconds(0.4);
  EXPECT_EQ(lit(), "111");
  AdvanceSeconds(0.4);  // after the third wait: all off for one frame, then the first again
  EXPECT_EQ(lit(), "000");
  Step();
  EXPECT_EQ(lit(), "100");
}

TEST_F(LoadingScriptTest, ALaterCopyRemovesItselfAndTheFirstStays) {
  LoadingRig first = StartInHome();
  LoadingRig second = MakeLoadingScreen();
  // The handle turns false once the object is destroyed, so the check below needs no pointer to
  // the removed copy.
  Handle<SceneObject> copy(&second.script->sceneObject());
  EXPECT_FLOAT_EQ(second.canvas->alpha, 0.0f);
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(LoadingScript::Instance.Get(), first.script);
  AdvanceSeconds(3);
  EXPECT_EQ(Active(), "Home");  // the copy's start load never ran
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// The medium-rectangle ad and the music around a scene change.
class LoadingServicesTest : public ScreensTest {
 protected:
  // These delays must be set before MakeAds activates the manager; they are short enough for
  // start-up and first loads to fit one after the other into its one second of waiting.
  void SetUp() override {
    for (const char* n : {"/admob/latency", "/applovin/latency", "/unity/latency", "/admob/init/latency",
                          "/applovin/init/latency", "/unity/init/latency"})
      sdk::Sandbox::Set(n, 0.1);
  }
  AdsManager* MakeAds() {
    // Created inactive, so that the log field can be written before activation starts the manager.
    auto* ads = CreateInactive<AdsManager>("AdsManager");
    // The manager switches the log off unless its scene says otherwise.
    void* instance = ads;
    LoadContext ctx("test");
    // The field is set through the type registry by its name, the way a value from scene data
    // would arrive.
    TypeOf<AdsManager>().FindField("ShowDebugLogs", instance)->read(instance, true, ctx, "/ShowDebugLogs");
    ads->sceneObject().SetActive(true);
    AdvanceSeconds(1.0);  // networks started, first loads reported
    return ads;
  }
};

TEST_F(LoadingServicesTest, TheAdShowsDuringTheLoadAndGoesBeforeTheFadeOut) {
  LoadingRig rig = StartInHome();
  MakeAds();
  // Ads may already be showing once the manager runs, so the tests compare with this count and not
  // with zero.
  const int before = sdk::ads::TestAdScreen::ShowingCount();
  rig.script->LoadingAsync("Play", false);
  // No frame has passed since the call, so the ad is shown within LoadingAsync itself.
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), before + 1);
  for (int i = 0; i < 600 && Active() == "Home"; ++i) Step();
  ASSERT_EQ(Active(), "Play");
  // Two frames are enough for the ad to go, yet far less than the one-second fade-out, so the
  // screen must still be there.
  Step(2);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), before);
  EXPECT_TRUE(rig.canvas->sceneObject().activeSelf());  // still fading out
}

TEST_F(LoadingServicesTest, AManuallyFadedLoadKeepsTheAdUntilTheScreenIsFadedOut) {
  LoadingRig rig = StartInHome();
  MakeAds();
  const int before = sdk::ads::TestAdScreen::ShowingCount();
  rig.script->LoadingAsync("Play", true);
  AdvanceSeconds(4);
  EXPECT_EQ(Active(), "Play");
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), before + 1);
  rig.script->FadeOutLoadingScreen(0.2f);
  // The ad goes within the call, before the 0.2 s fade has run a single frame.
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), before);
}

TEST_F(LoadingServicesTest, TheMusicStopsForTheLoadAndStartsAgainAfterTheFadeOut) {
  LoadingRig rig = StartInHome();
  AudioPlayer* player = MakeAudioPlayer(true);
  AdvanceSeconds(0.5);
  ASSERT_TRUE(MusicPlaying(player));
  rig.script->LoadingAsync("Play", false);
  AdvanceSeconds(1.2);  // a one-second fade of the music
  EXPECT_FALSE(MusicPlaying(player));
  for (int i = 0; i < 600 && Active() == "Home"; ++i) Step();
  // Activating the new scene does not bring the music back; it returns only when the screen has
  // faded out.
  EXPECT_FALSE(MusicPlaying(player));
  AdvanceSeconds(1.1);  // the screen's fade-out ends
  EXPECT_FALSE(rig.canvas->sceneObject().activeSelf());
  EXPECT_TRUE(MusicPlaying(player));
}

TEST_F(LoadingServicesTest, ARefusedLoadLeavesAdAndMusicAlone) {
  LoadingRig rig = StartInHome();
  MakeAds();
  AudioPlayer* player = MakeAudioPlayer(true);
  AdvanceSeconds(0.5);
  const int before = sdk::ads::TestAdScreen::ShowingCount();
  rig.script->LoadingAsync("Level_9", false);
  // Longer than the one-second music fade, so a fade begun by mistake would have ended in silence
  // by now.
  AdvanceSeconds(1.5);
  EXPECT_EQ(sdk::ads::TestAdScreen::ShowingCount(), before);
  EXPECT_TRUE(MusicPlaying(player));
}

}  // namespace
}  // namespace screenstest
