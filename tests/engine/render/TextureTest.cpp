/*
 * Checks how Texture2D stores texels and how it tracks which of them changed. Writes grow a
 * pending rectangle, Apply() merges it into the upload rectangle, and TakeUploadRect() returns
 * that one and empties it. The remaining tests cover partial loads, rejected input, reads past the
 * edges, blending and textures that refuse reads. Each test builds its own textures, so no state
 * passes between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Copies the bytes into a vector, so that a test can keep a snapshot and compare it after later
// calls.
std::vector<uint8_t> Bytes(const Texture2D& t) {
  auto s = t.GetRawTextureData();
  return {s.begin(), s.end()};
}

TEST(Texture2DTest, RowZeroIsTheBottomRowOfTheRawBytes) {
  Texture2D t(3, 2);
  t.SetPixel32(2, 0, {10, 20, 30, 40});
  t.SetPixel32(0, 1, {1, 2, 3, 4});
  auto raw = Bytes(t);
  ASSERT_EQ(raw.size(), 3u * 2u * 4u);
  // A texel starts at byte (y * width + x) * 4. Here (2, 0) gives 2 * 4 = 8 and (0, 1) gives 3 * 4
  // = 12, the first byte of the second row.
  EXPECT_EQ((std::vector<uint8_t>(raw.begin() + 8, raw.begin() + 12)), (std::vector<uint8_t>{10, 20, 30, 40}));
  EXPECT_EQ((std::vector<uint8_t>(raw.begin() + 12, raw.begin() + 16)), (std::vector<uint8_t>{1, 2, 3, 4}));
  // GetPixels32 follows the same order.
  auto px = t.GetPixels32();
  EXPECT_EQ(px[2], (Color32{10, 20, 30, 40}));
  EXPECT_EQ(px[3], (Color32{1, 2, 3, 4}));
}

// One row of the table below: what to do to a fresh 16x8 texture, and the pending rectangle it
// must leave as x, y, width, height. An empty {} means that nothing is pending.
struct DirtyCase {
  const char* name;
  std::function<void(Texture2D&)> writes;
  RectInt pending;
};

TEST(Texture2DTest, WritesGrowOneChangedRectangle) {
  const std::vector<DirtyCase> cases = {
      {"nothing", [](Texture2D&) {}, {}},
      {"one texel", [](Texture2D& t) { t.SetPixel32(5, 6, {}); }, {5, 6, 1, 1}},
      {"two texels span a box",
       [](Texture2D& t) {
         // The columns run from 2 to 7 and the rows from 1 to 3, both ends included, which makes a
         // box 6 wide and 3 high.
         t.SetPixel32(2, 3, {});
         t.SetPixel32(7, 1, {});
       },
       {2, 1, 6, 3}},
      {"write outside is ignored",
       [](Texture2D& t) {
         // The valid columns are 0 to 15, so these two lie just past either side. Such writes
         // neither wrap around nor throw, whatever the wrap mode does for reads.
         t.SetPixel32(-1, 3, {});
         t.SetPixel32(16, 0, {});
       },
       {}},
      {"block", [](Texture2D& t) { t.SetPixels32(4, 4, 2, 3, std::vector<Color32>(6)); }, {4, 4, 2, 3}},
      {"all texels", [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(16 * 8)); }, {0, 0, 16, 8}},
      {"raw load marks all",
       [](Texture2D& t) { t.LoadRawTextureData(std::vector<uint8_t>(16 * 8 * 4)); },
       {0, 0, 16, 8}},
      {"raw load with a changed area",
       [](Texture2D& t) {
         // The buffer still covers the whole texture; the rectangle only says which part of it to
         // take.
         t.LoadRawTextureData(std::vector<uint8_t>(16 * 8 * 4), {3, 2, 4, 4});
       },
       {3, 2, 4, 4}},
      {"changed area clipped to the texture",
       [](Texture2D& t) {
         // Columns 14 to 23 are cut to 14 and 15, and rows -3 to 1 to 0 and 1, leaving 2x2.
         t.LoadRawTextureData(std::vector<uint8_t>(16 * 8 * 4), {14, -3, 10, 5});
       },
       {14, 0, 2, 2}},
      {"mark outside the texture",
       [](Texture2D& t) {
         t.MarkDirty({20, 20, 4, 4});
       },
       {}},
      {"mark a huge area",
       [](Texture2D& t) {
         // The right edge is -2000000000 + 2147483647 = 147483647 and the top is -5 + 2147483647 =
         // 2147483642, so the area covers the texture and is clipped to all of it.
         t.MarkDirty({-2000000000, -5, 2147483647, 2147483647});
       },
       {0, 0, 16, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D t(16, 8);
    c.writes(t);
    EXPECT_EQ(t.pendingRect(), c.pending);
    // In every case writing alone publishes nothing; that takes an Apply().
    EXPECT_TRUE(t.uploadRect().Empty());
  }
}

TEST(Texture2DTest, ApplyHandsTheChangesToTheUploadAndAccumulatesUntilTaken) {
  Texture2D t(16, 16);
  t.SetPixel32(1, 1, {});
  t.Apply();
  EXPECT_TRUE(t.pendingRect().Empty());
  EXPECT_EQ(t.uploadRect(), (RectInt{1, 1, 1, 1}));
  // A second change before the backend uploaded: both go up together.
  t.SetPixel32(10, 12, {});
  EXPECT_EQ(t.uploadRect(), (RectInt{1, 1, 1, 1})) << "unapplied changes are not published";
  t.Apply();
  // Joining (1, 1) with (10, 12) spans columns 1 to 10 and rows 1 to 12, so the size is 10x12. The
  // untouched texels between them are part of the box.
  EXPECT_EQ(t.TakeUploadRect(), (RectInt{1, 1, 10, 12}));
  EXPECT_TRUE(t.uploadRect().Empty());
  // Apply without a change publishes nothing.
  uint64_t applies = t.applyCount();
  t.Apply();
  // The counter rises only for an Apply() that had something to publish.
  EXPECT_EQ(t.applyCount(), applies);
  EXPECT_TRUE(t.TakeUploadRect().Empty());
}

TEST(Texture2DTest, LoadWithAChangedAreaTakesOnlyThatArea) {
  Texture2D t(4, 4);
  std::vector<uint8_t> bytes(4 * 4 * 4, 7);
  // Names columns 1 and 2 of row 2. The texels checked at (0, 2) and (1, 3) touch that area from
  // the left and from above.
  t.LoadRawTextureData(bytes, {1, 2, 2, 1});
  EXPECT_EQ(t.GetPixel32(1, 2), (Color32{7, 7, 7, 7}));
  EXPECT_EQ(t.GetPixel32(2, 2), (Color32{7, 7, 7, 7}));
  EXPECT_EQ(t.GetPixel32(0, 2), (Color32{0, 0, 0, 0})) << "outside the named area the texture keeps its texels";
  EXPECT_EQ(t.GetPixel32(1, 3), (Color32{0, 0, 0, 0}));
  t.LoadRawTextureData(bytes);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{7, 7, 7, 7}));
}

TEST(Texture2DTest, BadInputLeavesTheTextureUnchanged) {
  Texture2D t(2, 2);
  t.SetPixel32(0, 0, {9, 9, 9, 9});
  auto before = Bytes(t);
  // A 2x2 texture needs exactly 16 bytes, so 15 and 17 miss by one on either side.
  EXPECT_THROW(t.LoadRawTextureData(std::vector<uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(t.LoadRawTextureData(std::vector<uint8_t>(17)), std::invalid_argument);
  // The length is checked against the whole texture, even though the named area is a single texel.
  EXPECT_THROW(t.LoadRawTextureData(std::vector<uint8_t>(15), {0, 0, 1, 1}), std::invalid_argument);
  EXPECT_THROW(t.SetPixels32(std::vector<Color32>(3)), std::invalid_argument);
  // Four colours fit a 2x2 block, but from (1, 1) it would reach column and row 2, outside the
  // texture. Unlike a single texel, a block that sticks out is refused.
  EXPECT_THROW(t.SetPixels32(1, 1, 2, 2, std::vector<Color32>(4)), std::invalid_argument);
  EXPECT_EQ(Bytes(t), before);
  EXPECT_THROW(Texture2D(-1, 4), std::invalid_argument);
  // A size of zero is allowed, while a negative one throws. With no texel to wrap or clamp to, a
  // read gives all zeros.
  Texture2D empty(0, 0);
  EXPECT_TRUE(empty.GetRawTextureData().empty());
  EXPECT_EQ(empty.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture2DTest, ReadsOutsideFollowTheWrapMode) {
  Texture2D t(4, 2);
  // Stores each texel's own x in red and y in green, so a read reveals which texel it came from.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) t.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
  struct Case {
    int x, y;
    TextureWrapMode mode;
    int ex, ey;
  };
  // Repeat takes 5 to 5 - 4 = 1 and -1 to the far end, 3 across and 1 up, where a plain C++
  // remainder would stay at -1. Clamp stops at the nearest edge.
  for (const Case& c : std::vector<Case>{{5, 0, TextureWrapMode::Repeat, 1, 0},
                                         {-1, -1, TextureWrapMode::Repeat, 3, 1},
                                         {5, 0, TextureWrapMode::Clamp, 3, 0},
                                         {-7, 9, TextureWrapMode::Clamp, 0, 1}}) {
    t.wrapMode = c.mode;
    Color32 p = t.GetPixel32(c.x, c.y);
    EXPECT_EQ(p.r, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(p.g, c.ey) << c.x << "," << c.y;
  }
}

TEST(Texture2DTest, BilinearSampleBlendsNeighbours) {
  Texture2D t(2, 1);
  t.wrapMode = TextureWrapMode::Clamp;
  t.SetPixel32(0, 0, {0, 0, 0, 255});
  t.SetPixel32(1, 0, {255, 0, 0, 255});
  // The texel centres lie at u = 0.25 and u = 0.75. Halfway between them both weigh the same, so
  // red is (0 + 1) / 2.
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
  EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-4f);  // a texel centre
}

TEST(Texture2DTest, UnreadableTextureRefusesReads) {
  Texture2D t(2, 2);
  t.name = "secret";
  t.Apply(false, true);
  EXPECT_FALSE(t.isReadable());
  // Caught by hand because the message must match too, including the texture's name.
  try {
    t.GetPixels32();
    FAIL() << "read an unreadable texture";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Texture 'secret' is not readable");
  }
  EXPECT_THROW(t.GetRawTextureData(), std::logic_error);
}

}  // namespace
}  // namespace engine
