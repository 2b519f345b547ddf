/*
 * Tests the calls that a scene file attaches to an event field, from loading to invoking. Load()
 * writes a scene whose Src object holds the events and whose objects B to E serve as targets, then
 * empties the journal. A test invokes an event on src and compares the journal, where the target's
 * methods have noted themselves in call order. Calls that break the argument rules must fail while
 * the file loads, before any event is invoked.
 */
#include <gtest/gtest.h>

#include "SceneFixtures.h"

namespace scenetest {
namespace {

using ::testing::ElementsAre;

// Holds the standard scene for event tests. B and E carry a TestRecorder, C a TestDerived, and D
// no component, so a call on D leaves no journal entry and has to be checked through the object's
// state.
class SceneEventTest : public SceneTest {
 protected:
  // Both parameters are the text of a JSON array and are pasted in unchanged; the default "[]"
  // gives onValue no calls.
  void Load(const std::string& calls, const std::string& valueCalls = "[]") {
    std::string f = WriteFile("events.json", R"({"objects": [
      {"name": "Src", "components": [{"type": "TestRecorder", "fields": {
        "onFire": {"calls": )" + calls + R"(}, "onValue": {"calls": )" +
                                                 valueCalls + R"(}}}]},
      {"name": "B", "components": [{"type": "TestRecorder"}]},
      {"name": "C", "components": [{"type": "TestDerived"}]},
      {"name": "D"},
      {"name": "E", "components": [{"type": "TestRecorder"}]}]})");
    LoadNow(f);
    // One frame lets the Start hooks run before the journal is cleared, so a test that steps later
    // won't find them among its event entries.
    Step();
    src = Named("Src")->GetComponent<TestRecorder>();
    Journal().clear();
  }
  // Set by Load() and null until then; it points into the loaded scene and does not own the
  // recorder.
  TestRecorder* src = nullptr;
};

// One call for each argument kind. "Fast" arrives as the enum value 2, and TakeRecorder accepts C
// because a TestDerived is a TestRecorder.
TEST_F(SceneEventTest, InvokesDeclaredMethodsWithEachArgumentKindInOrder) {
  Load(R"([
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "Ping"},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeInt", "arg": 3},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeFloat", "arg": 1.5},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeString", "arg": "hi"},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeBool", "arg": true},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeMode", "arg": "Fast"},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeObject", "arg": {"ref": "D"}},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeRecorder", "arg": {"ref": "C"}},
    {"target": {"ref": "C"}, "component": "TestDerived", "method": "Ping"},
    {"target": {"ref": "D"}, "method": "SetActive", "arg": false},
    {"target": {"ref": "E"}, "component": "TestRecorder", "method": "enabled", "arg": false}
  ])");
  src->onFire.Invoke();
  // Eleven calls give ten entries: SetActive on D writes none, and switching off "enabled" on E
  // shows up as its OnDisable hook.
  EXPECT_THAT(Journal(), ElementsAre("Ping:B", "TakeInt:B:3", "TakeFloat:B:1.5", "TakeString:B:hi", "TakeBool:B:true",
                                     "TakeMode:B:2", "TakeObject:B:D", "TakeRecorder:B:C", "Ping:C", "OnDisable:E"));
  EXPECT_FALSE(Named("D")->activeSelf());
  EXPECT_FALSE(Named("E")->GetComponent<TestRecorder>()->enabled());
}

// A dynamic call receives the value given to Invoke, while a call with "arg" keeps its value from
// the file: Invoke(2.5f) gives 2.5 to the first and 7 to the second.
TEST_F(SceneEventTest, DynamicCallsTakeTheEventsArgument) {
  Load("[]", R"([
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeFloat", "dynamic": true},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeFloat", "arg": 7}
  ])");
  src->onValue.Invoke(2.5f);
  EXPECT_THAT(Journal(), ElementsAre("TakeFloat:B:2.5", "TakeFloat:B:7"));
}

// Writes its own scene because Load() fills only onFire and onValue.
TEST_F(SceneEventTest, EnumAndObjectEventsPassTheirArgumentOn) {
  std::string f = WriteFile("typed.json", R"({"objects": [
    {"name": "Src", "components": [{"type": "TestRecorder", "fields": {
      "onMode": {"calls": [{"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeMode", "dynamic": true}]},
      "onObject": {"calls": [{"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeObject", "dynamic": true},
                             {"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeRecorder", "dynamic": true}]}}}]},
    {"name": "B", "components": [{"type": "TestRecorder"}]}]})");
  LoadNow(f);
  auto* r = Named("Src")->GetComponent<TestRecorder>();
  Journal().clear();
  r->onMode.Invoke(TestMode::Slow);
  // The event carries a scene object, yet TakeRecorder wants a component: the call hands it the
  // TestRecorder found on that object, so both entries name B.
  r->onObject.Invoke(Named("B"));
  EXPECT_THAT(Journal(), ElementsAre("TakeMode:B:1", "TakeObject:B:B", "TakeRecorder:B:B"));
}

// Two kinds of receivers share one event: listeners added in code and calls from the scene file.
// Removing all listeners drops only the first kind, so Ping is heard from both invokes and heard
// stays at 1.
TEST_F(SceneEventTest, RemoveAllListenersKeepsTheSceneCalls) {
  Load(R"([{"target": {"ref": "B"}, "component": "TestRecorder", "method": "Ping"}])");
  int heard = 0;
  src->onFire.AddListener([&] { ++heard; });
  src->onFire.Invoke();
  EXPECT_EQ(heard, 1);
  src->onFire.RemoveAllListeners();
  src->onFire.Invoke();
  EXPECT_EQ(heard, 1);
  EXPECT_THAT(Journal(), ElementsAre("Ping:B", "Ping:B"));
  EXPECT_EQ(src->onFire.PersistentCallCount(), 1u);
}

