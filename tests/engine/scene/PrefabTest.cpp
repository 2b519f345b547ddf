// Scene objects placed from prefab files (tests/engine/scene/fixtures/content/prefabs/).
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixtures.h"

namespace scenetest {
namespace {

// Places prefabs through small scene files written to the temporary folder. The prefab paths in
// them are resolved against the fixture content folder, not against the folder of the placing
// file, which is why the expected errors are built with Prefab().
class PrefabTest : public SceneTest {
 protected:
  std::string Prefab(const std::string& name) { return FixtureContent() + "/prefabs/" + name; }
  std::string LoadError(const std::string& json) {
    const std::string file = WriteFile("Placed.json", json);
    try {
      LoadNow(file);
    } catch (const SceneLoadError& e) {
      std::string what = e.what();
      // With a start position of 0, rfind can only match at the beginning, so this is a "starts
      // with" test. The + 2 below skips the colon and the space.
      EXPECT_EQ(what.rfind(file + ": ", 0), 0u) << what;
      return what.substr(file.size() + 2);
    }
    ADD_FAILURE() << "loaded";
    return "";
  }
  // Counts exact journal entries. Entries hold only the object's own name, not its path, so
  // "Awake:Fill" adds up the Fill children of all placements.
  static int Count(const std::string& entry) {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
  }
};

// Places one prefab twice, the second time with overrides, and compares the two: what is
// overridden on Bar2 must not show on Bar, and what is not overridden must be equal on both.
TEST_F(PrefabTest, EachPlacementIsACopyWithItsReferencesOnItselfAndOverridesOfItsOwn) {
  LoadNow(WriteFile("Placed.json", R"({"objects": [
    {"name": "World"},
    {"prefab": "prefabs/Bar.json"},
    {"prefab": "prefabs/Bar.json", "name": "Bar2", "transform": {"position": {"x": 0, "y": 5, "z": 0}},
     "overrides": [{"type": "TestRecorder", "fields": {"count": 9, "targets": [{"ref": "World"}]}},
                   {"path": "Glow", "active": true},
                   {"path": "Fill", "type": "TestDerived", "enabled": false}]}]})"));
  SceneObject* bar = Named("Bar");
  SceneObject* bar2 = Named("Bar2");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar2, nullptr);
  auto* r = bar->GetComponent<TestRecorder>();
  auto* r2 = bar2->GetComponent<TestRecorder>();
  EXPECT_EQ(r->count, 1);
  EXPECT_EQ(r->label, "bar");
  EXPECT_EQ(bar->tag, "Bars");
  EXPECT_EQ(r->target.Get(), Named("Bar/Fill"));
  EXPECT_EQ(r2->target.Get(), Named("Bar2/Fill")) << "a reference inside the prefab lands on its own copy";
  EXPECT_EQ(r2->count, 9);
  EXPECT_EQ(r2->label, "bar") << "fields left alone keep the prefab's values";
  ASSERT_EQ(r2->targets.size(), 1u);
  // An override is written in the placing scene, so its reference may name a scene object such as
  // World. The same reference inside a prefab's own file is refused, as the Outward case below
  // shows.
  EXPECT_EQ(r2->targets[0].Get(), Named("World")) << "overrides reach the placing scene";
  EXPECT_EQ(bar2->transform().localPosition(), Vector3(0, 5, 0));
  EXPECT_EQ(Named("Bar/Fill")->transform().localPosition(), Vector3(1, 0, 0));
  EXPECT_FALSE(Named("Bar/Glow")->activeSelf());
  EXPECT_TRUE(Named("Bar2/Glow")->activeSelf());
  EXPECT_TRUE(Named("Bar/Fill")->GetComponent<TestDerived>()->enabled());
  EXPECT_FALSE(Named("Bar2/Fill")->GetComponent<TestDerived>()->enabled());

  // Hooks ran once per placed object, and the scene-bound call reaches the copy's child.
  EXPECT_EQ(Count("Awake:Bar"), 1);
  // Disabling a component does not hold back Awake, only OnEnable: both Fill children wake, but
  // just the one under Bar is enabled.
  EXPECT_EQ(Count("Awake:Bar2"), 1);
  EXPECT_EQ(Count("Awake:Fill"), 2);
  EXPECT_EQ(Count("OnEnable:Fill"), 1) << "Bar2/Fill is disabled";
  // The hooks of the load are dropped here, so the comparison below sees nothing but the event
  // call.
  Journal().clear();
  r2->onFire.Invoke();
  EXPECT_EQ(Journal(), std::vector<std::string>{"Ping:Fill"});
  // The three roots are World, Bar and Bar2.
  EXPECT_EQ(engine_->activeScene().GetRootObjects().size(), 3u) << "nothing of the prefab's own build is left over";
}

