/*
 * Checks the three ways Colors supplies a colour: a fixed palette by id, parsing of hex texts, and
 * a table of rows that can also be loaded as a settings asset. Palette and parser are static,
 * while the table belongs to an instance, so the same id can give different colours in the two. A
 * failed colour lookup falls back to opaque white, but a bad row index gives an empty row and an
 * error.
 */
#include "game/toolkit/colors/Colors.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;

// Compares channel by channel with float tolerance, because entries such as 160 / 255 are rounded.
// The last case casts 99, an id outside the named ones, to show that unknown values take the white
// fallback too.
TEST(ColorsTest, ThePaletteHasItsExactValues) {
  struct Case {
    ColorType id;
    Color expected;
  };
  const Case cases[] = {
      {ColorType::Red, {1, 0, 0, 1}},
      {ColorType::Blue, {0, 0, 1, 1}},
      {ColorType::Pink, {0.9882353f, 0.05882353f, 0.7529412f, 1}},
      {ColorType::Gray, {0.5f, 0.5f, 0.5f, 1}},
      {ColorType::Green, {0, 1, 0, 1}},
      {ColorType::Yellow, {1, 0.92156863f, 0.015686275f, 1}},
      {ColorType::Purple, {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
      {ColorType::Orange, {0.9568628f, 0.4392157f, 0.2470588f, 1}},
      {ColorType::Parrot, {0.7098039f, 1, 0.2509804f, 1}},
      {ColorType::LightBlue, {0.372549f, 1, 0.8862746f, 1}},
      // No colour of their own: opaque white, Black included.
      {ColorType::None, Color::White()},
      {ColorType::Black, Color::White()},
      {ColorType::White, Color::White()},
      {ColorType::DarkBlue, Color::White()},
      {ColorType::PurplePink, Color::White()},
      {ColorType(99), Color::White()},
  };
  for (const Case& c : cases) {
    Color got = Colors::GetColor(c.id);
    EXPECT_FLOAT_EQ(got.r, c.expected.r) << ColorTypeName(c.id);
    EXPECT_FLOAT_EQ(got.g, c.expected.g) << ColorTypeName(c.id);
    EXPECT_FLOAT_EQ(got.b, c.expected.b) << ColorTypeName(c.id);
    EXPECT_FLOAT_EQ(got.a, 1.0f) << ColorTypeName(c.id);
  }
}

TEST(ColorsTest, HexTextsParseAndAnythingElseGivesWhite) {
  // The last pair of digits is alpha: 80 in hex is 128, so 128 / 255 or about 0.502. Without it
  // alpha is 1, and the three-digit form doubles each digit, #0f0 meaning #00ff00.
  EXPECT_EQ(Colors::GetColorFromHex("#FF000080"), Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(Colors::GetColorFromHex("#0f0"), Color(0, 1, 0, 1));
  EXPECT_EQ(Colors::GetColorFromHex("red"), Color(1, 0, 0, 1));
  // Among these, one has five digits, one lacks the leading # and one uses letters that are not
  // hex digits.
  for (const char* bad : {"", "#12345", "A020F0", "#GG0000"})
    EXPECT_EQ(Colors::GetColorFromHex(bad), Color::White()) << bad;
}

class ColorsTableTest : public engine::test::EngineTest {
 protected:
  Colors table() {
    Colors t;
    // Red appears twice with different values, so a lookup by id shows whether the first row wins.
    t.colorsDatas = {{ColorType::Red, {0.9f, 0.1f, 0.1f, 1}, nullptr, nullptr},
                     {ColorType::Blue, {0.1f, 0.1f, 0.9f, 1}, nullptr, nullptr},
                     {ColorType::Red, {0.5f, 0, 0, 1}, nullptr, nullptr}};
    return t;
  }
};

TEST_F(ColorsTableTest, LooksUpRowsByIndexAndColoursByIdFirstMatchFirst) {
  Colors t = table();
  // The argument's type selects the overload: an int returns the whole row at that position, a
  // ColorType only the colour.
  EXPECT_EQ(t.GetColorFromList(1).colorType, ColorType::Blue);
  EXPECT_EQ(t.GetColorFromList(ColorType::Red), Color(0.9f, 0.1f, 0.1f, 1));
  EXPECT_EQ(t.GetColorFromList(ColorType::Green), Color::White());
  // An id without a row gives white silently; only a bad index is an error.
  EXPECT_FALSE(log().Contains("Index out of range"));
  // With three rows the valid indices are 0 to 2, so 3 is the first one past the end.
  for (int bad : {-1, 3, 1000}) {
    ColorsData row = t.GetColorFromList(bad);
    EXPECT_EQ(row.colorType, ColorType::None);
    EXPECT_EQ(row.color, Color(0, 0, 0, 0));
    EXPECT_EQ(row.sprite1, nullptr);
  }
  EXPECT_EQ(log().Messages(engine::LogLevel::Error).size(), 3u);
  EXPECT_TRUE(log().Contains("Index out of range"));
}

// The table as the editor would store it: content/settings/<name>.json.
class ColorsAssetTest : public engine::test::EngineTest {
 protected:
  ColorsAssetTest()
      : EngineTest(engine::test::ScratchContent("colors", [](const std::filesystem::path& dir) {
          std::filesystem::create_directories(dir / "settings");
          // The stream is a temporary, so the file is flushed and closed at the end of this
          // statement, before the engine reads it. The rows cover both accepted colour forms, an
          // object with channels and a hex string.
          std::ofstream(dir / "settings" / "Palette.json") << R"({"colorsDatas": [
            {"colorType": "Parrot", "color": {"r": 0.2, "g": 0.4, "b": 0.6, "a": 1}},
            {"colorType": "Black", "color": "#000000"}]})";
        })) {}
};

TEST_F(ColorsAssetTest, LoadsAsASettingsAsset) {
  auto palette = engine::Assets::LoadSettings<Colors>("Palette");
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->colorsDatas.size(), 2u);
  EXPECT_EQ(palette->GetColorFromList(ColorType::Parrot), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(palette->GetColorFromList(ColorType::Black), Color(0, 0, 0, 1)) << "the table, unlike the palette";
}

}  // namespace
