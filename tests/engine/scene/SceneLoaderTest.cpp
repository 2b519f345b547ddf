/*
 * Tests how a scene file becomes a running scene, and how it is refused. The first tests load
 * prepared files from the content folder and compare objects, references, shared assets and the
 * order of hooks. The parameterized tests load a good scene first, then a bad file, and require
 * one exact message with the earlier scene still in place. The last tests cover nesting depth and
 * a file that does not exist.
 */
#include <gtest/gtest.h>

#include "SceneFixtures.h"

namespace scenetest {
namespace {

using ::testing::ElementsAre;

// Adds nothing to SceneTest; it gives these tests their own suite name and BadSceneFileTest a
// base.
class SceneLoaderTest : public SceneTest {};

// One file that uses the field kinds of TestRecorder together, so a reading error in one kind
// shows up next to others that still work.
TEST_F(SceneLoaderTest, ReadsObjectsTransformsComponentsAndFields) {
  LoadNow("scenes/Everything.json");
  SceneObject* root = Named("Root");
  // Has to stop the test: Named() returns null when nothing matches, and the lines below
  // dereference the result.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag, "Player");
  EXPECT_EQ(root->layer, 3);
  EXPECT_EQ(root->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(root->transform().localRotation(), Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 1));

  auto* r = root->GetComponent<TestRecorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->count, 7);
  EXPECT_FLOAT_EQ(r->speed, 1.5f);
  EXPECT_DOUBLE_EQ(r->precise, 0.25);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->label, "hello");
  // Above 127, so the value would not survive being read as a signed byte.
  EXPECT_EQ(r->small, 200);
  EXPECT_EQ(r->v2, Vector2(1, 2));
  EXPECT_EQ(r->v3, Vector3(4, 5, 6));
  EXPECT_EQ(r->color32, Color32(1, 2, 3, 255));
  EXPECT_FLOAT_EQ(r->color.r, 1.0f);
  // Color keeps its channels as fractions, so an alpha of 128 out of 255 becomes about 0.502,
  // while the Color32 above keeps whole bytes.
  EXPECT_FLOAT_EQ(r->color.a, 128 / 255.0f);
  EXPECT_EQ(r->mode, TestMode::Fast);
  // 5 is A (1) combined with C (4), which shows that several flags can be set in one field.
  EXPECT_EQ(static_cast<uint32_t>(r->flags), 5u);
  EXPECT_EQ(r->numbers, (std::vector<int>{3, 1, 2}));

  SceneObject* child = Named("Root/Child");
  SceneObject* other = Named("Other");
  ASSERT_NE(child, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(r->point.label, "p");
  // A record inside the component refers to a child of the component's own object, so references
  // are resolved at every depth of the fields and not just at the top.
  EXPECT_EQ(r->point.anchor.Get(), child);
  ASSERT_EQ(r->points.size(), 2u);
  // An anchor that refers to nothing stays a null handle and is no error; only a reference to a
  // missing object is.
  EXPECT_EQ(r->points[0].anchor.Get(), nullptr);
  EXPECT_EQ(r->points[1].anchor.Get(), other);
  EXPECT_EQ(r->target.Get(), other);
  EXPECT_EQ(r->peer.Get(), other->GetComponent<TestRecorder>());
  // The handle is declared for the base class Component, yet it finds the TestDerived on the
  // child.
  EXPECT_EQ(r->anyComponent.Get(), child->GetComponent<TestDerived>());
  ASSERT_EQ(r->targets.size(), 3u);
  EXPECT_EQ(r->targets[0].Get(), child);
  // The empty reference keeps its slot, so the entries after it don't move up; the last one shows
  // that an object may also refer to itself.
  EXPECT_EQ(r->targets[1].Get(), nullptr);
  EXPECT_EQ(r->targets[2].Get(), root);

  // Inherited fields of a derived component, and its own.
  auto* d = child->GetComponent<TestDerived>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->extra, 5);
  EXPECT_EQ(d->count, 9);
  // The component is switched off on its own, apart from the child object, which is inactive as
  // well.
  EXPECT_FALSE(d->enabled());
}

