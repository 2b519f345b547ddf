#include "game/toolkit/text/TextAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

using Morvane::TextWritter::TextAnimation;
using Morvane::TextWritter::TextExtensions;

namespace {

// Frames of 1/64 s and pauses that are binary fractions keep every time exact.
constexpr double kFrame = 1.0 / 64;

struct Change {
  double at;  // seconds after the animation was started
  std::string text;
  bool operator==(const Change&) const = default;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.at << ": \"" << c.text << "\""; }

class TextAnimationTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    field = Create<engine::Text>("Label");
    Step(1, kFrame);
    t0 = engine::Time::timeAsDouble();
  }

  double Now() const { return engine::Time::timeAsDouble() - t0; }
  void Frames(int n) { Step(n, kFrame); }

  // Runs frames for `seconds` and returns each new text of the field with its time. The text the
  // field holds when called is the first entry, at the current time.
  std::vector<Change> Record(double seconds, engine::Text* f = nullptr) {
    f = f ? f : field;
    std::vector<Change> out{{Now(), f->text()}};
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (f->text() != out.back().text) out.push_back({Now(), f->text()});
    }
    return out;
  }

  // Callbacks record when they ran.
  std::function<void()> Mark(std::vector<double>& times) {
    return [this, &times] { times.push_back(Now()); };
  }

  engine::Text* field = nullptr;
  double t0 = 0;
};

// ---- letter mode -------------------------------------------------------------------------------

