// Timing of tweens on a manual clock: frames of 0.1 s, a value going from 0 to 10.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// One sample on the timeline. Times count from the making of the tween, not from the previous
// sample, so a case must list them in rising order.
struct Check {
  double at;  // seconds since the tween was made
  float value;
  int completions;  // OnComplete calls so far
};

// The defaults describe a linear tween of one second that plays once, and a case names only what
// differs. Designated initializers must follow the order of the members, so moving a field here
// breaks cases that set it together with others.
struct TimingCase {
  const char* name;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  // Goes to SetUpdate. When true the tween follows real time and ignores the time scale.
  bool realTime = false;
  float timeScale = 1.0f;
  std::vector<Check> checks;
};

// Test lists and failures show the case by its name, not as a byte dump.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class TweenTiming : public test::EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, ValueAndCompletionFollowTheClock) {
  const TimingCase& c = GetParam();
  SetTimeScale(c.timeScale);
  float value = 0.0f;
  int completions = 0, starts = 0;
  Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, c.duration)
                .SetDelay(c.delay)
                .SetEase(c.ease)
                .SetLoops(c.loops, c.loopType)
                .SetUpdate(c.realTime)
                .OnStart([&] { ++starts; })
                .OnComplete([&] { ++completions; });
  double now = 0;
  for (const Check& k : c.checks) {
    // Advances only by the gap since the last sample. The gaps should be whole multiples of 0.1 s,
    // since the clock moves in frames of that length.
    AdvanceSeconds(k.at - now, 0.1);
    now = k.at;
    EXPECT_NEAR(value, k.value, 1e-4f) << "at " << k.at;
    EXPECT_EQ(completions, k.completions) << "at " << k.at;
  }
  // OnStart may fire once at most, even with several loops. Zero is also allowed, because a tween
  // under time scale 0 may not get going.
  EXPECT_LE(starts, 1);
  if (completions > 0) {
    EXPECT_FALSE(t.IsActive());  // freed once complete
  }
}

// Expected values are 10 times the eased fraction. OutQuad at 0.5 gives 1 - 0.25 = 0.75, so 7.5;
// OutBack at 0.7 gives 1.0802, so 10.802. A yoyo at 1.2 s is 0.2 into its way back, at 8.
// Incremental loops start where the last one ended, so 1.5 s gives 10 + 5 = 15. An endless loop at
// 100.3 s is 0.3 into its current pass, at 3. At half scale the tween needs 2 s of real time for
// its 1 s.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenTiming,
    ::testing::Values(
        TimingCase{.name = "Linear", .checks = {{0.5, 5, 0}, {0.9, 9, 0}, {1.0, 10, 1}, {2.0, 10, 1}}},
        TimingCase{.name = "DelayHoldsTheStart", .delay = 0.5f, .checks = {{0.5, 0, 0}, {1.0, 5, 0}, {1.5, 10, 1}}},
        TimingCase{.name = "DefaultEaseIsOutQuad", .ease = Ease::Unset, .checks = {{0.5, 7.5f, 0}, {1.0, 10, 1}}},
        TimingCase{.name = "InQuad", .ease = Ease::InQuad, .checks = {{0.5, 2.5f, 0}}},
        TimingCase{.name = "OutBackOvershoots", .ease = Ease::OutBack, .checks = {{0.7, 10.802f, 0}, {1.0, 10, 1}}},
        TimingCase{.name = "LoopsRestart", .loops = 2, .checks = {{0.5, 5, 0}, {1.5, 5, 0}, {2.0, 10, 1}}},
        TimingCase{.name = "Yoyo",
                   .loops = 2,
                   .loopType = LoopType::Yoyo,
                   .checks = {{1.0, 10, 0}, {1.2, 8, 0}, {1.5, 5, 0}, {2.0, 0, 1}}},
        TimingCase{.name = "Incremental",
                   .loops = 3,
                   .loopType = LoopType::Incremental,
                   .checks = {{1.5, 15, 0}, {2.5, 25, 0}, {3.0, 30, 1}}},
        TimingCase{.name = "DelayOnlyBeforeTheFirstLoop",
                   .delay = 1.0f,
                   .loops = 2,
                   .checks = {{1.5, 5, 0}, {2.5, 5, 0}, {3.0, 10, 1}}},
        TimingCase{.name = "EndlessLoopsNeverComplete", .loops = -1, .checks = {{10.5, 5, 0}, {100.3, 3, 0}}},
        TimingCase{.name = "ZeroDurationEndsOnItsFirstFrame", .duration = 0.0f, .checks = {{0.1, 10, 1}}},
        TimingCase{.name = "NegativeDurationActsAsZero", .duration = -2.0f, .checks = {{0.1, 10, 1}}},
        TimingCase{
            .name = "GameTimeStandsStillAtTimeScaleZero", .timeScale = 0.0f, .checks = {{0.5, 0, 0}, {5.0, 0, 0}}},
        TimingCase{.name = "RealTimeRunsAtTimeScaleZero",
                   .realTime = true,
                   .timeScale = 0.0f,
                   .checks = {{0.5, 5, 0}, {1.0, 10, 1}}},
        TimingCase{.name = "RealTimeDelayAtTimeScaleZero",
                   .delay = 0.5f,
                   .realTime = true,
                   .timeScale = 0.0f,
                   .checks = {{1.0, 5, 0}, {1.5, 10, 1}}},
        TimingCase{.name = "GameTimeAtHalfScale", .timeScale = 0.5f, .checks = {{1.0, 5, 0}, {2.0, 10, 1}}}),
    [](const auto& info) { return info.param.name; });

