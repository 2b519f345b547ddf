#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Callbacks that change the list while it is being invoked: the running invocation calls what
// was there when it began; the changes count from the next one.
TEST(Event, ChangesMadeDuringAnInvocationTakeEffectFromTheNext) {
  Event<void(int)> event;
  std::vector<std::string> calls;
  Event<void(int)>::Id second = 0;
  Event<void(int)>::Id self = 0;
  event.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Remove(second);
    event.Add([&](int) { calls.push_back("late"); });
  });
  second = event.Add([&](int) { calls.push_back("second"); });
  self = event.Add([&](int) {
    calls.push_back("once");
    event.Remove(self);
  });

  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "once"}));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

// A callback that removes itself keeps its captures until it returns.
TEST(Event, ACallbackRemovingItselfRunsToItsEnd) {
  Event<void()> event;
  auto text = std::make_shared<std::string>("kept");
  std::string seen;
  Event<void()>::Id id = 0;
  id = event.Add([&, text] {
    event.Clear();
    seen = *text;
  });
  text.reset();
  event.Invoke();
  EXPECT_EQ(seen, "kept");
  EXPECT_FALSE(event.Remove(id));
  EXPECT_FALSE(event.HasListeners());
}

TEST(Event, IdsAreNeverZeroAndRemoveSaysWhetherItFoundOne) {
  Event<void()> event;
  const auto a = event.Add([] {});
  const auto b = event.Add([] {});
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_FALSE(event.Remove(0));
  EXPECT_TRUE(event.Remove(a));
  EXPECT_FALSE(event.Remove(a));
  EXPECT_EQ(event.Count(), 1u);
}

// An empty callback is passed over, also where a result is asked for.
TEST(Event, TheLastCallbackAnswersAndEmptyOnesAreSkipped) {
  Event<int()> answers;
  EXPECT_EQ(answers.Invoke(), 0);
  answers.Add([] { return 1; });
  const auto two = answers.Add([] { return 2; });
  answers.Add(nullptr);
  EXPECT_EQ(answers.Invoke(), 2);
  answers.Remove(two);
  EXPECT_EQ(answers.Invoke(), 1);

  Event<void()> plain;
  plain.Add(nullptr);
  EXPECT_NO_THROW(plain.Invoke());
}

}  // namespace
}  // namespace engine
