/*
 * Exercises scene lookup, synchronous and asynchronous loading and the survival of persistent
 * objects against a fixture build list of four scenes. The load tests first put a known scene in
 * place with LoadSceneFileNow, which has switched the active scene by the time it returns. They
 * then ask for another scene through the static SceneManager and call Step to let frames run,
 * since a requested load needs frames to take effect. Outcomes are read from the active scene's
 * info, from handles to objects, from the shared Journal of lifecycle calls and from the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SceneFixtures.h"

namespace scenetest {
namespace {

using ::testing::ElementsAre;

class SceneManagerTest : public SceneTest {};

TEST_F(SceneManagerTest, BuildListLookups) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
  struct Case {
    const char* query;
    int index;
  };
  // A scene can be named by bare name or by path, with or without the .json ending, and a "./"
  // inside the path is ignored. Matching is case sensitive, so "first" gives -1 although "First"
  // is entry 0.
  for (const Case& c : {Case{"First", 0}, Case{"Second", 1}, Case{"scenes/Third.json", 2}, Case{"scenes/Third", 2},
                        Case{"scenes/./Second.json", 1}, Case{"Nope", -1}, Case{"", -1}, Case{"scenes/Nope.json", -1},
                        Case{"first", -1}}) {
    EXPECT_EQ(SceneManager::GetBuildIndexByScenePath(c.query), c.index) << c.query;
  }
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "scenes/Third.json");
  // With four entries the valid indices are 0 to 3, so 4 is the first one past the end. Both
  // out-of-range sides give an empty path.
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(4), "");
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(-1), "");
}

TEST_F(SceneManagerTest, ActiveSceneNameIndexAndPath) {
  engine_->sceneManager().LoadSceneFileNow("scenes/Second.json");
  SceneInfo s = SceneManager::GetActiveScene();
  EXPECT_EQ(s.name, "Second");
  EXPECT_EQ(s.buildIndex, 1);
  EXPECT_EQ(s.path, "scenes/Second.json");

  // A file outside the build list has no build index.
  std::string f = WriteFile("Loose.json", R"({"objects": []})");
  engine_->sceneManager().LoadSceneFileNow(f);
  s = SceneManager::GetActiveScene();
  EXPECT_EQ(s.name, "Loose");
  EXPECT_EQ(s.buildIndex, -1);
}

// A scene load asked for during a frame replaces the scene only at the end of that frame: the
// old scene's components still get their late update, then are disabled and destroyed, and
// then the new scene wakes.
class LoadRequestTest : public SceneManagerTest,
                        public ::testing::WithParamInterface<std::pair<const char*, std::function<void()>>> {};

TEST_P(LoadRequestTest, TakesEffectAtTheEndOfTheFrame) {
  engine_->sceneManager().LoadSceneFileNow("scenes/First.json");
  Step();
  // Drops what loading First wrote, so that the list compared below holds only entries of the
  // frame that switches scenes.
  Journal().clear();
  GetParam().second();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  // A handle is used because it turns false once its object is destroyed; a raw pointer would
  // dangle after the Step below.
  Handle<SceneObject> a = Named("A");
  ASSERT_TRUE(a);
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Third");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_FALSE(a);
  // Every OnDisable comes before the first OnDestroy, and both come before the new scene's Awake.
  // Keeper goes down with A here because nothing marked it as persistent.
  EXPECT_THAT(Journal(), ElementsAre("OnDisable:A", "OnDisable:Keeper", "OnDestroy:A", "OnDestroy:Keeper", "Awake:C",
                                     "OnEnable:C"));
}

// Each request is wrapped in a lambda so that it runs inside the test body, after First is loaded,
// and not while the parameters are built. The three ways name the same scene, build index 2.
INSTANTIATE_TEST_SUITE_P(Ways, LoadRequestTest,
                         ::testing::Values(std::make_pair("ByName", [] { SceneManager::LoadScene("Third"); }),
                                           std::make_pair("ByPath",
                                                          [] { SceneManager::LoadScene("scenes/Third.json"); }),
                                           std::make_pair("ByIndex", [] { SceneManager::LoadScene(2); })),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(SceneManagerTest, UnknownOrBrokenScenesLeaveTheActiveSceneRunning) {
  engine_->sceneManager().LoadSceneFileNow("scenes/First.json");
  // Two bad requests are made before one frame, and each must leave its own message.
  SceneManager::LoadScene("Nope");
  SceneManager::LoadScene(9);
  Step();
  EXPECT_TRUE(log_->Contains("Scene \"Nope\" cannot be loaded: it is not in the build list (content/build.json)"));
  EXPECT_TRUE(
      log_->Contains("Scene with build index 9 cannot be loaded: it is not in the build list (content/build.json)"));
  // This scene fails on its contents, not on its lookup: the message gives the file, the JSON
  // pointer to the field and the reference that could not be resolved.
  SceneManager::LoadScene("Broken");
  Step();
  EXPECT_TRUE(log_->Contains(
      FixtureContent() +
      "/scenes/Broken.json: /objects/0/components/0/fields/target: reference to nothing: no object at \"Nowhere\""));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  EXPECT_NE(Named("A"), nullptr);
  // The three failures are the unknown name, the unknown index and the broken file.
  EXPECT_EQ(engine_->sceneManager().FailedLoadCount(), 3);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  engine_->sceneManager().LoadSceneFileNow("scenes/First.json");
  AsyncOperation op = SceneManager::LoadSceneAsync("Second");
  op.SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(op.progress(), 0.0f);
  EXPECT_FALSE(op.isDone());
  float last = 0.0f;
  // While activation is held back, progress may only rise, must stop at 0.9 and must not reach
  // done, however many frames pass.
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_GE(op.progress(), last);
    last = op.progress();
    EXPECT_LE(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  }
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  // The loading work is finished by now, so a single frame is enough to activate the scene.
  op.SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(SceneManagerTest, AsyncLoadActivatesOnItsOwnWhenAllowed) {
  engine_->sceneManager().LoadSceneFileNow("scenes/First.json");
  AsyncOperation op = SceneManager::LoadSceneAsync(2);
  EXPECT_TRUE(op.allowSceneActivation());
  int frames = 0;
  // The bound of 10 turns a load that never finishes into a failed check instead of an endless
  // loop; the load has to be done within 9 frames.
  while (!op.isDone() && frames < 10) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(op.isDone());
  EXPECT_LT(frames, 10);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Third");
}

TEST_F(SceneManagerTest, AsyncLoadOfUnknownSceneIsDoneAtOnce) {
  engine_->sceneManager().LoadSceneFileNow("scenes/First.json");
  AsyncOperation op = SceneManager::LoadSceneAsync("Nope");
  EXPECT_TRUE(op.isDone());
  Step(3);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}

// Writes one entry per frame and never returns, so it stops only when something ends it from
// outside, such as the destruction of the object that runs it.
Routine Tick(TestRecorder& r) {
  while (true) {
    r.Note("Tick");
    co_await NextFrame();
  }
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoadsAndKeepTheirRoutines) {
  engine_->sceneManager().LoadSceneFileNow("scenes/First.json");
  SceneObject* keeper = Named("Keeper");
  auto* kr = keeper->GetComponent<TestRecorder>();
  auto* ar = Named("A")->GetComponent<TestRecorder>();
  SceneObject::DontDestroyOnLoad(keeper);
  kr->StartRoutine(Tick(*kr));
  RoutineHandle doomed = ar->StartRoutine(Tick(*ar));
  Handle<SceneObject> keep = keeper, a = Named("A");

  SceneManager::LoadScene("Second");
  Step();
  EXPECT_TRUE(keep);
  EXPECT_FALSE(a);
  EXPECT_FALSE(doomed.Running());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  SceneManager::LoadScene("Third");
  Step();
  ASSERT_TRUE(keep);
  EXPECT_EQ(SceneObject::Find("Keeper"), keep.Get());
  // This frame lets entries from the start of the new scene's objects land before the journal is
  // cleared. The two frames after it must then give exactly two ticks, so the routine was neither
  // lost nor doubled by two loads.
  Step();
  Journal().clear();
  Step(2);
  EXPECT_THAT(Journal(), ElementsAre("Tick:Keeper", "Tick:Keeper"));
}

}  // namespace
}  // namespace scenetest