// A prefab that places another prefab: references must resolve across the nesting, from the outer
// object down to a component of the inner one and within the inner one itself. The placement's own
// "active" applies to the outer root, and with that root inactive no child runs a hook either.
TEST_F(PrefabTest, PrefabsPlaceOtherPrefabsWithOverrides) {
  LoadNow(WriteFile("Placed.json", R"({"objects": [{"prefab": "prefabs/Rig.json", "active": false}]})"));
  SceneObject* rig = Named("Rig");
  ASSERT_NE(rig, nullptr);
  EXPECT_FALSE(rig->activeSelf());
  ASSERT_NE(Named("Rig/Gauge/Fill"), nullptr);
  EXPECT_EQ(Named("Rig/Gauge/Fill")->GetComponent<TestDerived>()->extra, 7);
  EXPECT_EQ(rig->GetComponent<TestRecorder>()->peer.Get(), Named("Rig/Gauge/Fill")->GetComponent<TestDerived>());
  EXPECT_EQ(Named("Rig/Gauge")->GetComponent<TestRecorder>()->target.Get(), Named("Rig/Gauge/Fill"));
  EXPECT_TRUE(Journal().empty()) << "an inactive placement runs no hooks";
}

// Generated scene and prefab files name their generator at the top; the loader passes over it.
TEST_F(PrefabTest, GeneratorMarkIsAcceptedInScenesAndPrefabs) {
  LoadNow(WriteFile("Placed.json", R"({"generator": "scripts/make-menus.py",
                                       "objects": [{"prefab": "prefabs/Generated.json"}]})"));
  ASSERT_NE(Named("Made"), nullptr);
  EXPECT_EQ(Named("Made")->GetComponent<TestRecorder>()->count, 3);
}

// A fault inside a prefab is reported as a chain: the place in the scene, then the prefab's file,
// then the place in that file. A fault in an override is reported at the override in the scene,
// with the prefab's file in brackets at the end.
TEST_F(PrefabTest, ErrorsNameThePlacingFileAndThePrefab) {
  struct Case {
    const char* json;
    std::string message;
  };
  // The Loop case shows the chain at its longest: the scene places Loop.json, whose child places
  // LoopBack.json, whose child places Loop.json again, and the error is raised at that last place
  // instead of descending further. The path that leaves the content folder is quoted as written,
  // not as a full path.
  const std::vector<Case> cases = {
      {R"({"objects": [{"prefab": "prefabs/BadField.json"}]})",
       "/objects/0/prefab: " + Prefab("BadField.json") +
           ": /objects/0/components/0/fields/cont: unknown field \"cont\" of TestRecorder"},
      {R"({"objects": [{"prefab": "prefabs/Bar.json", "overrides": [{"type": "TestRecorder", "fields": {"cont": 1}}]}]})",
       "/objects/0/overrides/0/fields/cont: unknown field \"cont\" of TestRecorder (prefab " + Prefab("Bar.json") +
           ")"},
      {R"({"objects": [{"prefab": "prefabs/Bar.json", "overrides": [{"path": "Nope", "type": "TestRecorder"}]}]})",
       "/objects/0/overrides/0/path: no object at \"Nope\" in the prefab (prefab " + Prefab("Bar.json") + ")"},
      {R"({"objects": [{"prefab": "prefabs/Bar.json", "overrides": [{"path": "Glow", "type": "TestRecorder"}]}]})",
       "/objects/0/overrides/0/type: \"Glow\" has no component TestRecorder (prefab " + Prefab("Bar.json") + ")"},
      {R"({"objects": [{"prefab": "prefabs/Loop.json"}]})",
       "/objects/0/prefab: " + Prefab("Loop.json") + ": /objects/0/children/0/prefab: " + Prefab("LoopBack.json") +
           ": /objects/0/children/0/prefab: prefab prefabs/Loop.json places itself"},
      {R"({"objects": [{"prefab": "prefabs/TwoRoots.json"}]})",
       "/objects/0/prefab: " + Prefab("TwoRoots.json") + ": /objects: a prefab file holds exactly one object"},
      {R"({"objects": [{"name": "World"}, {"prefab": "prefabs/Outward.json"}]})",
       "/objects/1/prefab: " + Prefab("Outward.json") +
           ": /objects/0/components/0/fields/target: reference to nothing: no object at \"World\""},
      {R"({"objects": [{"prefab": "prefabs/None.json"}]})",
       "/objects/0/prefab: " + Prefab("None.json") + ": no such file"},
      {R"({"objects": [{"prefab": "../secret.json"}]})",
       "/objects/0/prefab: ../secret.json: not a path inside the content folder"},
      {R"({"objects": [{"prefab": "prefabs/Bar.json", "overides": []}]})",
       "/objects/0/overides: unknown key \"overides\""},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a hook that ran in one failing load is reported against that case
    // and not against the following ones as well.
    Journal().clear();
    EXPECT_EQ(LoadError(c.json), c.message);
    EXPECT_TRUE(Journal().empty()) << c.json;
  }
}

}  // namespace
}  // namespace scenetest