// The first call has lost its target and the second throws; the third must still run.
TEST_F(SceneEventTest, GoneTargetsAreSkippedAndAFaultDoesNotStopTheRest) {
  Load(R"([
    {"target": {"ref": "C"}, "component": "TestDerived", "method": "Ping"},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "Boom"},
    {"target": {"ref": "B"}, "component": "TestRecorder", "method": "Ping"}
  ])");
  SceneObject::DestroyImmediate(Named("C"));
  te_->SetRethrowFaults(false);  // the game's behaviour: logged, and the frame goes on
  // Cleared after the destruction, since destroying C runs hooks that write to the journal too.
  Journal().clear();
  src->onFire.Invoke();
  EXPECT_THAT(Journal(), ElementsAre("Ping:B"));
  // Boom throws without noting itself, so the log is the only trace of that call.
  EXPECT_TRUE(log_->ContainsSubstring("boom"));
}

// Each case puts one faulty call into onFire and expects the load to fail with the exact place.
TEST_F(SceneEventTest, ArgumentRulesAreCheckedWhenTheFileLoads) {
  struct Case {
    const char* call;
    // Appended directly to the call's path: it starts with ":" when the call as a whole is at
    // fault, or with a key such as "/arg" when one entry is.
    const char* message;
  };
  const std::string at = "/objects/0/components/0/fields/onFire/calls/0";
  for (const Case& c : {
           Case{R"({"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeInt"})",
                ": method \"TakeInt\" needs an \"arg\""},
           Case{R"({"target": {"ref": "B"}, "component": "TestRecorder", "method": "Ping", "arg": 1})",
                "/arg: method \"Ping\" takes no argument"},
           Case{R"({"target": {"ref": "B"}, "component": "TestRecorder", "method": "Ping", "dynamic": true})",
                "/dynamic: method \"Ping\" takes no argument"},
           Case{R"({"target": {"ref": "B"}, "component": "TestRecorder", "method": "TakeInt", "arg": 1.5})",
                "/arg: expected an integer, got the number 1.5"},
           Case{R"({"target": {"ref": "B"}, "component": "Nope", "method": "Ping"})",
                "/component: unknown type \"Nope\""},
           Case{R"({"target": {"ref": "D"}, "component": "TestRecorder", "method": "Ping"})",
                "/target: reference to nothing: no object at \"D\""},
           Case{R"({"target": {"ref": "B"}, "component": "TestDerived", "method": "Ping"})",
                "/target: reference to nothing: \"B\" has no component TestDerived"},
       }) {
    // This scene holds only Src and B, so the case that targets "D" finds no object at all. The
    // first literal is wrapped in std::string because two plain literals or char pointers can't be
    // joined with +.
    std::string f =
        WriteFile("bad-call.json", std::string(R"({"objects": [{"name": "Src", "components": [{"type": "TestRecorder",
        "fields": {"onFire": {"calls": [)") +
                                       c.call + R"(]}}}]}, {"name": "B", "components": [{"type": "TestRecorder"}]}]})");
    try {
      LoadNow(f);
      ADD_FAILURE() << c.call;
    } catch (const SceneLoadError& e) {
      EXPECT_EQ(std::string(e.what()), f + ": " + at + c.message);
    }
  }
}

// Two methods under one name, with and without an argument.
class TestOverloads : public Component {
  // The address of an overloaded method is ambiguous on its own; the signature given to Method
  // picks the overload, and both are then registered under "Add".
  GLOSSMEND_DECLARE(TestOverloads) {
    type.Method<void()>("Add", &TestOverloads::Add).Method<void(int)>("Add", &TestOverloads::Add);
  }

 public:
  // Left out of the declaration, as it is a record for the test and not a field for scene files.
  std::vector<std::string> calls;
  void Add() { calls.push_back("Add()"); }
  void Add(int n) { calls.push_back("Add(" + std::to_string(n) + ")"); }
};

GLOSSMEND_DEFINE(TestOverloads);

// The overload follows from the call: no "arg" binds Add(), "arg": 2 binds Add(int), and the
// dynamic call from a float event also binds Add(int), where 5.0f arrives as 5.
TEST_F(SceneEventTest, ACallBindsTheOverloadThatFitsItsArgument) {
  std::string f = WriteFile("overloads.json", R"({"objects": [
    {"name": "Src", "components": [{"type": "TestRecorder", "fields": {
      "onFire": {"calls": [
        {"target": {"ref": "T"}, "component": "TestOverloads", "method": "Add"},
        {"target": {"ref": "T"}, "component": "TestOverloads", "method": "Add", "arg": 2}]},
      "onValue": {"calls": [{"target": {"ref": "T"}, "component": "TestOverloads", "method": "Add", "dynamic": true}]}}}]},
    {"name": "T", "components": [{"type": "TestOverloads"}]}]})");
  LoadNow(f);
  Step();
  // Hides the fixture's member of the same name, which is still null because Load() was not used.
  auto* src = Named("Src")->GetComponent<TestRecorder>();
  src->onFire.Invoke();
  src->onValue.Invoke(5.0f);
  EXPECT_THAT(Named("T")->GetComponent<TestOverloads>()->calls, ElementsAre("Add()", "Add(2)", "Add(5)"));
}

}  // namespace
}  // namespace scenetest
