/*
 * Checks how the real length of a frame becomes game time: scaled, cut to a maximum and spent in
 * fixed steps, with the remainder carried to the next frame. Frame lengths are handed to Step, so
 * the expected values can be worked out by hand. The FixedSteps cases count FixedUpdate calls
 * through a Recorder, and the Clocks tests read the Time values after each Step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Recorder.h"
#include "engine/platform/Application.h"
#include "support/TestEngine.h"

namespace engine::test {
namespace {

struct FixedCase {
  const char* name;
  std::vector<double> frames;  // real seconds of each frame
  float timeScale;
  std::vector<int> expected;  // FixedUpdate calls in each frame
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, RunAsOftenAsGameTimeAsks) {
  const FixedCase& c = GetParam();
  Events events;
  TestEngine te;
  auto* r = te.Create<Recorder>("R", events);
  te.SetTimeScale(c.timeScale);
  std::vector<int> perFrame;
  for (double dt : c.frames) {
    // The counter runs on through the whole case, so each frame's share is the difference.
    int before = r->fixedUpdates;
    te.Step(1, dt);
    perFrame.push_back(r->fixedUpdates - before);
  }
  EXPECT_EQ(perFrame, c.expected);
}

// A fixed step is 0.02 s. At sixty hertz the first frame brings 0.0167, too little for a step; the
// second makes 0.0333, one step with 0.0133 left over. The stall of 2.0 is cut to a third of a
// second, which holds 16 steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    ::testing::Values(
        FixedCase{"ExactlyOneStep", {0.02, 0.02, 0.02}, 1.0f, {1, 1, 1}},
        FixedCase{"SixtyHertz", {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, 1.0f, {0, 1, 1, 1, 1, 1}},
        FixedCase{"MixedLengths", {0.05, 0.01, 0.03, 0.001, 0.1}, 1.0f, {2, 1, 1, 0, 5}},
        FixedCase{"StallIsCutToTheMaximumDelta", {2.0, 0.02}, 1.0f, {16, 1}},
        FixedCase{"StoppedAtScaleZero", {0.05, 0.05}, 0.0f, {0, 0}},
        FixedCase{"DoubleSpeed", {0.02, 0.02}, 2.0f, {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepsTotal, FiftyPerSecondAtSixtyFrames) {
  Events events;
  TestEngine te;
  auto* r = te.Create<Recorder>("R", events);
  te.AdvanceSeconds(10);
  // The count is exact: time lost or gained in the carried remainder would show up as 499 or 501.
  EXPECT_EQ(r->fixedUpdates, 500);
}

class Clocks : public EngineTest {};

TEST_F(Clocks, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  Step(3, 0.1);
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 0.30000000000000004);
  EXPECT_EQ(Time::frameCount(), 3);
  SetTimeScale(0.5f);
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  // 0.3 at full speed plus 0.1 at half speed gives 0.35, while real time has reached 0.4.
  EXPECT_NEAR(Time::timeAsDouble(), 0.35, 1e-12);
  EXPECT_NEAR(Time::unscaledTimeAsDouble(), 0.4, 1e-12);
  SetTimeScale(0);
  Step(1, 0.1);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::timeAsDouble(), 0.35, 1e-12);
  EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(Clocks, NegativeOrInvalidTimeScaleIsRefused) {
  SetTimeScale(0.25f);
  // NaN fails every ordered comparison, so a check for "below zero" alone would let it through.
  // Zero is not in this list because it is a valid scale that stops game time.
  for (float bad : {-1.0f, -0.0001f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    log().Clear();
    SetTimeScale(bad);
    EXPECT_EQ(Time::timeScale(), 0.25f);
    EXPECT_EQ(log().Messages(LogLevel::Error).size(), 1u);
  }
}

TEST_F(Clocks, LongFrameIsCutForGameTimeOnly) {
  Step(1, 5.0);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  engine().time().maximumDeltaTime = 0.1;
  Step(1, 1.0);
  EXPECT_NEAR(Time::deltaTime(), 0.1, 1e-6);
}

TEST_F(Clocks, DeltaTimeInsideAFixedStepIsTheFixedStep) {
  struct Probe : Component {
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(Time::deltaTime()); }
  };
  auto* p = Create<Probe>("P");
  Step(1, 0.05);
  // The frame of 0.05 holds two fixed steps, and both read 0.02 rather than the frame's own
  // length.
  EXPECT_EQ(p->seen, (std::vector<float>{0.02f, 0.02f}));
}

TEST_F(Clocks, RealtimeSinceStartupReadsTheClockNow) {
  Step(1, 0.5);
  // The clock moves on without a frame, so the live reading becomes 0.75 while the per-frame value
  // stays at 0.5.
  clock().Advance(0.25);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
}

TEST_F(Clocks, FrameCapWaitsForTheTargetRate) {
  EXPECT_EQ(engine().SecondsUntilNextFrame(), 0.0);  // uncapped by default
  Application::SetTargetFrameRate(50);
  Step();
  EXPECT_NEAR(engine().SecondsUntilNextFrame(), 0.02, 1e-12);
  clock().Advance(0.015);
  EXPECT_NEAR(engine().SecondsUntilNextFrame(), 0.005, 1e-12);
  // By now 0.025 s have passed against a frame of 0.02, and the wait is held at zero instead of
  // going negative.
  clock().Advance(0.01);
  EXPECT_EQ(engine().SecondsUntilNextFrame(), 0.0);  // late: no wait
}

}  // namespace
}  // namespace engine::test