// Compares pointers and not only contents: two components naming the same file must hold the same
// object, because a change made through one is meant to be seen by the other.
TEST_F(SceneLoaderTest, AssetsAndSettingsAreLoadedOnceAndShared) {
  LoadNow("scenes/Everything.json");
  auto* r = Named("Root")->GetComponent<TestRecorder>();
  auto* o = Named("Other")->GetComponent<TestRecorder>();
  ASSERT_TRUE(r->sprite);
  EXPECT_EQ(r->sprite->text, "dot");
  EXPECT_EQ(r->sprite->name, "dot");
  EXPECT_EQ(r->sprite->path, "sprites/dot.txt");
  EXPECT_EQ(r->sprite, o->sprite);  // the cache hands out one asset per path
  ASSERT_TRUE(r->settings);
  EXPECT_EQ(r->settings->title, "Main");
  // The field and a direct call by name lead to the same instance, so both ways go through one
  // cache.
  EXPECT_EQ(r->settings, Assets::LoadSettings<TestSettings>("TestSettings"));
  ASSERT_TRUE(o->settings);
  // Settings written inline in the component's fields carry their own title and are separate from
  // the "Main" ones.
  EXPECT_EQ(o->settings->title, "inline");
}

TEST_F(SceneLoaderTest, HooksRunOnlyAfterTheWholeFileIsBuiltAndOnlyForActiveObjects) {
  LoadNow("scenes/Everything.json");
  // Root's recorder saw its references already resolved when it woke; the inactive child and
  // the inactive root did not wake.
  EXPECT_THAT(Journal(), ElementsAre("Awake:Root", "OnEnable:Root", "Awake:Other", "OnEnable:Other"));
  // Start waits for the first frame: after the load only Awake and OnEnable are noted, object by
  // object, and this step adds both Start entries at the end.
  Step();
  EXPECT_THAT(Journal(),
              ElementsAre("Awake:Root", "OnEnable:Root", "Awake:Other", "OnEnable:Other", "Start:Root", "Start:Other"));
}

// TestNeedsRecorder comes first in the list, and adding it already calls for a TestRecorder. The
// listed recorder must then fill that one, giving one component with count 4 and not an empty one
// beside a filled one.
TEST_F(SceneLoaderTest, RequiredComponentListedInTheFileIsFilledNotDoubled) {
  std::string f = WriteFile("req.json", R"({"objects": [{"name": "N", "components": [
      {"type": "TestNeedsRecorder"}, {"type": "TestRecorder", "fields": {"count": 4}}]}]})");
  LoadNow(f);
  auto recorders = Named("N")->GetComponents<TestRecorder>();
  ASSERT_EQ(recorders.size(), 1u);
  EXPECT_EQ(recorders[0]->count, 4);
}

// Unlike an asset or a scene, settings that can't be loaded do not throw: the caller gets null and
// the reason goes to the log.
TEST_F(SceneLoaderTest, SettingsByName) {
  auto s = Assets::LoadSettings<TestSettings>("TestSettings");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->title, "Main");
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  EXPECT_EQ(s->levels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s->mode, TestMode::Fast);

  // The logged text has the same form as the thrown errors: the file, then the place in it if
  // there is one, then the reason.
  EXPECT_EQ(Assets::LoadSettings<TestSettings>("Missing"), nullptr);
  EXPECT_TRUE(log_->Contains(FixtureContent() + "/settings/Missing.json: no such file"));
  EXPECT_EQ(Assets::LoadSettings<TestSettings>("BadSettings"), nullptr);
  EXPECT_TRUE(log_->Contains(FixtureContent() +
                             "/settings/BadSettings.json: /volume: expected a number, got the string \"loud\""));
  // The name becomes part of a file path, so one that climbs out of the settings folder yields
  // null as well.
  EXPECT_EQ(Assets::LoadSettings<TestSettings>("../build"), nullptr);
}

TEST_F(SceneLoaderTest, AssetPathsOutsideTheContentFolderAreRefused) {
  // The third path starts inside the folder: the first ".." only leads back from sprites to the
  // content folder, and the second one leaves it.
  for (const char* path : {"../secret.txt", "/etc/passwd", "sprites/../../x.txt"}) {
    EXPECT_THROW(Assets::Load<TestSprite>(path), SceneLoadError) << path;
  }
  // A path inside the folder without a file behind it throws the same exception type.
  EXPECT_THROW(Assets::Load<TestSprite>("sprites/none.txt"), SceneLoadError);
}

// Bad files: one error naming the file and the place; the running scene is untouched and no
// hook of the bad file ran.
struct BadCase {
  // Serves as the file name and as the last part of the test's name, so it must be unique and made
  // of letters, digits or underscores.
  const char* name;
  const char* json;
  const char* message;  // after "<file>: "
};

