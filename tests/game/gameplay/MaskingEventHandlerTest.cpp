// The completion hook beside a painter, and the sprite loader that starts the painter, in a
// small level: a painting task ends at its share, the tool is released and sent out.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EventSystem.h"
#include "game/gameplay/LevelFixture.h"
#include "game/gameplay/MaskingEventHandler.h"
#include "game/masking/ChangeSprites.h"

using namespace engine;

namespace {

class PaintingTaskTest : public gameplay::test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Create<EventSystem>("EventSystem");
    spray = CreateInactive<ParticleSystem>("Spray");
    spray->playOnAwake = false;
    spray->sceneObject().SetActive(true);
    bubbles = CreateInactive<ParticleSystem>("Bubbles");
    bubbles->playOnAwake = false;
    bubbles->sceneObject().SetActive(true);
    drag->GetParticle(spray);
    cars->waterbubble = bubbles;
    game->itemnumber = 2;
  }

  MaskingEventHandler* Hook(Masking* m, bool reset = true, float share = 80.0f) {
    auto* h = m->sceneObject().AddComponent<MaskingEventHandler>();
    h->OnCompleteResetImage = reset;
    h->CompletePercentage = share;
    return h;
  }
  bool Completed(const Masking* m) const { return m->stop && !m->enabled(); }

  ParticleSystem* spray = nullptr;
  ParticleSystem* bubbles = nullptr;
};

struct ShareCase {
  bool reveal;
  float percentage;
  bool completes;
};

class CompletionShare : public PaintingTaskTest, public ::testing::WithParamInterface<ShareCase> {};

// The boundary is inclusive: reached from above while erasing, from below while revealing.
TEST_P(CompletionShare, CompletesAtTheShareInclusive) {
  const ShareCase c = GetParam();
  Masking* m = MakePainter("Dirt", {}, 4.0f, 16, c.reveal);
  MaskingEventHandler* h = Hook(m);
  h->OnPercentage(c.percentage);
  Step();
  EXPECT_EQ(Completed(m), c.completes);
  EXPECT_EQ(Exits(2), c.completes ? 1 : 0);
  EXPECT_EQ(AllBarsFull(), c.completes);
  EXPECT_EQ(log().Contains("Finishmasking"), c.completes);
}
INSTANTIATE_TEST_SUITE_P(Boundaries, CompletionShare,
                         ::testing::Values(ShareCase{false, 80.0f, true}, ShareCase{false, 80.01f, false},
                                           ShareCase{false, 12.0f, true}, ShareCase{true, 80.0f, true},
                                           ShareCase{true, 79.99f, false}, ShareCase{true, 100.0f, true}));

TEST_F(PaintingTaskTest, WithoutTheResetSwitchOnlyTheLogLineHappens) {
  Masking* m = MakePainter("Dirt", {}, 4.0f, 16);
  Hook(m, false)->OnPercentage(0.0f);
  Step();
  EXPECT_TRUE(log().Contains("precentageDone % = 0"));
  EXPECT_FALSE(Completed(m));
  EXPECT_EQ(Exits(2), 0);
  EXPECT_FALSE(log().Contains("Finishmasking"));
}

// The direction comes from the painter set up last, not from the hook's own painter.
TEST_F(PaintingTaskTest, TheDirectionIsThatOfThePainterSetUpLast) {
  Masking* erase = MakePainter("Dirt", {-1, 0, 0}, 1.0f, 16);
  MaskingEventHandler* h = Hook(erase);
  MakePainter("Polish", {1, 0, 0}, 1.0f, 16, /*reveal=*/true);
  h->OnPercentage(90.0f);  // would not complete an erase task
  EXPECT_TRUE(Completed(erase));
}

