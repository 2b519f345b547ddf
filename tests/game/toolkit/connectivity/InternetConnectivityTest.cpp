/*
 * Checks that InternetConnectivity polls reachability on real time, pauses the game and shows its
 * popup when the network is gone, and undoes both when it returns. The fixture supplies two empty
 * scenes, a watch with a popup child, and helpers that switch the platform's reachability.
 * GameTimer measures whether game time passes, while the tests advance frames to land before or
 * after a poll.
 */
#include "game/toolkit/connectivity/InternetConnectivity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/toolkit/animation/DoScale.h"
#include "sdk/Sandbox.h"
#include "sdk/common/EngineSettings.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::NetworkReachability;

// A power of two is exact in binary, so sums of frames meet the one-second poll boundary without
// rounding drift.
constexpr double kFrame = 1.0 / 64;

// Counts game time in a scene: done once `seconds` of game time have passed since it started.
class GameTimer : public engine::Component {
 public:
  double seconds = 2;
  bool done = false;
  // Negative means no frame seen yet, since a time scale of 0 is one of the results to detect.
  float firstFrameScale = -1;
  void Start() override { StartRoutine(Run()); }
  void Update() override {
    if (firstFrameScale < 0) firstFrameScale = engine::Time::timeScale();
  }
  engine::Routine Run() {
    // Waits on game time, so it makes no progress while the time scale is 0.
    co_await engine::WaitSeconds(seconds);
    done = true;
  }
};

class InternetConnectivityTest : public engine::test::EngineTest {
 protected:
  InternetConnectivityTest()
      : EngineTest(engine::test::ScratchContent("connectivity", [](const fs::path& d) {
          fs::create_directories(d / "scenes");
          std::ofstream(d / "build.json") << R"({"scenes": ["scenes/A.json", "scenes/B.json"]})";
          std::ofstream(d / "scenes/A.json") << R"({"objects": []})";
          std::ofstream(d / "scenes/B.json") << R"({"objects": []})";
        })) {}

  void SetUp() override { engine().sceneManager().LoadSceneFileNow("scenes/A.json", 0); }

  // The watch with its popup below it, as the scene carries them.
  InternetConnectivity* MakeWatch() {
    engine::SceneObject* o = CreateObject("Connectivity");
    auto* watch = o->AddComponent<InternetConnectivity>();
    engine::SceneObject* popupObject = CreateObject("NoInternet", &o->transform(), false);
    auto* popup = popupObject->AddComponent<DoScale>();
    // The popup appears just when the time scale drops to 0, so its tween must not depend on game
    // time.
    popup->isTimeIndependent = true;
    watch->Popup = popup;
    return watch;
  }
  static bool PopupShowing(InternetConnectivity* w) { return w->Popup->sceneObject().activeSelf(); }
  void Offline() { Application::SetInternetReachability(NetworkReachability::NotReachable); }
  void Online() { Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork); }
};

TEST_F(InternetConnectivityTest, OfflineAtStartPausesBeforeTheFirstFrameAndALossSurvivesASceneChange) {
  Offline();
  InternetConnectivity* watch = MakeWatch();
  auto* timer = Create<GameTimer>("Timer");
  Step(1, kFrame);
  // The timer's first Update already sees 0, so the watch paused the game ahead of it in the very
  // first frame.
  EXPECT_EQ(timer->firstFrameScale, 0.0f);
  EXPECT_EQ(watch->status, InternetConnectivity::Status::Shown);
  EXPECT_TRUE(PopupShowing(watch));
  AdvanceSeconds(5, kFrame);
  EXPECT_FALSE(timer->done);  // game-time waits stand still

  engine::SceneManager::LoadScene("B");
  Step(1, kFrame);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "B");
  ASSERT_NE(engine::SceneObject::Find("Connectivity"), nullptr);  // survives the load
  // A timer started after the scene change shows that the pause holds in the new scene too, not
  // only for objects that saw it begin.
  auto* timerB = Create<GameTimer>("TimerB");
  AdvanceSeconds(3, kFrame);
  EXPECT_FALSE(timerB->done);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  Online();
  AdvanceSeconds(1, kFrame);  // the next poll
  EXPECT_EQ(watch->status, InternetConnectivity::Status::Hidden);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  AdvanceSeconds(1, kFrame);  // the hide tween runs out on real time
  EXPECT_FALSE(PopupShowing(watch));
  // The timer needs 2 game seconds; the second spent on the tween and this one and a half give 2.5
  // once the pause is lifted.
  AdvanceSeconds(1.5, kFrame);
  EXPECT_TRUE(timerB->done);
}

TEST_F(InternetConnectivityTest, PollsOncePerRealSecondAndEveryOnlinePollUndoesAPause) {
  InternetConnectivity* watch = MakeWatch();
  Step(1, kFrame);  // first poll, at t = 1/64
  EXPECT_EQ(watch->status, InternetConnectivity::Status::Hidden);
  EXPECT_FALSE(PopupShowing(watch));

  SetTimeScale(0);  // another pause: undone by the next poll
  AdvanceSeconds(0.5, kFrame);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Polls fall at 1/64 s and then a second apart. Half a second after the first one the scale is
  // still 0, and this half reaches 1 + 1/64, where the second poll sets it back to 1.
  AdvanceSeconds(0.5, kFrame);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A loss between two polls that ends before the next goes unnoticed.
  Offline();
  // Goes offline at 1 + 1/64 and back online half a second later, while the next poll is due at 2
  // + 1/64.
  AdvanceSeconds(0.5, kFrame);
  Online();
  AdvanceSeconds(1, kFrame);
  EXPECT_EQ(watch->status, InternetConnectivity::Status::Hidden);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A loss is seen at the next poll, not before, on real time while paused.
  Offline();
  // The clock stands at 2.5 + 1/64, so a quarter second stays short of the poll at 3 + 1/64 and
  // the following quarter reaches it.
  AdvanceSeconds(0.25, kFrame);
  EXPECT_EQ(watch->status, InternetConnectivity::Status::Hidden);
  AdvanceSeconds(0.25, kFrame);
  EXPECT_EQ(watch->status, InternetConnectivity::Status::Shown);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  AdvanceSeconds(3, kFrame);
  EXPECT_EQ(watch->status, InternetConnectivity::Status::Shown);
}

TEST_F(InternetConnectivityTest, TheSandboxCanForceEitherAnswer) {
  sdk::Sandbox::Set("/reachability/force", "notReachable");
  // Setting the sandbox value is not enough by itself in this test; this call carries it over to
  // the engine before the query.
  sdk::ApplySandboxToEngine();
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  sdk::Sandbox::Set("/reachability/force", "reachable");
  sdk::ApplySandboxToEngine();
  // The forced answer is the local network, unlike the carrier network that the Online helper
  // sets.
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
