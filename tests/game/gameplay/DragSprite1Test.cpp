// The finger-following tool on the tools parent.
#include <gtest/gtest.h>

#include "LevelFixture.h"

using namespace engine;

namespace {

// Adds three silent particle systems to the level fixture, so a test that finds one playing knows
// the drag tool started it.
class FingerToolTest : public gameplay::test::LevelTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because drag and cars are used below.
    LevelTest::SetUp();
    spray = Quiet(CreateObject("Spray"));
    // Parented to the spray's object, so the tool can reach it although only the spray is handed
    // over.
    childSpray = Quiet(CreateObject("Drops", &spray->transform()));
    bubbles = Quiet(CreateObject("Bubbles"));
    drag->GetParticle(spray);
    cars->waterbubble = bubbles;
  }
  // The component is added while the object is inactive, so playOnAwake is already false when the
  // object wakes.
  static ParticleSystem* Quiet(SceneObject* obj) {
    obj->SetActive(false);
    auto* p = obj->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    obj->SetActive(true);
    return p;
  }
  Vector3 ParentPosition() const { return cars->ToolsParent->transform().position(); }

  ParticleSystem* spray = nullptr;
  ParticleSystem* childSpray = nullptr;
  ParticleSystem* bubbles = nullptr;
};

TEST_F(FingerToolTest, FollowsThePointerWhileHeldAndParksAtTheOriginOnRelease) {
  game->itemnumber = 1;
  // The offset is added to the pointer's world position: x 1 + 0.5 = 1.5, y 2 + 1 = 3, and z ends
  // at -2.
  drag->Offset = {0.5f, 1.0f, -2.0f};
  PressPointer(ScreenOf({1, 2, 0}));
  Step();
  EXPECT_NEAR(ParentPosition().x, 1.5f, 1e-4f);
  EXPECT_NEAR(ParentPosition().y, 3.0f, 1e-4f);
  EXPECT_EQ(ParentPosition().z, -2.0f);
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_TRUE(bubbles->isPlaying());
  EXPECT_TRUE(Sound(1)->isPlaying());
  EXPECT_FALSE(Sound(0)->isPlaying());

  MovePointer(ScreenOf({-1, 0, 0}));
  Step();
  // The offset counts from the current pointer, not from the last position: -1 + 0.5 = -0.5.
  EXPECT_NEAR(ParentPosition().x, -0.5f, 1e-4f);
  EXPECT_NEAR(ParentPosition().y, 1.0f, 1e-4f);

  // Nothing here touches dirt, so the bars are switched on by hand to give the release something
  // to clear.
  bar1->checkbarvalue = bar->checkbarvalue = bar2->checkbarvalue = true;
  ReleasePointer();
  Step();
  EXPECT_EQ(ParentPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_FALSE(bubbles->isPlaying());
  EXPECT_FALSE(Sound(1)->isPlaying());
  EXPECT_FALSE(bar1->checkbarvalue);
  EXPECT_FALSE(bar->checkbarvalue);
  EXPECT_FALSE(bar2->checkbarvalue) << "the level-two bar stops itself on the release";
  EXPECT_TRUE(drag->playsounds);
}

// Tools 0 and 2 spray from a second system under their own; the others do not.
TEST_F(FingerToolTest, TheChildEffectPlaysForToolsZeroAndTwo) {
  for (int item : {0, 1, 2}) {
    SCOPED_TRACE(item);
    game->itemnumber = item;
    PressPointer(ScreenOf({0, 0, 0}));
    Step();
    EXPECT_TRUE(spray->isPlaying());
    // Item 1 runs between 0 and 2, so a child effect left over from item 0 would show.
    EXPECT_EQ(childSpray->isPlaying(), item != 1);
    ReleasePointer();
    Step();
    EXPECT_FALSE(childSpray->isPlaying());
  }
}

TEST_F(FingerToolTest, HeldBackSoundsStayOffForTheRestOfThePress) {
  game->itemnumber = 3;
  PressPointer(ScreenOf({0, 0, 0}));
  Step();
  ASSERT_TRUE(Sound(3)->isPlaying());
  // Stopped by hand first, so a sound heard after the three held frames could only be a restart.
  Sound(3)->Stop();
  cars->disablesounds();
  Step(3);
  EXPECT_FALSE(Sound(3)->isPlaying());
  ReleasePointer();
  Step();
  PressPointer(ScreenOf({0, 0, 0}));
  Step();
  EXPECT_TRUE(Sound(3)->isPlaying()) << "the next press starts the tool sound again";
}

TEST_F(FingerToolTest, APressAndReleaseInOneFrameLeavesTheToolParked) {
  PressPointer(ScreenOf({1, 1, 0}));
  ReleasePointer();
  // Both pointer events are queued before the first frame; the second frame would expose a late
  // start.
  Step(2);
  EXPECT_EQ(ParentPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(Sound(0)->isPlaying());
  EXPECT_FALSE(spray->isPlaying());
}

}  // namespace