// A whole erase task through the pointer: the tool follows the finger with its spray and sound,
// one stroke takes off more than a fifth of the dirt, and the release ends the task.
TEST_F(PaintingTaskTest, AStrokeThatErasesEnoughEndsTheTask) {
  Masking* m = MakePainter("Dirt");
  Hook(m);
  PressPointer(ScreenOf({-0.5f, 0, 0}));
  Step();
  MovePointer(ScreenOf({0.5f, 0.3f, 0}));
  Step();
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_TRUE(bubbles->isPlaying());
  EXPECT_TRUE(Sound(2)->isPlaying()) << "the sound of tool 2";
  EXPECT_TRUE(bar->checkbarvalue);
  EXPECT_FALSE(Completed(m));
  ReleasePointer();
  Step();
  EXPECT_TRUE(log().ContainsSubstring("precentageDone % = "));
  EXPECT_TRUE(Completed(m));
  EXPECT_FALSE(drag->enabled());
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_FALSE(bubbles->isPlaying());
  EXPECT_FALSE(Sound(2)->isPlaying());
  EXPECT_FALSE(bar->checkbarvalue);
  EXPECT_TRUE(AllBarsFull());
  EXPECT_TRUE(log().Contains("2"));
  Step();
  EXPECT_EQ(Exits(2), 1);

  // The stopped painter raises nothing more, and setting it up again does not undo that.
  m->sceneObject().GetComponent<MaskingEventHandler>()->OnPercentage(0.0f);
  EXPECT_EQ(Exits(2), 1);
}

// The scene re-enables the finger-following tool after the next painter, so the hook switches
// it off in the frame of the release before its own update has seen the release. The tool
// still parks; with the button up it follows nothing, sprays nothing, and no bar creeps.
TEST_F(PaintingTaskTest, TheReleaseThatEndsATaskIsNotLostWhenTheToolIsSwitchedOffFirst) {
  Masking* m = MakePainter("Dirt");
  Hook(m);
  drag->SetEnabled(false);
  drag->SetEnabled(true);  // now updated after the painter
  PressPointer(ScreenOf({-0.5f, 0, 0}));
  Step();
  MovePointer(ScreenOf({0.5f, 0.3f, 0}));
  Step();
  ASSERT_TRUE(bar1->checkbarvalue && bar2->checkbarvalue);
  ReleasePointer();
  Step();
  ASSERT_TRUE(Completed(m));
  ASSERT_FALSE(drag->enabled());
  EXPECT_EQ(cars->ToolsParent->transform().position(), Vector3(0, 0, 0));
  EXPECT_FALSE(AnyBarOn());

  // The next tool comes in: the behaviour is on again, the button still up.
  drag->SetEnabled(true);
  for (Image* img : {bar1->image(), bar->image(), bar2->image()}) img->SetFillAmount(0.0f);
  MovePointer(ScreenOf({1.5f, -2, 0}));
  Step(20);
  EXPECT_EQ(cars->ToolsParent->transform().position(), Vector3(0, 0, 0)) << "follows an unpressed pointer";
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_FALSE(Sound(2)->isPlaying());
  EXPECT_EQ(Fill(bar1) + Fill(bar) + Fill(bar2), 0.0f) << "a bar creeps with the button up";
}

// Finishing the task stops the spray and the bubbles when the finger-following is switched off
// while the pointer is still held (no release handling runs then).
TEST_F(PaintingTaskTest, DisablingTheToolWhileHeldStopsItsEffects) {
  PressPointer(ScreenOf({0, 0, 0}));
  Step(2);
  ASSERT_TRUE(spray->isPlaying() && bubbles->isPlaying());
  drag->SetEnabled(false);
  EXPECT_FALSE(spray->isPlaying());
  EXPECT_FALSE(bubbles->isPlaying());
}

// A contact task may have destroyed the finger-following behaviour already.
TEST_F(PaintingTaskTest, FinishesWithoutTheFingerFollowingTool) {
  Masking* m = MakePainter("Dirt", {}, 4.0f, 16);
  SceneObject::DestroyImmediate(drag);
  Hook(m)->OnPercentage(50.0f);
  Step();
  EXPECT_TRUE(Completed(m));
  EXPECT_EQ(Exits(2), 1);
  EXPECT_TRUE(AllBarsFull());
  EXPECT_TRUE(log().ContainsSubstring("DragSprite1 on the tools parent not found"));
}

class ChangeSpritesTest : public PaintingTaskTest {
 protected:
  ChangeSprites* Loader(Masking* m, std::shared_ptr<Sprite> s) {
    auto* c = m->sceneObject().AddComponent<ChangeSprites>();
    c->Renderer = m->GetComponent<MeshRenderer>();
    c->masking = m;
    c->sprite = std::move(s);
    return c;
  }
  static std::shared_ptr<Sprite> SpriteOf(int side) {
    auto t = OpaqueTexture(side);
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(side), static_cast<float>(side)));
  }
};