TEST_F(TextAnimationTest, LettersComeAtTheirPauseAfterTheStartCallbackAndCompletionOnePauseLater) {
  struct Case {
    const char* name;
    float duration;
    bool individual;
    float delay;
    double pause;
  } cases[] = {
      {"total time shared out", 1.25f, false, 0.0f, 0.25},
      {"pause per character", 0.0625f, true, 0.0f, 0.0625},
      {"after a start delay", 1.25f, false, 0.5f, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> started, completed;
    field->SetText("old");
    t0 = engine::Time::timeAsDouble();
    TextExtensions::WriteLetter(field, "Hello", c.duration)
        ->SetIndividualDelay(c.individual)
        ->SetDelay(c.delay)
        ->SetFontSize(30)
        ->OnStart(Mark(started))
        ->OnComplete(Mark(completed))
        ->Start(true);
    EXPECT_EQ(field->fontSize, 30);
    // Every wait resumes on a later frame, a start delay of 0 too.
    const double first = c.delay > 0 ? c.delay : kFrame;
    const double p = c.pause;
    std::vector<Change> expected{{0, ""},
                                 {first, "H"},
                                 {first + p, "He"},
                                 {first + 2 * p, "Hel"},
                                 {first + 3 * p, "Hell"},
                                 {first + 4 * p, "Hello"}};
    EXPECT_EQ(Record(first + 6 * p), expected);
    EXPECT_EQ(started, std::vector<double>{first});
    EXPECT_EQ(completed, std::vector<double>{first + 5 * p});
  }
}

// Colour tags come whole, at the time their first character would, and take the pause of all
// their characters: the visible letters keep the times they would have one unit at a time, and
// the field never shows half a tag.
TEST_F(TextAnimationTest, ColourTagsAreTypedWholeAndKeepTheTiming) {
  const std::string text = "<color=red>ab</color>c";  // 22 units; the tags are 11 and 8
  std::vector<double> completed;
  TextExtensions::WriteLetter(field, text, 0.0625f)->SetIndividualDelay(true)->OnComplete(Mark(completed))->Start(true);
  const double p = 0.0625, f = kFrame;
  std::vector<Change> expected{{0, ""},
                               {f, "<color=red>"},
                               {f + 11 * p, "<color=red>a"},
                               {f + 12 * p, "<color=red>ab"},
                               {f + 13 * p, "<color=red>ab</color>"},
                               {f + 21 * p, "<color=red>ab</color>c"}};
  std::vector<Change> seen = Record(f + 23 * p);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(completed, std::vector<double>{f + 22 * p});
  for (const Change& c : seen) {
    const std::string shown = engine::RichText::Strip(c.text);
    EXPECT_EQ(std::string("abc").rfind(shown, 0), 0u) << "shows \"" << shown << "\"";
  }
}

TEST_F(TextAnimationTest, TextThatIsNoTagIsTypedLetterByLetter) {
  struct Case {
    const char* name;
    std::string text;
    bool richText;
    std::vector<std::string> steps;
  } cases[] = {
      {"unknown tag", "<b>x", true, {"<", "<b", "<b>", "<b>x"}},
      {"unknown colour",
       "<color=nope>",
       true,
       {"<", "<c", "<co", "<col", "<colo", "<color", "<color=", "<color=n", "<color=no", "<color=nop", "<color=nope",
        "<color=nope>"}},
      {"stray closing tag",
       "a</color>",
       true,
       {"a", "a<", "a</", "a</c", "a</co", "a</col", "a</colo", "a</color", "a</color>"}},
      {"unfinished tag",
       "<color=red",
       true,
       {"<", "<c", "<co", "<col", "<colo", "<color", "<color=", "<color=r", "<color=re", "<color=red"}},
      {"markup off",
       "<color=red>",
       false,
       {"<", "<c", "<co", "<col", "<colo", "<color", "<color=", "<color=r", "<color=re", "<color=red", "<color=red>"}},
      {"tag in any case with a hex colour",
       "<COLOR=#ff0000>z</Color>",
       true,
       {"<COLOR=#ff0000>", "<COLOR=#ff0000>z", "<COLOR=#ff0000>z</Color>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->richText = c.richText;
    TextExtensions::WriteLetter(field, c.text, 0.0625f)->SetIndividualDelay(true)->Start(true);
    std::vector<std::string> steps;
    for (const Change& ch : Record(0.0625 * 40))
      if (!ch.text.empty()) steps.push_back(ch.text);
    EXPECT_EQ(steps, c.steps);
  }
}

// A character outside the basic plane counts two units, as the length does, but is typed whole.
TEST_F(TextAnimationTest, CharactersOutsideTheBasicPlaneAreNeverSplit) {
  const std::string smile = "\xF0\x9F\x98\x80";  // U+1F600: a surrogate pair
  std::vector<double> completed;
  // 4 units over 1 s: 0.25 per unit.
  TextExtensions::WriteLetter(field, "a" + smile + "b", 1.0f)->OnComplete(Mark(completed))->Start(true);
  const double f = kFrame;
  std::vector<Change> expected{{0, ""}, {f, "a"}, {f + 0.25, "a" + smile}, {f + 0.75, "a" + smile + "b"}};
  EXPECT_EQ(Record(1.2), expected);
  EXPECT_EQ(completed, std::vector<double>{f + 1.0});
}

TEST_F(TextAnimationTest, MalformedBytesAreTypedOneByOne) {
  const std::string text = "\xC3z\xFF";  // a lead byte without its follower, then a stray byte
  TextExtensions::WriteLetter(field, text, 0.0625f)->SetIndividualDelay(true)->Start(true);
  std::vector<std::string> steps;
  for (const Change& c : Record(0.5)) steps.push_back(c.text);
  EXPECT_EQ(steps, (std::vector<std::string>{"", "\xC3", "\xC3z", "\xC3z\xFF"}));
}

TEST_F(TextAnimationTest, EmptyTextCompletesRightAfterTheStartDelay) {
  std::vector<double> completed;
  TextExtensions::WriteLetter(field, "", 1.0f)
      ->SetPresetMessage("P")
      ->SetDelay(0.25f)
      ->OnComplete(Mark(completed))
      ->Start(true);
  EXPECT_EQ(Record(0.5), (std::vector<Change>{{0, "P"}}));
  EXPECT_EQ(completed, std::vector<double>{0.25});
}

// ---- word mode ---------------------------------------------------------------------------------

TEST_F(TextAnimationTest, WordsAreAddedWithTheirSpacesAfterThePreset) {
  struct Case {
    const char* name;
    std::string text, preset;
    std::vector<std::string> steps;
  } cases[] = {
      {"three words after a preset", "a b c", "P:", {"P:", "P: a", "P: a b", "P: a b c"}},
      {"runs of spaces come back", "a  b", "", {"", "a", "a ", "a  b"}},
      {"empty text after a preset", "", "P", {"P", "P "}},
      {"a word with a colour tag",
       "<color=red>hi</color> you",
       "",
       {"", "<color=red>hi</color>", "<color=red>hi</color> you"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> completed;
    t0 = engine::Time::timeAsDouble();
    TextExtensions::WriteWord(field, c.text, 0.25f)
        ->SetIndividualDelay(true)
        ->SetPresetMessage(c.preset)
        ->OnComplete(Mark(completed))
        ->WriteWord();
    std::vector<Change> seen = Record(2.0);
    std::vector<std::string> steps;
    for (size_t i = 0; i < seen.size(); ++i) {
      steps.push_back(seen[i].text);
      if (i > 0) {
        EXPECT_DOUBLE_EQ(seen[i].at, kFrame + 0.25 * static_cast<double>(i - 1));
      }
    }
    EXPECT_EQ(steps, c.steps);
    const size_t words = c.steps.size() - 1;
    EXPECT_EQ(completed, std::vector<double>{kFrame + 0.25 * static_cast<double>(words)});
  }
}

TEST_F(TextAnimationTest, WordModeSharesTheTotalTimeOutPerWord) {
  TextExtensions::WriteWord(field, "one two", 1.0f)->Start(false);
  EXPECT_EQ(Record(1.5), (std::vector<Change>{{0, ""}, {kFrame, "one"}, {kFrame + 0.5, "one two"}}));
}

// ---- running, killing, the registry ------------------------------------------------------------

TEST_F(TextAnimationTest, StartWhileRunningOrFromItsOwnCompletionDoesNothingAndLaterTypesAnew) {
  auto anim = TextExtensions::WriteLetter(field, "ab", 0.125f)->SetPresetMessage(">");
  int completions = 0;
  anim->OnComplete([&] {
    ++completions;
    anim->Start(true);  // still running while its completion runs
  });
  anim->Start(true);
  Frames(4);
  anim->Start(true);
  EXPECT_EQ(Record(0.5).back().text, ">ab");
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(anim->IsRunning());

  anim->OnComplete(nullptr);
  anim->Start(true);
  EXPECT_EQ(field->text(), ">");
  EXPECT_EQ(Record(0.5).back().text, ">ab");
  anim->OnComplete({});  // drop the callback's hold on the animation
}

// Kill, then Start, from a callback is a restart: the new run types the whole text and
// completes in its turn, and the old run types nothing more.
TEST_F(TextAnimationTest, KillAndStartFromACallbackTypesTheTextAnew) {
  struct Case {
    const char* name;
    bool fromCompletion;  // else from the start callback
  };
  for (const Case c : {Case{"from the completion", true}, Case{"from the start", false}}) {
    SCOPED_TRACE(c.name);
    auto anim = TextExtensions::WriteLetter(field, "ab", 0.125f)->SetPresetMessage(">");
    int completions = 0, starts = 0;
    auto restartOnFirst = [&](int count) {
      if (count == 1) {
        anim->Kill();
        anim->Start(true);
      }
    };
    anim->OnComplete([&] {
      ++completions;
      if (c.fromCompletion) restartOnFirst(completions);
    });
    anim->OnStart([&] {
      ++starts;
      if (!c.fromCompletion) restartOnFirst(starts);
    });
    anim->Start(true);
    const std::vector<Change> seen = Record(1.0);
    EXPECT_EQ(seen.back().text, ">ab");
    EXPECT_EQ(completions, c.fromCompletion ? 2 : 1);
    EXPECT_EQ(starts, 2);
    for (const Change& ch : seen) EXPECT_NE(ch.text, ">aab") << "the old run typed on";
    EXPECT_FALSE(anim->IsRunning());
    anim->OnComplete({});  // drop the callbacks' hold on the animation
    anim->OnStart({});
    field->SetText("");
  }
}

TEST_F(TextAnimationTest, KillEmptiesTheFieldRunsNoCompletionAndNothingTypesAfterIt) {
  int completions = 0;
  auto anim = TextExtensions::WriteLetter(field, "abcdef", 0.0625f)->SetIndividualDelay(true)->OnComplete([&] {
    ++completions;
  });
  anim->Start(true);
  Frames(10);
  ASSERT_FALSE(field->text().empty());
  TextExtensions::Kill(field);
  EXPECT_EQ(field->text(), "");
  // The dialogue skips to the end this way: it kills the typing and sets the whole line.
  field->SetText("Bob: abcdef");
  Frames(64);
  EXPECT_EQ(field->text(), "Bob: abcdef");
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(anim->IsRunning());
}

TEST_F(TextAnimationTest, KillAfterTypingFinishedLeavesTheText) {
  TextExtensions::WriteLetter(field, "done", 0.125f)->Start(true);
  Frames(64);
  ASSERT_EQ(field->text(), "done");
  TextExtensions::Kill(field);
  EXPECT_EQ(field->text(), "done");
}

TEST_F(TextAnimationTest, TwoAnimationsOnOneFieldBothTypeAndTheRegistryNamesTheLaterOne) {
  auto older = TextExtensions::WriteLetter(field, "xxxxxxxx", 0.0625f)->SetIndividualDelay(true);
  auto newer = TextExtensions::WriteLetter(field, "yyyyyyyy", 0.0625f)->SetIndividualDelay(true);
  older->Start(true);
  Frames(1);
  newer->Start(true);  // empties the field (its preset) and types beside the older one
  Frames(12);
  EXPECT_NE(field->text().find('x'), std::string::npos);
  EXPECT_NE(field->text().find('y'), std::string::npos);
  TextExtensions::Kill(field);
  EXPECT_FALSE(newer->IsRunning());
  EXPECT_TRUE(older->IsRunning());
  Frames(64);
  EXPECT_EQ(field->text().find('y'), std::string::npos);
  EXPECT_NE(field->text().find('x'), std::string::npos);
}

// The older animation ending (or being killed) must not take the newer one's registry entry, or
// the field could no longer be stopped.
TEST_F(TextAnimationTest, AnOlderAnimationRemovesOnlyItsOwnRegistryEntry) {
  for (bool olderKilled : {false, true}) {
    SCOPED_TRACE(olderKilled ? "older killed" : "older completed");
    int newerCompletions = 0;
    auto older = TextExtensions::WriteLetter(field, "ab", 0.125f);
    auto newer = TextExtensions::WriteLetter(field, "cdefghij", 2.0f)->OnComplete([&] { ++newerCompletions; });
    older->Start(true);
    newer->Start(true);
    if (olderKilled) older->Kill();
    Frames(32);
    EXPECT_FALSE(older->IsRunning());
    ASSERT_TRUE(newer->IsRunning());
    TextExtensions::Kill(field);
    EXPECT_FALSE(newer->IsRunning());
    EXPECT_EQ(field->text(), "");
    Frames(200);
    EXPECT_EQ(newerCompletions, 0);
    EXPECT_EQ(field->text(), "");
  }
}

TEST_F(TextAnimationTest, GameTimeTypingStandsStillAtTimeScaleZeroAndRealTimeTypingGoesOn) {
  auto* other = Create<engine::Text>("Other");
  TextExtensions::WriteLetter(field, "abcd", 0.125f)->SetIndividualDelay(true)->Start(true);
  TextExtensions::WriteLetter(other, "abcd", 0.125f)->SetIndividualDelay(true)->SetUpdate(true)->Start(true);
  SetTimeScale(0);
  Frames(64);
  EXPECT_EQ(field->text(), "a");  // a start delay of 0 is over at once, the first pause never
  EXPECT_EQ(other->text(), "abcd");
  SetTimeScale(1);
  Frames(64);
  EXPECT_EQ(field->text(), "abcd");
}

TEST_F(TextAnimationTest, DeactivatingTheFieldEndsTypingAndOnlyKillMakesItStartableAgain) {
  int completions = 0;
  auto anim = TextExtensions::WriteLetter(field, "abcdef", 0.0625f)->SetIndividualDelay(true)->OnComplete([&] {
    ++completions;
  });
  anim->Start(true);
  Frames(6);
  field->sceneObject().SetActive(false);
  field->sceneObject().SetActive(true);
  const std::string stopped = field->text();
  Frames(64);
  EXPECT_EQ(field->text(), stopped);
  EXPECT_EQ(completions, 0);
  anim->Start(true);  // the earlier start is still in effect
  Frames(64);
  EXPECT_EQ(field->text(), stopped);
  anim->Kill();
  anim->Start(true);
  Frames(64);
  EXPECT_EQ(field->text(), "abcdef");
  EXPECT_EQ(completions, 1);
  anim->OnComplete({});
}

TEST_F(TextAnimationTest, ADestroyedFieldEndsTypingWithoutCompletionAndKillIsHarmless) {
  int completions = 0;
  auto anim = TextExtensions::WriteLetter(field, "abcdef", 0.0625f)->OnComplete([&] { ++completions; });
  anim->Start(true);
  Frames(2);
  engine::SceneObject::Destroy(&field->sceneObject());
  Frames(64);
  EXPECT_EQ(completions, 0);
  anim->Kill();
  anim->Start(true);
  EXPECT_FALSE(anim->IsRunning());
  anim->OnComplete({});
}

}  // namespace
