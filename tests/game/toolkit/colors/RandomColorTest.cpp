/*
 * Checks how RandomColor generates a colour and which component receives it. Make sets the flags
 * that choose between its own object, a target object and the children; a Step then lets Start do
 * the colouring, while other tests call GenerateRandomColor or SetColor directly.
 */
#include "game/toolkit/colors/RandomColor.h"

#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;

class RandomColorTest : public engine::test::EngineTest {
 protected:
  RandomColor* Make(engine::SceneObject* o, bool self, bool light, bool children) {
    auto* r = o->AddComponent<RandomColor>();
    r->Self = self;
    r->LightColor = light;
    r->ApplyToChildren = children;
    return r;
  }
};

TEST_F(RandomColorTest, FreeChannelsAtTheSetAlphaLoggedInFourChannelForm) {
  auto* o = CreateObject("Car");
  auto* image = o->AddComponent<engine::Image>();
  Make(o, true, false, false);
  Step();
  EXPECT_FLOAT_EQ(image->color.a, 150 / 255.0f);
  EXPECT_TRUE(log().ContainsSubstring("Random Color: RGBA("));
  // Alpha 150 / 255 is 0.588 to three decimals, so the log line shows alpha as the fourth channel.
  EXPECT_TRUE(log().ContainsSubstring(", 0.588)"));
  EXPECT_NE(image->color, Color(1, 1, 1, 150 / 255.0f));
}

TEST_F(RandomColorTest, LightColoursAreFullySaturatedHues) {
  auto* r = Make(CreateObject("X"), true, true, false);
  for (int i = 0; i < 50; ++i) {
    Color c = r->GenerateRandomColor();
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // A fully saturated hue at full brightness has one channel at 1 and one at 0, and only the
    // third varies. Exact comparison holds because these ends are not rounded results.
    EXPECT_EQ(hi, 1.0f);
    EXPECT_EQ(lo, 0.0f);
  }
}

TEST_F(RandomColorTest, SetColorTakesTheFirstKindOnTheTarget) {
  const Color c{0.1f, 0.2f, 0.3f, 0.4f};
  auto* both = CreateObject("Both");
  auto* image = both->AddComponent<engine::Image>();
  auto* sprite = both->AddComponent<engine::SpriteRenderer>();
  // With Self off, the painter colours its TargetObject rather than the object it sits on.
  auto* r = Make(CreateObject("Painter"), false, false, false);
  r->TargetObject = both;
  r->SetColor(c);
  EXPECT_EQ(image->color, c);
  // Only one kind is coloured per target, and an Image comes before a SpriteRenderer.
  EXPECT_EQ(sprite->color, Color::White());

  auto* mesh = CreateObject("Mesh")->AddComponent<engine::MeshRenderer>();
  r->TargetObject = &mesh->sceneObject();
  r->SetColor(c);
  EXPECT_EQ(mesh->material()->color, c);

  r->TargetObject = nullptr;  // gone: nothing to colour
  r->SetColor(c);
}

TEST_F(RandomColorTest, ChildrenGetOnlyTheFirstKindFoundAmongActiveOnes) {
  auto* root = CreateObject("Root");
  auto* rootSprite = root->AddComponent<engine::SpriteRenderer>();
  auto* img = CreateObject("Label", &root->transform())->AddComponent<engine::Image>();
  auto* off = CreateObject("Off", &root->transform(), false)->AddComponent<engine::Image>();
  auto* childSprite = CreateObject("Wheel", &root->transform())->AddComponent<engine::SpriteRenderer>();
  auto* r = Make(root, true, false, true);
  Step();
  // The colour is random, so the label's value serves as the reference; the next check makes sure
  // it was really painted.
  Color c = img->color;
  EXPECT_NE(c, Color::White());
  // The root's sprite matches the label because both get the same draw, not one each.
  EXPECT_EQ(rootSprite->color, c) << "SetColor on the object itself";
  EXPECT_EQ(off->color, Color::White());
  EXPECT_EQ(childSprite->color, Color::White()) << "images were found first";
  (void)r;
}

}  // namespace