TEST_F(ChangeSpritesTest, StartShowsTheSpriteAndSetsThePainterUpOnIt) {
  Masking* m = MakePainter("Dirt", {}, 4.0f, 16, false, /*awake=*/false);
  Loader(m, SpriteOf(32));
  Step();
  EXPECT_TRUE(log().Contains("Sprite Texture changed"));
  EXPECT_EQ(Masking::instance.Get(), m);
  EXPECT_EQ(m->texWidth(), 32);
  EXPECT_EQ(m->PaintedPercentage(), 100.0f);
}

// Brings an object in after the frame's updates, as a tween's event does.
struct LateActivator : Component {
  Handle<SceneObject> target;
  void LateUpdate() override {
    if (SceneObject* o = target.Get()) o->SetActive(true);
    target.Reset();
  }
};

// A painter brought in late in a frame starts (and gets its picture) only in the next frame: in
// between it draws nothing rather than the texture its material came with.
TEST_F(ChangeSpritesTest, APainterDrawsNothingUntilItHasItsPicture) {
  SceneObject* obj = CreateObject("Mud", nullptr, false);
  obj->AddComponent<MeshFilter>()->mesh = Mesh::CreateQuad(4, 4);
  auto* renderer = obj->AddComponent<MeshRenderer>();
  renderer->sharedMaterial = std::make_shared<Material>("Unlit/Transparent");
  auto placeholder = OpaqueTexture(8);
  renderer->sharedMaterial->SetMainTexture(placeholder);
  obj->AddComponent<MeshCollider>();
  Masking* m = obj->AddComponent<Masking>();
  auto picture = SpriteOf(16);
  Loader(m, picture);
  Create<LateActivator>("Tween")->target = obj;
  auto drawn = [&]() -> std::shared_ptr<Texture2D> {
    return renderer->isActiveAndEnabled() ? renderer->material()->mainTexture() : nullptr;
  };
  Step();
  ASSERT_TRUE(obj->activeSelf());
  EXPECT_EQ(drawn(), nullptr) << "drew the material's own texture";
  Step();
  ASSERT_TRUE(drawn());
  EXPECT_NE(drawn(), placeholder);
  EXPECT_EQ(m->texWidth(), 16) << "the painter shows the sprite's picture";
}

// A new sprite while the task is open starts the painter again on the untouched texture; in
// reveal mode it is hidden again.
TEST_F(ChangeSpritesTest, ChangingTheSpriteResetsAnOpenTask) {
  Masking* m = MakePainter("Polish", {}, 4.0f, 16, /*reveal=*/true, false);
  ChangeSprites* c = Loader(m, SpriteOf(16));
  Step();
  PressPointer(ScreenOf({0, 0, 0}));
  Step();
  ReleasePointer();
  Step();
  ASSERT_GT(m->PaintedPercentage(), 0.0f);
  auto next = SpriteOf(24);
  c->ChangeSprite(next);
  EXPECT_EQ(c->sprite, next);
  EXPECT_EQ(m->texWidth(), 24);
  EXPECT_EQ(m->PaintedPercentage(), 0.0f);

  c->ResetSprite();
  EXPECT_EQ(m->GetComponent<MeshRenderer>()->material()->mainTexture(), next->texture());
}

// The scene-bound form names the sprite by its content path.
TEST_F(ChangeSpritesTest, TheBoundFormLoadsTheSpriteByPath) {
  Masking* m = MakePainter("Dirt", {}, 4.0f, 16);
  ChangeSprites* c = Loader(m, SpriteOf(16));
  Step();
  c->ChangeSpriteAt("sprites/masking_dirt.png");
  ASSERT_TRUE(c->sprite);
  EXPECT_EQ(m->texWidth(), c->sprite->texture()->width());
  const int width = m->texWidth();
  c->ChangeSpriteAt("sprites/no_such_sprite.png");
  EXPECT_TRUE(log().ContainsSubstring("no_such_sprite.png"));
  EXPECT_EQ(m->texWidth(), width);
}

TEST_F(ChangeSpritesTest, AMissingSpriteChangesNothing) {
  Masking* m = MakePainter("Dirt", {}, 4.0f, 16);
  auto shown = m->GetComponent<MeshRenderer>()->material()->mainTexture();
  Loader(m, nullptr);
  Step();
  EXPECT_EQ(m->GetComponent<MeshRenderer>()->material()->mainTexture(), shown);
  EXPECT_TRUE(log().ContainsSubstring("ChangeSprites: no sprite"));
}

}  // namespace
