/*
 * Checks that OnVisibility switches its parent's components off when the marker leaves the screen
 * and restores them when it returns. The tests call the two visibility callbacks directly, so no
 * camera or rendering is involved.
 */
#include "game/toolkit/behaviours/OnVisibility.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace {

struct Script : engine::Component {};

class OnVisibilityTest : public engine::test::EngineTest {};

TEST_F(OnVisibilityTest, ParentComponentsSleepOffScreenAndWakeAsTheyWere) {
  engine::SceneObject* car = CreateObject("Car");
  auto* layout = car->AddComponent<engine::RectTransform>();
  auto* script = car->AddComponent<Script>();
  auto* collider = car->AddComponent<engine::BoxCollider2D>();
  auto* off = car->AddComponent<Script>();
  // Switched off before the marker exists, to tell restoring the earlier state from enabling
  // everything.
  off->SetEnabled(false);
  auto* marker = CreateObject("Marker", &car->transform())->AddComponent<OnVisibility>();
  // The list is filled as soon as the marker is added, with no Step, and holds the four components
  // added to the car.
  EXPECT_EQ(marker->components.size(), 4u);

  marker->OnBecameInvisible();
  EXPECT_FALSE(script->enabled());
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(off->enabled());
  EXPECT_TRUE(layout->enabled()) << "the position component is left alone";

  marker->OnBecameVisible();
  EXPECT_TRUE(script->enabled());
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(off->enabled()) << "off when the marker left: stays off";

  // A component destroyed while the marker is away is skipped.
  marker->OnBecameInvisible();
  // Destroyed while the marker still lists it; the collider waking afterwards shows that the
  // remaining entries are handled.
  engine::SceneObject::DestroyImmediate(script);
  marker->OnBecameVisible();
  EXPECT_TRUE(collider->enabled());
}

TEST_F(OnVisibilityTest, WithoutAParentThereIsNothingToSwitch) {
  auto* marker = Create<OnVisibility>("Marker");
  marker->OnBecameInvisible();
  marker->OnBecameVisible();
  EXPECT_TRUE(marker->components.empty());
}

}  // namespace
