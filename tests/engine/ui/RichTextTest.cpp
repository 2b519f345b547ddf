/*
 * Checks how colour markup is split into runs and how UTF-8 text is measured and cut in UTF-16
 * units. The parser table pairs a markup string with the runs it must give, including malformed
 * tags, which stay in the text as written. The Utf16 tests cover length, prefix and single-unit
 * lookup, with characters of one to four bytes and with broken byte sequences.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/Utf16.h"

namespace engine {
namespace {

// An empty colour means that no tag applies to the run, which is different from a run tagged with
// some default colour.
struct Expected {
  std::string text;
  std::optional<Color32> color;
};

struct ParseCase {
  const char* name;
  std::string markup;
  std::vector<Expected> runs;
};

constexpr Color32 kYellow{255, 255, 0, 255};
// The named green is the darker web colour with 128, not the full 255, so it differs from #00FF00.
constexpr Color32 kGreen{0, 128, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoColouredRuns) {
  const ParseCase& c = GetParam();
  auto runs = RichText::Parse(c.markup);
  // Stops here on a mismatch, because the loop indexes both lists by the same i.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup << " run " << i;
    // Also an ASSERT: the comparison below dereferences both optionals and needs them to agree on
    // having a value.
    ASSERT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << c.markup << " run " << i;
    if (runs[i].color) {
      // Compared as 8-bit channels, so the alpha 80 in the "Hex8" row must come back as exactly
      // 128.
      EXPECT_EQ(Color32(*runs[i].color), *c.runs[i].color) << c.markup << " run " << i;
    }
  }
}

// A closing tag restores the colour outside it, so "c" in "Nested" is red again. A rejected
// opening tag opens nothing, which leaves its closing tag stray: "UnknownName" therefore gives one
// uncoloured run holding both tags, not three pieces. A tag left open colours the text to the end.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "hello", {{"hello", {}}}}, ParseCase{"Empty", "", {}},
        ParseCase{"Named", "a<color=yellow>b</color>c", {{"a", {}}, {"b", kYellow}, {"c", {}}}},
        ParseCase{"NameAnyCase", "<color=GREEN>x</color>", {{"x", kGreen}}},
        ParseCase{"Quoted", "<color=\"red\">x</color>", {{"x", kRed}}},
        ParseCase{"Hex6", "<color=#FF0000>x</color>", {{"x", kRed}}},
        ParseCase{"Hex8", "<color=#00FF0080>x</color>", {{"x", Color32{0, 255, 0, 128}}}},
        ParseCase{"Hex3", "<color=#f00>x</color>", {{"x", kRed}}},
        ParseCase{"Nested", "<color=red>a<color=green>b</color>c</color>", {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        ParseCase{"OpenToTheEnd", "<color=red>abc", {{"abc", kRed}}},
        ParseCase{"UnknownName", "<color=sparkly>x</color>", {{"<color=sparkly>x</color>", {}}}},
        ParseCase{"BadHexLength", "<color=#12345>x", {{"<color=#12345>x", {}}}},
        ParseCase{"BadHexDigit", "<color=#GG0000>x", {{"<color=#GG0000>x", {}}}},
        ParseCase{"UnknownTag", "<b>bold</b>", {{"<b>bold</b>", {}}}},
        ParseCase{"Unfinished", "ab<color=yel", {{"ab<color=yel", {}}}},
        ParseCase{"UnfinishedClose", "<color=red>ab</col", {{"ab</col", kRed}}},
        ParseCase{"StrayClose", "a</color>b", {{"a</color>b", {}}}},
        ParseCase{"EmptyValue", "<color=>x", {{"<color=>x", {}}}},
        ParseCase{"LoneBracket", "1 < 2 > 0", {{"1 < 2 > 0", {}}}},
        ParseCase{"EmptyRunDropped", "<color=red></color>z", {{"z", {}}}}),
    [](const auto& info) { return info.param.name; });

TEST(RichText, StripKeepsOnlyTheDrawnCharacters) {
  EXPECT_EQ(RichText::Strip("Coins: <color=yellow>12</color>!"), "Coins: 12!");
  // Strip has to agree with Parse: a tag that would be drawn as text is not removed.
  EXPECT_EQ(RichText::Strip("<color=nope>x"), "<color=nope>x");
}

struct Utf16Case {
  const char* name;
  std::string text;
  size_t length;
  size_t prefixUnits;
  std::string prefix;
};

class Utf16Units : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Units, CountsAndCutsIn16BitUnits) {
  const auto& c = GetParam();
  EXPECT_EQ(Utf16::Length(c.text), c.length);
  EXPECT_EQ(Utf16::Prefix(c.text, c.prefixUnits), c.prefix);
}

// Literals are split before "1" and "b" because a hex escape takes in all hex digits that follow;
// "\xAC1" would be read as a single escape. In "Malformed", 0xC3 announces a second byte but "b"
// is not one, so the units are a, 0xFF, 0xC3 and b: four. In "Truncated" the two bytes of the
// unfinished character count separately, giving three with the "a".
INSTANTIATE_TEST_SUITE_P(Texts, Utf16Units,
                         ::testing::Values(Utf16Case{"Ascii", "Hello", 5, 3, "Hel"}, Utf16Case{"Empty", "", 0, 2, ""},
                                           Utf16Case{"TwoByte", "h\xC3\xA9llo", 5, 2, "h\xC3\xA9"},  // é
                                           Utf16Case{"ThreeByte",
                                                     "\xE2\x82\xAC"
                                                     "1",
                                                     2, 1, "\xE2\x82\xAC"},  // €
                                           // An emoji outside the basic plane is two units; a cut inside it keeps it.
                                           Utf16Case{"Pair",
                                                     "a\xF0\x9F\x98\x80"
                                                     "b",
                                                     4, 2, "a\xF0\x9F\x98\x80"},
                                           Utf16Case{"PairWhole",
                                                     "a\xF0\x9F\x98\x80"
                                                     "b",
                                                     4, 3, "a\xF0\x9F\x98\x80"},
                                           Utf16Case{"BeyondLength", "abc", 3, 10, "abc"},
                                           // Malformed bytes count one unit each and survive.
                                           Utf16Case{"Malformed",
                                                     "a\xFF\xC3"
                                                     "b",
                                                     4, 3, "a\xFF\xC3"},
                                           Utf16Case{"Truncated", "a\xE2\x82", 3, 3, "a\xE2\x82"}),
                         [](const auto& info) { return info.param.name; });

// The units are a at 0, the emoji at 1 and 2, and b at 3. Index 1 gives all four bytes of the
// emoji and index 2 an empty string, so joining the results for 0 to 3 rebuilds the text without
// doubling it. Index 4 is past the end and is also empty.
TEST(Utf16, UnitAtGivesWholeCharactersAndNothingForSecondHalves) {
  std::string s =
      "a\xF0\x9F\x98\x80"
      "b";
  EXPECT_EQ(Utf16::UnitAt(s, 0), "a");
  EXPECT_EQ(Utf16::UnitAt(s, 1), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16::UnitAt(s, 2), "");
  EXPECT_EQ(Utf16::UnitAt(s, 3), "b");
  EXPECT_EQ(Utf16::UnitAt(s, 4), "");
}

}  // namespace
}  // namespace engine