class TweenTest : public test::EngineTest {};

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingFromThatFrame) {
  float value = 0;
  // Frames run first so that the clock is no longer at zero when the tween is made. Its first
  // frame must then count in full, giving 0.1 / 0.2 of the way, or 5. Skipping that frame would
  // give 0, and counting from the start of the clock would give 10.
  Step(3, 0.1);
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.2f).SetEase(Ease::Linear);
  Step(1, 0.1);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  Step(1, 0.1);
  EXPECT_NEAR(value, 10.0f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float value = 0;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  AdvanceSeconds(0.3, 0.1);
  value = 4.0f;  // moved by someone else during the delay
  // This brings the total to 0.5 s, exactly the end of the delay, where the start value 4 is read.
  // Half of the run later the value is 4 + (10 - 4) * 0.5 = 7.
  AdvanceSeconds(0.2, 0.1);
  EXPECT_NEAR(value, 4.0f, 1e-4f);
  AdvanceSeconds(0.5, 0.1);
  EXPECT_NEAR(value, 7.0f, 1e-4f);
}

TEST_F(TweenTest, OverlappingTweensAdvanceInCreationOrderSoTheNewestWins) {
  float value = 0;
  std::vector<std::string> order;
  // Both tweens share this getter and setter, so each reads what the other wrote and the last
  // write of a frame is what remains.
  auto get = [&] { return value; };
  auto set = [&](float v) { value = v; };
  Tweens::To(get, set, 10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { order.push_back("a"); });
  Tweens::To(get, set, -10.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { order.push_back("b"); });
  Step(1, 0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  // b started after a's first write (1) and writes last: 1 + (-10 - 1) * 0.2.
  EXPECT_NEAR(value, -1.2f, 1e-4f);
  // At 0.5 s a writes 5 first and b then writes its end value, so -10 is left.
  AdvanceSeconds(0.4, 0.1);
  EXPECT_NEAR(value, -10.0f, 1e-4f);
  // b is done; a carries on from its own start value.
  Step(1, 0.1);
  // At 0.6 s a writes 0 + 10 * 0.6 = 6. It read its start once, so the values b wrote do not shift
  // its path.
  EXPECT_NEAR(value, 6.0f, 1e-4f);
}

TEST_F(TweenTest, RestartRewindsReplaysTheDelayAndFiresTheEventsAgain) {
  float value = 0;
  int starts = 0, completions = 0;
  Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                .SetDelay(0.5f)
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnStart([&] { ++starts; })
                .OnComplete([&] { ++completions; });
  // One play takes 1.5 s. With SetAutoKill(false) the finished tween is kept, so its handle stays
  // active and can be restarted; by default it would be freed on completion.
  AdvanceSeconds(2.0, 0.1);
  ASSERT_EQ(completions, 1);
  ASSERT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  t.Restart();
  EXPECT_EQ(value, 0.0f);  // back at the start value at once
  AdvanceSeconds(0.5, 0.1);
  EXPECT_NEAR(value, 0.0f, 1e-4f);
  // The replayed delay ends on this very frame, so OnStart has fired again although the value has
  // not moved yet.
  EXPECT_EQ(starts, 2);
  AdvanceSeconds(0.5, 0.1);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  AdvanceSeconds(0.5, 0.1);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillByIdAndKillAllAndHandlesOfDeadTweensDoNothing) {
  float a = 0, b = 0;
  Tween ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("x");
  Tween tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId("y");
  EXPECT_EQ(Tweens::KillById("x"), 1);
  EXPECT_FALSE(ta.IsActive());
  // Calls on a dead handle still return a handle, so the chain can go on without touching the
  // other tween.
  ta.SetDelay(3).Restart();  // no effect, no crash
  Step(5, 0.1);
  EXPECT_EQ(a, 0.0f);
  EXPECT_GT(b, 0.0f);
  EXPECT_EQ(Tweens::RestartById("y"), 1);
  Tweens::KillAll();
  EXPECT_FALSE(tb.IsActive());
  Step(1, 0.1);
  // A handle that was never tied to a tween also counts as inactive.
  EXPECT_EQ(Tween{}.IsActive(), false);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresOnComplete) {
  float value = 0;
  int completions = 0;
  Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete([&] { ++completions; });
  Step(2, 0.1);
  // Kill(true) runs to the end of all the loops, not just of the current one. The tween is 0.2 s
  // into its first loop, whose end would be 10, but the second loop returns to 0.
  t.Kill(true);
  EXPECT_EQ(value, 0.0f);  // a two-loop yoyo ends where it began
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillRestartOrMakeTweensWhileTheyRun) {
  float value = 0, other = 0;
  int completions = 0;
  // Declared before the tween is made so that the callback can capture it by reference; by the
  // time the callback runs it holds the real handle.
  Tween self;
  self =
      Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        // A restart from inside the completion must win over the automatic kill that would follow.
        // The first and second completions restart the tween, and the third lets it end.
        if (++completions < 3) self.Restart();  // runs again from 0
        // Adds a tween on each completion, while the engine is still working through the running
        // ones.
        Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f);
      });
  AdvanceSeconds(0.2, 0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(self.IsActive());
  // Two more runs of 0.2 s each bring the count from 1 to 3.
  AdvanceSeconds(0.4, 0.1);
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(self.IsActive());
  AdvanceSeconds(0.2, 0.1);
  EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, AFaultInACallbackIsLoggedAndTheOthersGoOn) {
  // With rethrowing switched off, an exception from a callback ends up in the log and does not
  // leave the frame and fail the test.
  SetRethrowFaults(false);
  float a = 0, b = 0;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f).OnComplete([] {
    throw std::runtime_error("boom");
  });
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.3f);
  // The throwing tween completes on the first of these three frames. The other one was made later
  // and still has to finish on the third, so the fault must not stop the rest of the update.
  AdvanceSeconds(0.3, 0.1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(log().ContainsSubstring("boom"));
}

}  // namespace
}  // namespace engine
