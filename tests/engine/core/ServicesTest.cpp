/*
 * Steps the engine frame by frame and checks pointer input, the main-thread queue, logging and
 * random numbers. The pointer tests queue presses, motions and releases between steps and read the
 * input state after each Step, which is when queued events become visible. The service tests work
 * through static functions and read the fixture's captured log where output matters. The fmt
 * formatter for Costly cannot be specialised inside the test namespace, so that namespace closes
 * and opens again around it; its static counter tells the log test whether any formatting took
 * place.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "support/TestEngine.h"

namespace engine::test {
namespace {

class Pointer : public EngineTest {
 protected:
  // The three flags are compared as one value, so an edge that shows a frame early or late fails
  // the test along with a wrong held state.
  struct Frame {
    bool down, held, up;
    bool operator==(const Frame&) const = default;
  };
  Frame Read() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
};

TEST_F(Pointer, PressHoldRelease) {
  PressPointer({10, 20});
  Step();
  EXPECT_EQ(Read(), (Frame{true, true, false}));
  EXPECT_EQ(Input::touchCount(), 1);
  MovePointer({30, 40});
  Step();
  EXPECT_EQ(Read(), (Frame{false, true, false}));
  EXPECT_EQ(Input::mousePosition().x, 30);
  EXPECT_EQ(Input::mousePosition().y, 40);
  ReleasePointer();
  Step();
  EXPECT_EQ(Read(), (Frame{false, false, true}));
  // The touch is already gone in the frame that reports the up edge, not one frame later.
  EXPECT_EQ(Input::touchCount(), 0);
  Step();
  EXPECT_EQ(Read(), (Frame{false, false, false}));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(Pointer, PressAndReleaseWithinOneFrameStillGiveBothFrames) {
  // Both events are waiting when the frame starts, but one frame shows only one edge, so the
  // release is kept for the next Step.
  PressPointer({1, 1});
  ReleasePointer({2, 2});
  Step();
  EXPECT_EQ(Read(), (Frame{true, true, false}));
  Step();
  EXPECT_EQ(Read(), (Frame{false, false, true}));
  Step();
  EXPECT_EQ(Read(), (Frame{false, false, false}));
}

TEST_F(Pointer, QuickTapsPlayOutOverTheNextFrames) {
  PressPointer({1, 1});
  ReleasePointer({2, 2});
  PressPointer({5, 5});
  ReleasePointer({6, 6});
  const Frame down{true, true, false}, up{false, false, true}, idle{false, false, false};
  std::vector<Frame> seen;
  std::vector<float> xs;
  // Four queued events take four frames, which read x as 1, 2, 5 and 6. The fifth frame has no
  // event left and keeps the last position, 6.
  for (int i = 0; i < 5; ++i) {
    Step();
    seen.push_back(Read());
    xs.push_back(Input::mousePosition().x);
  }
  EXPECT_EQ(seen, (std::vector<Frame>{down, up, down, up, idle}));
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 5, 6, 6}));
}

// A quick drag: the press and the motions after it reach the same frame. The press frame is
// where the button went down (what was pressed is tested there), the motion comes next.
TEST_F(Pointer, APressAndItsFirstMotionInOneFrameShowThePressWhereItHappened) {
  PressPointer({10, 10});
  MovePointer({40, 10});
  MovePointer({80, 10});
  Step();
  EXPECT_EQ(Read(), (Frame{true, true, false}));
  EXPECT_EQ(Input::mousePosition().x, 10);
  // The two motions left over are merged into one frame: it reads 80, and 40 is never seen.
  Step();
  EXPECT_EQ(Read(), (Frame{false, true, false}));
  EXPECT_EQ(Input::mousePosition().x, 80);
  // The same for a release followed by motion without the button.
  ReleasePointer({90, 10});
  MovePointer({120, 10});
  Step();
  EXPECT_EQ(Read(), (Frame{false, false, true}));
  // The release holds its own position for one frame; the motion to 120 shows in the frame after
  // it.
  EXPECT_EQ(Input::mousePosition().x, 90);
  Step();
  EXPECT_EQ(Input::mousePosition().x, 120);
}

class Services : public EngineTest {};

TEST_F(Services, MainThreadQueueRunsCallbacksFromAnyThreadOncePerFrame) {
  // No lock is needed: the worker only posts, and the callbacks that write to this vector run
  // later, inside Step on the test's thread.
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) MainThread::Post([&ran, i] { ran.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());  // never inside the call that posted
  EXPECT_EQ(MainThread::Pending(), 100u);
  // The outer callback adds nothing to ran itself, so the size is still 100 after the Step that
  // runs it.
  MainThread::Post([&] { MainThread::Post([&] { ran.push_back(-1); }); });
  Step();
  EXPECT_EQ(ran.size(), 100u);
  Step();  // posted while draining: the next frame
  ASSERT_EQ(ran.size(), 101u);
  EXPECT_EQ(ran.back(), -1);
}

TEST_F(Services, FaultInAQueuedCallbackIsLoggedAndTheRestRun) {
  // With rethrowing off, the exception ends up in the log and the same Step goes on to the second
  // callback.
  SetRethrowFaults(false);
  int ran = 0;
  MainThread::Post([] { throw std::runtime_error("callback failed"); });
  MainThread::Post([&] { ++ran; });
  Step();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log().Contains("MainThread: callback failed"));
}

struct Costly {
  static inline int formatted = 0;
};

}  // namespace
}  // namespace engine::test

// Takes over parsing from the int formatter and prints the fixed value 1, so "{0}" becomes "1"
// while the counter records that formatting ran.
template <>
struct fmt::formatter<engine::test::Costly> : fmt::formatter<int> {
  auto format(const engine::test::Costly&, format_context& ctx) const {
    ++engine::test::Costly::formatted;
    return fmt::formatter<int>::format(1, ctx);
  }
};

namespace engine::test {
namespace {

TEST_F(Services, LogSwitchIsTestedBeforeFormatting) {
  // The counter is static and keeps its value between tests, so it has to start from zero here.
  Costly::formatted = 0;
  Log::SetEnabled(false);
  Log::Info("value {0}", Costly{});
  Log::Warning("value {0}", Costly{});
  Log::Error("plain");
  EXPECT_EQ(Costly::formatted, 0);
  EXPECT_TRUE(log().Entries().empty());
  Log::SetEnabled(true);
  Log::Warning("value {0} of {1}", Costly{}, "x");
  EXPECT_EQ(Costly::formatted, 1);
  ASSERT_EQ(log().Entries().size(), 1u);
  EXPECT_EQ(log().Entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log().Entries()[0].message, "value 1 of x");
  EXPECT_TRUE(log().ContainsSubstring("of x"));
}

TEST_F(Services, CaptureSeesOnlyLinesWhileItLives) {
  // Two captures are alive for "one" and only the fixture's for "two". Ending the inner one must
  // not cut off the outer one.
  auto inner = std::make_unique<LogCapture>();
  Log::Info("one");
  inner.reset();
  Log::Info("two");
  EXPECT_EQ(log().Messages(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(log().Messages(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(Services, RandomIsSeedableAndKeepsToItsRanges) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

  std::set<int> seen;
  // The int range leaves out its upper bound while the float range may return it. With 2000 draws
  // over three values, missing one of them is practically impossible.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(1, 4);
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 4);
    seen.insert(v);
    float f = Random::Range(-2.0f, 3.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 3.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed int range gives back the first argument instead of failing.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
  // The width of this range, 2^32 - 1, does not fit in an int, so a plain int subtraction of the
  // bounds would overflow.
  int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace engine::test