// Combines the engine fixture with a BadCase parameter; each case runs as a separate test with a
// new engine.
class BadSceneFileTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

// Loads a good scene, then the bad file, and checks that the first one remains the active scene
// with its objects.
TEST_P(BadSceneFileTest, FailsWithOneMessageAndLeavesTheSceneAlone) {
  LoadNow("scenes/First.json");
  // First.json may have run hooks of its own; without this line they would count against the bad
  // file.
  Journal().clear();
  const BadCase& c = GetParam();
  std::string file = WriteFile(std::string(c.name) + ".json", c.json);
  try {
    LoadNow(file);
    // Leaves the test at once. It raises no exception, so the handler below doesn't see it.
    FAIL() << "loaded";
  } catch (const SceneLoadError& e) {
    std::string what = e.what();
    EXPECT_EQ(what, file + ": " + c.message);
  }
  // The streamed part is evaluated only when the check fails, and then there is at least one
  // entry, so front() is never called on an empty journal.
  EXPECT_TRUE(Journal().empty()) << Journal().front();
  EXPECT_EQ(engine_->activeScene().name(), "First");
  EXPECT_NE(Named("A"), nullptr);
  EXPECT_EQ(engine_->loadedScenes().size(), 2u);  // the persistent scene and First
  // Runs one more frame, so that something half built and left behind by the failed load would
  // have a chance to cause trouble here.
  Step();
}

