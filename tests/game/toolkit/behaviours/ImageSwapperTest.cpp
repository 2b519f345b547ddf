/*
 * A slide show is driven through its whole cycle by advancing engine time and reading the image's
 * sprite and alpha. One cycle is 2 s of display, a 0.5 s fade-out, the sprite change and a 0.5 s
 * fade-in. The fixture keeps the image and sprite list of the latest MakeSwapper call, so
 * expectations refer to that swapper.
 */
#include "game/toolkit/behaviours/ImageSwapper.h"

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "support/TestEngine.h"

namespace {

class ImageSwapperTest : public engine::test::EngineTest {
 protected:
  std::shared_ptr<engine::Sprite> MakeSprite() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
  }
  // A swapper over `count` pictures, set up before its first frame.
  ImageSwapper* MakeSwapper(int count, int index = 0) {
    engine::SceneObject* o = CreateObject("Slides");
    image = o->AddComponent<engine::Image>();
    image->SetAlpha(0.4f);  // ends opaque after the first fade whatever it was
    auto* s = o->AddComponent<ImageSwapper>();
    s->imageComponent = image;
    sprites.clear();
    for (int i = 0; i < count; ++i) sprites.push_back(MakeSprite());
    s->imageList = sprites;
    s->currentIndex = index;
    return s;
  }
  engine::Image* image = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(ImageSwapperTest, CrossFadesToTheNextPictureEveryThreeSeconds) {
  auto* s = MakeSwapper(2);
  Step();  // Start: the first picture, then 2 s of display
  EXPECT_EQ(image->sprite, sprites[0]);
  // Stops one 1/60 s frame short of the end of the display time.
  AdvanceSeconds(2.0 - 1.0 / 60);
  EXPECT_EQ(image->sprite, sprites[0]);
  EXPECT_FLOAT_EQ(image->alpha(), 0.4f);
  Step();  // fade-out begins
  // The fade starts from full opacity, not from 0.4: one 1/60 s frame of a 0.5 s fade takes off
  // 1/30.
  EXPECT_NEAR(image->alpha(), 1.0f - 1.0f / 30, 1e-4);
  // The index moves on when the fade-out begins, while the old sprite is still showing.
  EXPECT_EQ(s->currentIndex, 1);
  AdvanceSeconds(0.45);
  EXPECT_EQ(image->sprite, sprites[0]);
  // About 0.467 s into the 0.5 s fade-out, alpha is near 0.07.
  EXPECT_LT(image->alpha(), 0.1f);
  AdvanceSeconds(0.1);
  EXPECT_EQ(image->sprite, sprites[1]) << "swapped halfway";
  AdvanceSeconds(0.5);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  // The next cycle wraps back to the first picture.
  AdvanceSeconds(3.0);
  EXPECT_EQ(s->currentIndex, 0);
  EXPECT_EQ(image->sprite, sprites[0]);
}

TEST_F(ImageSwapperTest, OnePictureFadesOutAndBackInToItself) {
  MakeSwapper(1);
  Step();
  // A quarter second into the fade-out, so alpha is near 0.5; the next 0.8 s pass the end of the
  // cycle at 3 s.
  AdvanceSeconds(2.25);
  EXPECT_LT(image->alpha(), 0.6f);
  AdvanceSeconds(0.8);
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  EXPECT_EQ(image->sprite, sprites[0]);
}

TEST_F(ImageSwapperTest, EmptyListStartsNothingAndEmptiedListKeepsThePicture) {
  MakeSwapper(0);
  Step();
  AdvanceSeconds(4);
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_FLOAT_EQ(image->alpha(), 0.4f);

  auto* s = MakeSwapper(2);
  Step();
  s->imageList.clear();  // emptied while the first picture stands: no modulo by zero
  // Long enough for two full cycles, yet alpha stays at 0.4 because no fade ever begins.
  AdvanceSeconds(7);
  EXPECT_EQ(image->sprite, sprites[0]);
  EXPECT_FLOAT_EQ(image->alpha(), 0.4f);
  EXPECT_EQ(s->currentIndex, 0);
}

TEST_F(ImageSwapperTest, IndexOutOfRangeShowsThePictureItLandsOn) {
  // The index wraps by the list size: 7 becomes 1, and -1 becomes 2, the last picture.
  auto* s = MakeSwapper(3, 7);
  Step();
  EXPECT_EQ(s->currentIndex, 1);
  EXPECT_EQ(image->sprite, sprites[1]);
  auto* t = MakeSwapper(3, -1);
  Step();
  EXPECT_EQ(t->currentIndex, 2);
}

TEST_F(ImageSwapperTest, StandsStillAtTimeScaleZero) {
  MakeSwapper(2);
  Step();
  SetTimeScale(0);
  AdvanceSeconds(5);
  EXPECT_EQ(image->sprite, sprites[0]);
  EXPECT_FLOAT_EQ(image->alpha(), 0.4f);
}

}  // namespace
