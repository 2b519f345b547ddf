/*
 * Feeds simulated pointer input to the event system and checks hovering, selection, clicks, drags,
 * slider values and which canvas is on top. PressPointer, MovePointer and ReleasePointer set the
 * input, and the Step after them delivers it; Click needs no Step before its result is read.
 * Handlers leave their trace in a recorder, a counter or a list, which the tests compare in order.
 * RaycastAll is queried directly, without running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Records the pointer events it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// What scripts see in Update.
class SelectionProbe : public Component {
 public:
  std::vector<SceneObject*> seen;
  std::vector<bool> overUi;
  // Samples the event system from inside a frame. A check made after Step could not tell whether
  // input was handled before or after the scripts' Update; this one can.
  void Update() override {
    seen.push_back(EventSystem::current()->currentSelectedGameObject());
    overUi.push_back(EventSystem::current()->IsPointerOverGameObject());
  }
};

class EventSystemTest : public test::UiTest {};

TEST_F(EventSystemTest, PointerOverUiRespectsRaycastTargetsAndCanvasGroups) {
  // Rows name only the fields that differ from a plain, visible, blocking setup; `over` has no
  // default because it is the expected result and each row gives it.
  struct Case {
    const char* name;
    bool raycastTarget = true;
    bool parentBlocks = true;
    bool childIgnoresParent = false;
    float parentAlpha = 1.0f;
    bool active = true;
    bool over;
  };
  const Case table[] = {
      {.name = "Plain", .over = true},
      {.name = "NotARaycastTarget", .raycastTarget = false, .over = false},
      {.name = "GroupLetsThrough", .parentBlocks = false, .over = false},
      {.name = "ChildGroupIgnoresTheParent", .parentBlocks = false, .childIgnoresParent = true, .over = true},
      {.name = "InvisibleStillBlocks", .parentAlpha = 0.0f, .over = true},
      {.name = "Inactive", .active = false, .over = false},
  };
  for (const Case& c : table) {
    SceneObject* panel = CreateObject(c.name, &canvas->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.parentBlocks;
    group->alpha = c.parentAlpha;
    Image* img = MakeImage("Image", {100, 100}, {50, 50}, &panel->transform());
    img->raycastTarget = c.raycastTarget;
    if (c.childIgnoresParent) img->sceneObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    img->sceneObject().SetActive(c.active);
    MovePointer({100, 100});
    Step();
    EXPECT_EQ(eventSystem->IsPointerOverGameObject(), c.over) << c.name;
    // Moving off the image must clear the hover state too, also in the rows where it was set.
    MovePointer({400, 400});
    Step();
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject()) << c.name;
    // All rows use the same spot, so this panel has to be gone before the next one is built, or
    // its image could answer for the next row.
    SceneObject::Destroy(panel);
    Step();
  }
}

TEST_F(EventSystemTest, ThePressedButtonIsSelectedUntilAPressOverNothingBeforeUpdatesRun) {
  Button* button = MakeButton("Play", {270, 480});
  auto* probe = Create<SelectionProbe>("Probe");
  Step();
  Click({270, 480});
  EXPECT_EQ(Selected(), &button->sceneObject());
  // Drops the samples of earlier frames, so that the one entry expected below belongs to the press
  // frame.
  probe->seen.clear();
  PressPointer({30, 30});  // over nothing
  Step();
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0], nullptr);  // already cleared in the press frame's Update
  EXPECT_FALSE(probe->overUi[0]);
  ReleasePointer({30, 30});
  Step();
}

TEST_F(EventSystemTest, APressOnAnotherElementAlsoEndsTheSelection) {
  Button* button = MakeButton("Play", {270, 480});
  // An image without a button: it can be hit by the pointer but cannot become the selection.
  // Pressing it therefore clears the selection just as a press over nothing does.
  MakeImage("Backdrop", {100, 100});
  Click({270, 480});
  ASSERT_EQ(Selected(), &button->sceneObject());
  Click({100, 100});
  EXPECT_EQ(Selected(), nullptr);
  eventSystem->SetSelectedGameObject(&button->sceneObject());
  EXPECT_EQ(Selected(), &button->sceneObject());
  SceneObject::Destroy(&button->sceneObject());
  Step();
  EXPECT_EQ(Selected(), nullptr);  // a destroyed selection reads as none
}

TEST_F(EventSystemTest, ButtonListenersSceneCallsStayWhenCodeListenersAreRemoved) {
  Button* button = MakeButton("Quit", {270, 480});
  SceneObject* panel = CreateObject("Panel");
  // A persistent call names its target object and method as data instead of holding a function.
  // Here a click runs SetActive(false) on the panel, so the panel's active flag shows whether the
  // call ran.
  PersistentCall call;
  call.target = Handle<Object>(panel);
  call.methodName = "SetActive";
  call.argument = false;
  button->onClick.persistentCalls().push_back(call);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Click({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(panel->activeSelf());

  // Switched on again so that the second click has something to switch off; otherwise the last
  // check would pass even if the persistent call had been lost.
  panel->SetActive(true);
  button->onClick.RemoveAllListeners();
  EXPECT_EQ(button->onClick.PersistentCallCount(), 1u);
  Click({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameInteractableButton) {
  Button* a = MakeButton("A", {100, 100});
  Button* b = MakeButton("B", {400, 100});
  int clicksA = 0, clicksB = 0;
  a->onClick.AddListener([&] { ++clicksA; });
  b->onClick.AddListener([&] { ++clicksB; });
  // Pressed on A, released on B. Neither gets a click: A misses the release over itself, B never
  // had the press.
  PressPointer({100, 100});
  Step();
  MovePointer({400, 100});
  Step();
  ReleasePointer({400, 100});
  Step();
  EXPECT_EQ(clicksA + clicksB, 0);

  EXPECT_EQ(Selected(), &a->sceneObject());  // the press selected it
  // Empties the selection first. A is still selected from the press above, and the null check
  // below is about the disabled button not being selected again.
  Click({270, 800});                         // over nothing
  a->interactable = false;
  Click({100, 100});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(Selected(), nullptr);  // not interactable: not selected

  a->interactable = true;
  auto* group = a->sceneObject().AddComponent<CanvasGroup>();
  // The button's own flag is on here, so the missing click comes from the group alone.
  group->interactable = false;
  Click({100, 100});
  EXPECT_EQ(clicksA, 0);
  group->interactable = true;
  Click({100, 100});
  EXPECT_EQ(clicksA, 1);
  a->sceneObject().SetActive(false);
  a->Press();  // from code: an inactive button does nothing
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpTheHierarchy) {
  Image* parent = MakeImage("Card", {270, 480}, {300, 300});
  auto* rec = parent->sceneObject().AddComponent<Recorder>();
  auto* label = MakeImage("Label", {270, 480}, {50, 50}, &parent->transform())->sceneObject().AddComponent<Text>();
  (void)label;
  Click({270, 480});
  // The label has no pointer handlers, so its events climb to the card's recorder. The pointer
  // does not move during the click, hence no drag events.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
  auto* rec = MakeImage("Handle", {270, 480}, {200, 200})->sceneObject().AddComponent<Recorder>();
  PressPointer({270, 480});
  Step();
  MovePointer({275, 480});  // 5 px: not yet a drag
  Step();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down"}));
  // Now 30 px from the press point, which is past the threshold. This one frame gives both "begin"
  // and the first "drag"; the move to (310, 490) gives the second "drag", and the still frame
  // between them gives none.
  MovePointer({300, 480});
  Step();
  Step();  // no movement: no drag step
  MovePointer({310, 490});
  Step();
  ReleasePointer({310, 490});
  Step();
  // The drag handler also took the press, so the click still counts.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheButtonsClick) {
  Image* list = MakeImage("List", {270, 480}, {400, 400});
  auto* rec = list->sceneObject().AddComponent<Recorder>();
  Button* item = MakeButton("Item", {270, 480}, &list->transform());
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });
  // The button takes down and click; the list is the nearest drag handler.
  PressPointer({270, 480});
  Step();
  MovePointer({270, 520});
  Step();
  // Back to where the press began, so the release is over the button again. Without the 40 px trip
  // in between this would be a plain click; the drag is what cancels it.
  MovePointer({270, 480});
  Step();
  ReleasePointer({270, 480});
  Step();
  EXPECT_EQ(clicks, 0);
  // No "down", "up" or "click" here: the button, nearer to the pointer, took those, and only the
  // drag events went on to the list.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerAndReportsChanges) {
  Image* track = MakeImage("Volume", {270, 480}, {200, 20});
  auto* slider = track->sceneObject().AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  PressPointer({220, 480});  // a quarter along
  Step();
  // The track spans x 170 to 370, so 220 is 50 / 200 = 0.25 of the way, and a quarter of the range
  // 0 to 10 is 2.5. Past 370 the value stays at the maximum.
  EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
  MovePointer({400, 480});  // past the end
  Step();
  ReleasePointer({400, 480});
  Step();
  EXPECT_EQ(slider->value(), 10.0f);
  ASSERT_EQ(changes.size(), 2u);
  slider->SetValue(10.0f);  // unchanged: no event
  // With whole numbers on, 3.4 is stored and reported as 3. NaN ends up as 0, the minimum here,
  // and since that differs from 3 it is reported as a change.
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f, 3.0f, 0.0f}));
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingIsDeliveredAndNothingBreaks) {
  Button* button = MakeButton("Play", {270, 480});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  SceneObject::Destroy(&eventSystem->sceneObject());
  Step();
  // current() must turn null once the only event system is gone, and the click that follows must
  // run its frames without one.
  EXPECT_EQ(EventSystem::current(), nullptr);
  Click({270, 480});
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderIsOnTop) {
  Image* low = MakeImage("Low", {270, 480});
  auto* top = Create<Canvas>("Top");
  top->sortingOrder = 5;
  SceneObject* o = CreateObject("High", &top->transform());
  o->AddComponent<Image>()->rectTransform()->sizeDelta = {100, 100};
  // Hits come front to back. The order is worked out at the time of the call, so setting
  // sortingOrder to -1 below reverses the result with no Step in between.
  auto hits = EventSystem::RaycastAll({270, 480});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].sceneObject, o);
  EXPECT_EQ(hits[1].sceneObject, &low->sceneObject());
  top->sortingOrder = -1;
  EXPECT_EQ(EventSystem::RaycastAll({270, 480})[0].sceneObject, &low->sceneObject());
}

// Canvases of one sorting order stack in scene order, whatever order they were enabled in, and
// a canvas that goes away stops being hit at once.
TEST_F(EventSystemTest, CanvasesOfOneOrderStackInSceneOrderAndLeaveWhenTheyGo) {
  Image* first = MakeImage("First", {270, 480});
  auto* second = Create<Canvas>("Second");
  SceneObject* o = CreateObject("OnSecond", &second->transform());
  o->AddComponent<Image>()->rectTransform()->sizeDelta = {100, 100};
  // Gives the frontmost object at the shared centre point, or null when nothing is hit there.
  auto topAt = [] {
    auto hits = EventSystem::RaycastAll({270, 480});
    return hits.empty() ? nullptr : hits[0].sceneObject;
  };
  EXPECT_EQ(topAt(), o);
  // Off and on again makes this canvas the most recently enabled one. A stack kept in order of
  // enabling would now wrongly put it on top.
  canvas->SetEnabled(false);
  canvas->SetEnabled(true);  // enabled last, still first in the scene
  EXPECT_EQ(topAt(), o);
  second->sceneObject().SetActive(false);
  EXPECT_EQ(topAt(), &first->sceneObject());
  second->sceneObject().SetActive(true);
  EXPECT_EQ(topAt(), o);
  // Destroys the canvas component, and no Step follows: raycasts have to leave it out from this
  // moment, not from the end of the frame.
  SceneObject::Destroy(second);
  EXPECT_EQ(topAt(), &first->sceneObject()) << "a destroyed canvas is gone at once";
}

}  // namespace
}  // namespace engine