// The expected path counts from 0: in UnknownFieldInRecord the first point is empty and valid, so
// the fault is at points/1. The two range cases differ in kind: 300 does not fit the byte field,
// whose limit is 255, and 1e300 is a valid double but far above the largest float, about 3.4e38.
// MissingAsset joins its literals with GLOSSMEND_SOURCE_DIR at compile time, which works only
// while that macro is a string literal. The function at the end takes each test's name from the
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFileTest,
    ::testing::Values(
        BadCase{"NotJson", "{\"objects\": [",
                "not valid JSON: parse error at line 1, column 14: syntax error while parsing value - unexpected end "
                "of input; expected '[', '{', or a literal"},
        BadCase{"NotAnObject", "[1]", "a scene file holds an object with \"objects\", got an array [1]"},
        BadCase{"UnknownTopKey", R"({"objcts": []})", "/objcts: unknown key \"objcts\""},
        BadCase{"UnknownType", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type: unknown type \"Nope\""},
        BadCase{"AbstractType", R"({"objects": [{"components": [{"type": "TestAbstract"}]}]})",
                "/objects/0/components/0/type: type \"TestAbstract\" is abstract and cannot be added"},
        BadCase{"UnknownField", R"({"objects": [{"components": [{"type": "TestRecorder", "fields": {"cont": 1}}]}]})",
                "/objects/0/components/0/fields/cont: unknown field \"cont\" of TestRecorder"},
        BadCase{
            "UnknownFieldInRecord",
            R"({"objects": [{"components": [{"type": "TestRecorder", "fields": {"points": [{}, {"lable": "x"}]}}]}]})",
            "/objects/0/components/0/fields/points/1/lable: unknown field \"lable\" of TestPoint"},
        BadCase{"UnknownMethod",
                R"({"objects": [{"name": "X", "components": [{"type": "TestRecorder", "fields": {"onFire": {"calls": [
                    {"target": {"ref": "X"}, "component": "TestRecorder", "method": "Pong"}]}}}]}]})",
                "/objects/0/components/0/fields/onFire/calls/0/method: unknown method \"Pong\" of TestRecorder"},
        BadCase{"MethodOnObject",
                R"({"objects": [{"name": "X", "components": [{"type": "TestRecorder", "fields": {"onFire": {"calls": [
                    {"target": {"ref": "X"}, "method": "Ping"}]}}}]}]})",
                "/objects/0/components/0/fields/onFire/calls/0/method: unknown method \"Ping\" of a scene object (name "
                "a \"component\")"},
        BadCase{"WrongArgument",
                R"({"objects": [{"name": "X", "components": [{"type": "TestRecorder", "fields": {"onFire": {"calls": [
                    {"target": {"ref": "X"}, "component": "TestRecorder", "method": "TakeMode", "arg": "Medium"}]}}}]}]})",
                "/objects/0/components/0/fields/onFire/calls/0/arg: unknown member \"Medium\" of enum TestMode"},
        BadCase{
            "ReferenceToNothing",
            R"({"objects": [{"children": [{"components": [{"type": "TestRecorder", "fields": {"target": {"ref": "Ghost"}}}]}]}]})",
            "/objects/0/children/0/components/0/fields/target: reference to nothing: no object at \"Ghost\""},
        BadCase{"IdToNothing",
                R"({"objects": [{"components": [{"type": "TestRecorder", "fields": {"target": {"id": "ghost"}}}]}]})",
                "/objects/0/components/0/fields/target: reference to nothing: no id \"ghost\""},
        BadCase{
            "MissingComponent",
            R"({"objects": [{"name": "X", "components": [{"type": "TestRecorder", "fields": {"peer": {"ref": "Y"}}}]}, {"name": "Y"}]})",
            "/objects/0/components/0/fields/peer: reference to nothing: \"Y\" has no component TestRecorder"},
        BadCase{"CallTargetToNothing",
                R"({"objects": [{"name": "X", "components": [{"type": "TestRecorder", "fields": {"onFire": {"calls": [
                    {"target": {"ref": "Y"}, "method": "SetActive", "arg": true}]}}}]}]})",
                "/objects/0/components/0/fields/onFire/calls/0/target: reference to nothing: no object at \"Y\""},
        BadCase{"WrongValueType",
                R"({"objects": [{"components": [{"type": "TestRecorder", "fields": {"count": "seven"}}]}]})",
                "/objects/0/components/0/fields/count: expected an integer, got the string \"seven\""},
        BadCase{"OutOfRange", R"({"objects": [{"components": [{"type": "TestRecorder", "fields": {"small": 300}}]}]})",
                "/objects/0/components/0/fields/small: number out of range: 300"},
        BadCase{"FloatOutOfRange",
                R"({"objects": [{"components": [{"type": "TestRecorder", "fields": {"speed": 1e300}}]}]})",
                "/objects/0/components/0/fields/speed: number out of range: 1e+300"},
        BadCase{"DuplicateId", R"({"objects": [{"id": "x"}, {"id": "x"}]})", "/objects/1/id: id \"x\" is used twice"},
        BadCase{
            "MissingAsset",
            R"({"objects": [{"components": [{"type": "TestRecorder", "fields": {"sprite": "sprites/none.txt"}}]}]})",
            "/objects/0/components/0/fields/sprite: " GLOSSMEND_SOURCE_DIR
            "/tests/engine/scene/fixtures/content/sprites/none.txt: no such file"},
        BadCase{"UnknownObjectKey", R"({"objects": [{"name": "X", "compnents": []}]})",
                "/objects/0/compnents: unknown key \"compnents\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is valid JSON, only very deep, so the error has to come from the limit on nested
// objects and not from the parser.
TEST_F(SceneLoaderTest, HostileNestingIsRefusedNotRecursedInto) {
  std::string json = R"({"objects": [)", close = "]}";
  std::string where = "/objects/0";
  // Opens 300 objects, each inside the children of the one before, which is well past the limit of
  // 256.
  for (int i = 0; i < 300; ++i) {
    json += R"({"children": [)";
    // Builds the closing brackets alongside, one pair for each object opened, so that json + close
    // is balanced.
    close = "]}" + close;
    // The outermost object is /objects/0 itself, so i = 0 adds nothing. The steps 1 to 256 then
    // lead to the 257th object, the first one beyond the limit, and that is the place the message
    // must name. Deeper levels are left out because loading stops there.
    if (i > 0 && i <= 256) where += "/children/0";
  }
  std::string f = WriteFile("deep.json", json + close);
  try {
    LoadNow(f);
    FAIL();
  } catch (const SceneLoadError& e) {
    EXPECT_EQ(std::string(e.what()), f + ": " + where + ": objects nested more than 256 deep");
  }
}

// Here the scene file itself is missing, so the message has no place inside a file: just the path
// and the reason.
TEST_F(SceneLoaderTest, MissingFileNamesTheFile) {
  try {
    LoadNow(FixtureContent() + "/scenes/NoSuch.json");
    FAIL();
  } catch (const SceneLoadError& e) {
    EXPECT_EQ(std::string(e.what()), FixtureContent() + "/scenes/NoSuch.json: no such file");
  }
}

}  // namespace
}  // namespace scenetest
