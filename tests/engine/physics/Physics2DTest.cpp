/*
 * Runs 2D physics through whole engine frames and checks contact callbacks, pointer callbacks,
 * queries and loading from scene data. Box builds an object with a collider and a Recorder, which
 * turns its callbacks into text lines in the fixture's events list; the tests move objects, call
 * Step and then count or compare those lines. Stepping by kStep gives one fixed step per frame,
 * which makes the number of contact callbacks predictable. Pointer tests turn screen points into
 * world points through a static mapping function or the main camera, so a test that sets the
 * function puts it back to null at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// Writes every contact and pointer callback it gets as "<kind> <other object>".
struct Recorder : Component {
  // Scene data names this component by the string given here, not by the struct's name, as the
  // scene file test further down does.
  GLOSSMEND_DECLARE_AS(Recorder, "PhysicsTestRecorder") {}

 public:
  // Not owned, and null until Box or a test sets it. Put does not check it, so it must be set
  // before the first Step that can deliver a callback.
  std::vector<std::string>* log = nullptr;
  int fixedSteps = 0;
  // The receiver's name comes first, so the two sides of one contact can be counted apart: "tool
  // TriggerEnter mud1" and "mud1 TriggerEnter tool". Pointer hooks have no other side and pass
  // null, written as "-".
  void Put(const std::string& kind, const Collider2D* other) {
    log->push_back(GetName() + " " + kind + " " + (other ? other->GetName() : std::string("-")));
  }
  // Lets a test compare the number of Stay calls with the fixed steps that really ran.
  void FixedUpdate() override { ++fixedSteps; }
  void OnTriggerEnter2D(Collider2D* o) override { Put("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D* o) override { Put("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D* o) override { Put("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { Put("CollisionEnter", c.collider); }
  void OnCollisionStay2D(const Collision2D& c) override { Put("CollisionStay", c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Put("CollisionExit", c.collider); }
  void OnMouseDown() override { Put("MouseDown", nullptr); }
  void OnMouseDrag() override { Put("MouseDrag", nullptr); }
  void OnMouseUp() override { Put("MouseUp", nullptr); }
};

class Physics2DTest : public test::EngineTest {
 protected:
  static constexpr double kStep = 0.02;  // one fixed step per frame

  // The position is in world space even when a parent is given. Size and trigger flag are set
  // after the collider is added but before any Step, so the first physics step already sees the
  // final values.
  SceneObject* Box(const std::string& name, Vector2 at, Vector2 size = {1, 1}, bool trigger = false,
                   Transform* parent = nullptr) {
    SceneObject* o = CreateObject(name, parent);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    o->AddComponent<Recorder>()->log = &events;
    return o;
  }
  // Matches whole lines and counts everything since the list was last cleared, so repeated checks
  // in one test see running totals, not the lines of the latest Step.
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& e : events) n += e == line;
    return n;
  }
  std::vector<std::string> events;
};

// The same expectations must hold for a trigger without a body, for one with a kinematic body, and
// for one whose own local transform never changes because only its parent is moved.
enum class ToolKind { Plain, Kinematic, ChildOfMovedParent };

class DraggedTool : public Physics2DTest, public ::testing::WithParamInterface<ToolKind> {};

// The dragged tool: a trigger moved by code every frame over two fixed dirt boxes.
TEST_P(DraggedTool, EnterStayOncePerFixedStepAndExit) {
  Box("mud1", {0, 0});
  Box("mud2", {5, 0});
  SceneObject* holder = nullptr;
  SceneObject* tool;
  if (GetParam() == ToolKind::ChildOfMovedParent) {
    holder = CreateObject("ToolsParent");
    holder->transform().SetPosition({-3, 0, 0});
    tool = Box("tool", {-3, 1.5f}, {0.5f, 0.5f}, true, &holder->transform());
  } else {
    tool = Box("tool", {-3, 0}, {0.5f, 0.5f}, true);
  }
  // A new body is dynamic unless told otherwise, so without this gravity would pull the tool away
  // from where moveTo puts it.
  if (GetParam() == ToolKind::Kinematic) tool->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  // The child sits 1.5 above its parent: moving the parent to (x, -1.5) puts the tool at (x, 0).
  Transform& moved = holder ? holder->transform() : tool->transform();
  auto moveTo = [&](float x) { moved.SetPosition({x, holder ? -1.5f : 0.0f, 0}); };

  // The tool now spans x from -3.25 to -2.75, clear of mud1, whose left edge is at -0.5. For the
  // child case this also lowers the parent, bringing the tool to y 0.
  moveTo(-3);
  Step(2, kStep);
  EXPECT_TRUE(events.empty());

  moveTo(0);  // onto mud1
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerEnter mud1"), 1);
  EXPECT_EQ(Count("mud1 TriggerEnter tool"), 1);
  const int stepsBefore = tool->GetComponent<Recorder>()->fixedSteps;
  // At the last position, x = 0.25, the tool spans 0 to 0.5 and so never leaves mud1 during the
  // loop.
  for (int i = 1; i <= 5; ++i) {
    moveTo(0.05f * i);  // dragged along, still inside
    Step(1, kStep);
  }
  const int steps = tool->GetComponent<Recorder>()->fixedSteps - stepsBefore;
  EXPECT_EQ(steps, 5);
  // The total equals the five steps after the entering one, so the step that reports Enter does
  // not report Stay as well.
  EXPECT_EQ(Count("tool TriggerStay mud1"), steps);
  EXPECT_EQ(Count("mud1 TriggerStay tool"), steps);
  EXPECT_EQ(Count("tool TriggerEnter mud1"), 1);

  // mud1 ends at 0.5 and mud2 begins at 4.5, so nothing is touched between them; the exit from one
  // and the entry into the other fall in the same step.
  moveTo(5);  // leaves mud1 for mud2 in one move
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerExit mud1"), 1);
  EXPECT_EQ(Count("mud1 TriggerExit tool"), 1);
  EXPECT_EQ(Count("tool TriggerEnter mud2"), 1);

  tool->GetComponent<BoxCollider2D>()->SetEnabled(false);  // exit when the collider goes off
  Step(1, kStep);
  EXPECT_EQ(Count("mud2 TriggerExit tool"), 1);
  EXPECT_EQ(Count("tool TriggerExit mud2"), 1);
  // Comparing the size of the list catches a line of any kind, not just the ones counted above.
  const size_t n = events.size();
  Step(3, kStep);
  EXPECT_EQ(events.size(), n) << "no contacts while disabled";

  // Nothing has moved, yet switching the collider on again counts as a new contact and brings a
  // second Enter.
  tool->GetComponent<BoxCollider2D>()->SetEnabled(true);
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerEnter mud2"), 2);
}

INSTANTIATE_TEST_SUITE_P(Tools, DraggedTool,
                         ::testing::Values(ToolKind::Plain, ToolKind::Kinematic, ToolKind::ChildOfMovedParent));

TEST_F(Physics2DTest, FixedCollidersOfOneBranchNeverMeet) {
  SceneObject* tool = Box("tool", {0, 0}, {1, 1}, true);
  Box("nozzle", {0, 0.2f}, {0.5f, 0.5f}, true, &tool->transform());
  Box("mud", {0, 0});
  Step(2, kStep);
  EXPECT_EQ(Count("tool TriggerEnter nozzle"), 0);
  EXPECT_EQ(Count("nozzle TriggerEnter tool"), 0);
  // Tool and nozzle each meet the mud on their own. If the child's contact were passed up to its
  // parent, this count would be 2.
  EXPECT_EQ(Count("tool TriggerEnter mud"), 1);
  EXPECT_EQ(Count("nozzle TriggerEnter mud"), 1);
}

TEST_F(Physics2DTest, NoStayInFramesWithoutAFixedStep) {
  Box("mud", {0, 0});
  Box("tool", {0, 0}, {0.5f, 0.5f}, true);
  Step(1, kStep);
  ASSERT_EQ(Count("tool TriggerEnter mud"), 1);
  Step(1, 0.005);  // a quarter step: no physics this frame
  EXPECT_EQ(Count("tool TriggerStay mud"), 0);
  // The 0.005 left over plus 0.02 makes 0.025, which still holds just one fixed step and so one
  // Stay.
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerStay mud"), 1);
}

TEST_F(Physics2DTest, ExitOnDeactivateAndDestroyNeverToTheGoneSide) {
  Box("mud1", {0, 0});
  Box("mud2", {0, 0.2f});
  SceneObject* tool = Box("tool", {0, 0}, {0.5f, 0.5f}, true);
  Step(1, kStep);
  ASSERT_EQ(Count("mud1 TriggerEnter tool"), 1);
  ASSERT_EQ(Count("mud2 TriggerEnter tool"), 1);

  SceneObject::Find("mud1")->SetActive(false);
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerExit mud1"), 1);
  EXPECT_EQ(Count("mud1 TriggerExit tool"), 0) << "inactive objects get nothing";

  SceneObject::Destroy(SceneObject::Find("mud2"));
  Step(1, kStep);
  // The line carries the name of the destroyed object, so the collider passed to Exit must still
  // be able to give its name at that moment.
  EXPECT_EQ(Count("tool TriggerExit mud2"), 1);
  EXPECT_EQ(Count("mud2 TriggerExit tool"), 0) << "destroyed objects get nothing";
  (void)tool;
}

// Contact scripts destroy colliders from inside their own contact callbacks.
struct DestroyOnStay : Component {
  // Both colliders of the pair are destroyed while the engine is still handing out their contact.
  // Only the colliders go; the objects and their Recorders live on, which is why both sides can
  // still be told of the exit.
  void OnTriggerStay2D(Collider2D* other) override {
    SceneObject::Destroy(GetComponent<BoxCollider2D>());
    SceneObject::Destroy(other);
  }
};

TEST_F(Physics2DTest, CollidersDestroyedInsideACallback) {
  Box("mud", {0, 0});
  SceneObject* tool = Box("tool", {0, 0}, {0.5f, 0.5f}, true);
  tool->AddComponent<DestroyOnStay>();
  // The first step brings Enter and the second brings Stay, inside which both colliders are
  // destroyed. The exits have to arrive by the end of these two steps.
  Step(2, kStep);
  EXPECT_EQ(Count("tool TriggerStay mud"), 1);
  EXPECT_EQ(Count("mud TriggerStay tool"), 0) << "the contact ended inside the tool's callback";
  EXPECT_EQ(Count("tool TriggerExit mud"), 1);
  EXPECT_EQ(Count("mud TriggerExit tool"), 1);
  Step(3, kStep);
  EXPECT_EQ(Count("tool TriggerStay mud"), 1);
}

struct ThrowsOnEnter : Component {
  void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("no such dirt"); }
};

TEST_F(Physics2DTest, FaultInACallbackIsLoggedAndContactsGoOn) {
  SetRethrowFaults(false);
  Box("mud", {0, 0});
  SceneObject* tool = Box("tool", {0, 0}, {0.5f, 0.5f}, true);
  tool->AddComponent<ThrowsOnEnter>();
  Step(3, kStep);
  EXPECT_EQ(Count("mud TriggerEnter tool"), 1);
  // Of the three steps the first gives Enter and the other two give Stay, so the throw in Enter
  // did not drop the contact.
  EXPECT_EQ(Count("tool TriggerStay mud"), 2);
  EXPECT_TRUE(log().ContainsSubstring("no such dirt"));
  // The contact must also end in the normal way after the fault, with the exit reaching the other
  // side.
  tool->transform().SetPosition({5, 0, 0});
  Step(1, kStep);
  EXPECT_EQ(Count("mud TriggerExit tool"), 1);
}

TEST_F(Physics2DTest, BodyAddedAtRunTimeFallsWithItsColliders) {
  SceneObject* leaf = Box("leaf", {0, 5});
  Box("ground", {0, -5}, {20, 1}, true);
  Step(5, kStep);
  EXPECT_FLOAT_EQ(leaf->transform().position().y, 5.0f) << "no rigid body, no gravity";

  auto* rb = leaf->AddComponent<Rigidbody2D>();
  // The collider knows its new body straight after AddComponent, before any Step has run.
  EXPECT_EQ(leaf->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  Step(50, kStep);  // 1 s of free fall
  const float y = leaf->transform().position().y;
  // Free fall over 1 s covers about 4.9, so y ends near 0.1. The tolerance leaves room for the
  // error of moving in steps of 0.02 s instead of along the exact curve.
  EXPECT_NEAR(y, 5.0f - 0.5f * 9.81f, 0.3f);
  EXPECT_LT(rb->velocity().y, -9.0f);
  // After 1.6 s the leaf has fallen about 12.6 and has passed through the ground, whose top is at
  // -4.5. A trigger reports the contact but does not stop the body.
  Step(30, kStep);
  EXPECT_EQ(Count("leaf TriggerEnter ground"), 1) << "the falling collider meets a fixed trigger";
}

TEST_F(Physics2DTest, BodyWithoutCollidersStillFallsAndGravityScaleCounts) {
  SceneObject* a = CreateObject("a");
  a->AddComponent<Rigidbody2D>();
  SceneObject* b = CreateObject("b");
  b->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
  SceneObject* k = CreateObject("k");
  auto* kin = k->AddComponent<Rigidbody2D>();
  // A kinematic body ignores gravity but follows its velocity: 1 unit per second over 50 steps of
  // 0.02 s moves it to x = 1 and leaves y at 0.
  kin->bodyType = RigidbodyType2D::Kinematic;
  kin->SetVelocity({1, 0});
  Step(50, kStep);
  EXPECT_NEAR(a->transform().position().y, -4.9f, 0.3f);
  EXPECT_FLOAT_EQ(b->transform().position().y, 0.0f);
  EXPECT_NEAR(k->transform().position().x, 1.0f, 1e-3);
  EXPECT_FLOAT_EQ(k->transform().position().y, 0.0f);
}

TEST_F(Physics2DTest, CollisionsOfADynamicBodyOnTheFloor) {
  Box("floor", {0, 0}, {10, 1});
  SceneObject* crate = Box("crate", {0, 1.2f});
  crate->AddComponent<Rigidbody2D>();
  // The floor's top is at 0.5 and the crate is 0.5 from centre to edge, so it comes to rest at y =
  // 1 after a drop of 0.2.
  Step(60, kStep);
  EXPECT_EQ(Count("crate CollisionEnter floor"), 1);
  EXPECT_EQ(Count("floor CollisionEnter crate"), 1);
  // The drop takes about 0.2 s, some 10 of the 60 steps, and the rest are spent on the floor. The
  // bound is loose so that the exact landing step does not matter.
  EXPECT_GT(Count("crate CollisionStay floor"), 10);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f) << "rests on the floor";
  crate->transform().SetPosition({0, 5, 0});  // code teleports a dynamic body
  Step(1, kStep);
  EXPECT_EQ(Count("crate CollisionExit floor"), 1);
  // The position set by code wins over the one the simulation held. One step of gravity takes off
  // only a few thousandths, so y stays close to 5.
  EXPECT_GT(crate->transform().position().y, 4.9f);
}

TEST_F(Physics2DTest, ToolMovedOntoABodyAtRest) {
  Box("floor", {0, 0}, {10, 1});
  SceneObject* crate = Box("crate", {0, 1.02f});
  crate->AddComponent<Rigidbody2D>();
  SceneObject* tool = Box("tool", {-8, 1}, {0.5f, 0.5f}, true);
  // Physics engines commonly put a body to sleep after a long rest; a trigger moved onto it must
  // be noticed all the same.
  Step(150, kStep);  // long at rest
  // Drops the lines from the crate's landing, leaving only what the move causes.
  events.clear();
  tool->transform().SetPosition({0, 1, 0});
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerEnter crate"), 1);
  EXPECT_EQ(Count("crate TriggerEnter tool"), 1);
}

TEST_F(Physics2DTest, PointerDownDragUpGoToTheColliderThatWasPressed) {
  // A hundred screen units make one world unit, so the screen point (100, 100) lies on the pump at
  // (1, 1).
  Physics2D::SetScreenToWorld([](Vector2 s) { return Vector2{s.x / 100.0f, s.y / 100.0f}; });
  Box("pump", {1, 1});
  SceneObject* front = Box("front", {3, 1});
  SceneObject* back = Box("back", {3, 1});
  // Both boxes cover the same area in x and y, so z alone decides which one the press goes to: -1
  // wins over 2.
  front->transform().SetPosition({3, 1, -1});  // nearer the camera
  back->transform().SetPosition({3, 1, 2});

  PressPointer({100, 100});
  Step();
  MovePointer({150, 120});
  Step();
  MovePointer({900, 900});  // off the collider: the drag goes on
  Step();
  ReleasePointer({900, 900});
  Step();
  Step();
  // The press frame gives only Down and the release frame only Up. The two frames between them
  // give one Drag each, and the extra Step at the end adds nothing.
  EXPECT_EQ(events,
            (std::vector<std::string>{"pump MouseDown -", "pump MouseDrag -", "pump MouseDrag -", "pump MouseUp -"}));
  events.clear();

  PressPointer({500, 500});  // nothing there
  Step();
  // The release happens over the pump, but the press at world (5, 5) picked no collider, so there
  // is none to receive an Up.
  ReleasePointer({100, 100});
  Step();
  EXPECT_TRUE(events.empty());

  PressPointer({300, 100});
  Step();
  ReleasePointer({300, 100});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"front MouseDown -", "front MouseUp -"}));
  // The mapping is static and would stay in force for later tests, such as the one that relies on
  // the main camera.
  Physics2D::SetScreenToWorld(nullptr);
}

TEST_F(Physics2DTest, PointerGoesThroughTheMainCamera) {
  SceneObject* camObj = CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  // No mapping function is set here, so screen points go through this camera, and its offset of 10
  // in x has to be part of the result.
  camObj->transform().SetPosition({10, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  Box("tyre", {12, 1});
  // The tyre covers 11.5 to 12.5 in x, so 12.2 is on it and 13.0 is beside it. Asking the camera
  // for the screen points keeps the test independent of the window size.
  Vector3 onTyre = cam->WorldToScreenPoint({12.2f, 1.2f, 0});
  Vector3 beside = cam->WorldToScreenPoint({13.0f, 1.0f, 0});
  PressPointer(beside.XY());
  Step();
  ReleasePointer(beside.XY());
  Step();
  EXPECT_TRUE(events.empty());
  PressPointer(onTyre.XY());
  Step();
  ReleasePointer(onTyre.XY());
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"tyre MouseDown -", "tyre MouseUp -"}));
}

TEST_F(Physics2DTest, PointerSkipsDisabledComponentsAndColliders) {
  Physics2D::SetScreenToWorld([](Vector2 s) { return s; });
  SceneObject* a = Box("a", {0, 0});
  // Here the collider can be hit but the component that would be called is off. For b it is the
  // other way round: the component is on but the collider is not.
  a->GetComponent<Recorder>()->SetEnabled(false);
  SceneObject* b = Box("b", {5, 0});
  b->GetComponent<BoxCollider2D>()->SetEnabled(false);
  for (Vector2 p : {Vector2{0, 0}, Vector2{5, 0}}) {
    PressPointer(p);
    Step();
    ReleasePointer(p);
    Step();
  }
  EXPECT_TRUE(events.empty());
  Physics2D::SetScreenToWorld(nullptr);
}

TEST_F(Physics2DTest, QueriesUseTheCurrentShapes) {
  SceneObject* box = Box("box", {0, 0}, {2, 1});
  box->transform().SetEulerAngles({0, 0, 90});  // now 1 wide, 2 high
  SceneObject* ball = CreateObject("ball");
  ball->transform().SetPosition({5, 0, 0});
  ball->transform().SetLocalScale({2, 2, 1});
  ball->AddComponent<CircleCollider2D>()->radius = 0.5f;  // radius 1 in the world

  // No Step runs anywhere in this test, so the queries must take account of the rotation and scale
  // set just before. Turned by 90 degrees, the box reaches 1 up but only 0.5 sideways.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), box->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({5.9f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({6.1f, 0}), nullptr);

  RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider2D>());
  // The ray starts at x = -5 and meets the turned box's left edge at -0.5, which is 4.5 away; the
  // normal points back towards the start.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4);
  // Starting at x = 2 puts the box behind the ray, so the first hit is the ball's left edge at 5 -
  // 1 = 4.
  hit = Physics2D::Raycast({2, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 4.0f, 1e-4);
  // The ball is 2 away, so a limit of 1.5 ends the ray before it gets there.
  EXPECT_FALSE(Physics2D::Raycast({2, 0}, {1, 0}, 1.5f));
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}));

  box->layer = Physics2D::IgnoreRaycastLayer;
  // The default layer mask leaves this layer out for point queries too, not only for rays; asking
  // for all layers finds the box again.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0.9f}, Physics2D::AllLayers), nullptr);
}

TEST_F(Physics2DTest, ScaleChangeRebuildsTheShape) {
  Box("mud", {3, 0});
  SceneObject* tool = Box("tool", {0, 0}, {1, 1}, true);
  Step(2, kStep);
  EXPECT_TRUE(events.empty());
  // The tool now spans -3 to 3 and overlaps the mud, which begins at 2.5. Its position has not
  // changed, so only the new scale can bring about this contact.
  tool->transform().SetLocalScale({6, 1, 1});
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerEnter mud"), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Scene files set these fields by name.
TEST_F(Physics2DTest, FieldsAsScenesWriteThem) {
  SceneObject* o = CreateObject("tool");
  // Sets fields on a live component the way a scene record would: finds the type description, gets
  // the object pointer it expects and reads the JSON into it. The ASSERT leaves only this lambda,
  // not the test, which also means the lambda has to return void.
  auto read = [](Component& c, const char* json) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
    ASSERT_NE(type, nullptr);
    LoadContext ctx("scenes/test.json");
    detail::ReadRecordFields(*type, type->fromObject(&c), Json::parse(json), ctx, "");
  };
  auto* box = o->AddComponent<BoxCollider2D>();
  read(*box, R"({"size": {"x": 2, "y": 3}, "offset": {"x": 0.5, "y": -1}, "isTrigger": true})");
  EXPECT_EQ(box->size, Vector2(2, 3));
  EXPECT_EQ(box->offset, Vector2(0.5f, -1));
  EXPECT_TRUE(box->isTrigger);
  auto* circle = CreateObject("ball")->AddComponent<CircleCollider2D>();
  read(*circle, R"({"radius": 2, "isTrigger": true})");
  EXPECT_FLOAT_EQ(circle->radius, 2.0f);
  auto* rb = o->AddComponent<Rigidbody2D>();
  // Enum fields are given by the name of the value, not by number.
  read(*rb, R"({"bodyType": "Kinematic", "gravityScale": 0, "mass": 3, "constraints": "FreezeRotation"})");
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
  EXPECT_FLOAT_EQ(rb->mass, 3.0f);
  // A field name the type does not know is an error rather than being skipped, so a misspelled
  // field cannot leave a default in place unnoticed.
  EXPECT_THROW(read(*box, R"({"sizee": {"x": 1, "y": 1}})"), SceneLoadError);
}

// Pairs with GLOSSMEND_DECLARE_AS in the struct; the next test needs Recorder to be creatable from
// its string name.
GLOSSMEND_DEFINE(Recorder);

TEST_F(Physics2DTest, ASceneFileBuildsTheSameWorld) {
  const auto file = dataDir() / "Level_test.json";
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // flushed and closed before it is loaded.
  std::ofstream(file) << R"({"objects": [
    {"name": "mud1", "transform": {"position": {"x": 0, "y": 0}},
     "components": [{"type": "BoxCollider2D", "fields": {"size": {"x": 2, "y": 1}}}, {"type": "PhysicsTestRecorder"}]},
    {"name": "ToolsParent", "transform": {"position": {"x": -5, "y": 0}}, "children": [
      {"name": "tool", "transform": {"position": {"x": 0, "y": 1.5}},
       "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.25, "isTrigger": true}},
                      {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, {"type": "PhysicsTestRecorder"}]}]},
    {"name": "leaf", "transform": {"position": {"x": 20, "y": 0}},
     "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D", "fields": {"gravityScale": 2}}]}]})";
  engine().sceneManager().LoadSceneFileNow(file.string());
  // The load is complete without a Step, so the objects can be found at once. Loaded Recorders
  // still have a null log, which must be set before physics runs; the leaf has no Recorder and is
  // left out.
  for (const char* name : {"mud1", "tool"}) SceneObject::Find(name)->GetComponent<Recorder>()->log = &events;
  SceneObject* parent = SceneObject::Find("ToolsParent");
  // Positions in the scene are relative to the parent, so the tool at (0, 1.5) lands at (0.5, 0)
  // in the world, inside mud1, which spans -1 to 1.
  parent->transform().SetPosition({0.5f, -1.5f, 0});
  Step(1, kStep);
  EXPECT_EQ(Count("tool TriggerEnter mud1"), 1);
  EXPECT_EQ(Count("mud1 TriggerEnter tool"), 1);
  Step(49, kStep);
  // In all 50 steps have run, which is 1 s. With gravity doubled the fall is 0.5 * 2 * 9.81 = 9.81
  // from a start at y = 0.
  EXPECT_NEAR(SceneObject::Find("leaf")->transform().position().y, -9.81f, 0.5f);
}

// Hover hooks, recorded apart from the other callbacks.
struct HoverRecorder : Component {
  std::vector<std::string>* log = nullptr;
  void OnMouseEnter() override { log->push_back(GetName() + " Enter"); }
  void OnMouseExit() override { log->push_back(GetName() + " Exit"); }
  void OnMouseOver() override { log->push_back(GetName() + " Over"); }
};

TEST_F(Physics2DTest, PointerEntersOverAndExitsTheColliderUnderIt) {
  Physics2D::SetScreenToWorld([](Vector2 s) { return s; });
  std::vector<std::string> hover;
  SceneObject* a = Box("a", {0, 0});
  SceneObject* b = Box("b", {5, 0});
  a->AddComponent<HoverRecorder>()->log = &hover;
  b->AddComponent<HoverRecorder>()->log = &hover;
  MovePointer({9, 9});
  Step();
  EXPECT_TRUE(hover.empty());
  MovePointer({0, 0});
  // The first of these frames gives Enter and Over together, the second Over alone.
  Step(2);
  MovePointer({5, 0});  // straight from a to b
  Step();
  PressPointer({5, 0});  // pressing does not end the hover
  Step();
  MovePointer({9, 9});
  // The button is still held from the press, yet leaving the collider brings the exit; the second
  // frame adds nothing.
  Step(2);
  // The move from a to b fits in one frame, with the exit from the old collider ahead of the entry
  // into the new one.
  EXPECT_EQ(hover, (std::vector<std::string>{"a Enter", "a Over", "a Over", "a Exit", "b Enter", "b Over", "b Over",
                                             "b Exit"}));
  hover.clear();
  MovePointer({0, 0});
  Step();
  a->SetActive(false);  // gone from under the pointer: no exit to an inactive object
  Step();
  EXPECT_EQ(hover, (std::vector<std::string>{"a Enter", "a Over"}));
  Physics2D::SetScreenToWorld(nullptr);
}

}  // namespace
}  // namespace engine
