/*
 * Pins down how tasks deliver results: a continuation waits for the main loop whether it was
 * attached before or after completion, and yields a task of its own. Errors travel along that
 * chain.
 */
#include "sdk/common/Task.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace sdk {
namespace {

class TaskTest : public engine::test::EngineTest {};

TEST_F(TaskTest, ContinuationsRunOnTheMainLoopNeverInsideTheCompletingCall) {
  Task<int> task;
  std::vector<int> seen;
  Task<void> after = task.ContinueWithOnMainThread([&](Task<int> t) { seen.push_back(t.Result()); });
  task.SetResult(7);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(after.IsCompleted());
  Step();
  EXPECT_EQ(seen, std::vector<int>{7});
  EXPECT_TRUE(after.IsCompleted());
  EXPECT_FALSE(after.IsFaulted());
  // Attached after completion: still delivered on the loop.
  task.ContinueWithOnMainThread([&](Task<int> t) { seen.push_back(t.Result() + 1); });
  EXPECT_EQ(seen.size(), 1u);
  Step();
  EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST_F(TaskTest, AFaultReachesTheResultAndAThrowingContinuationFaultsItsOwnTask) {
  Task<bool> task;
  EXPECT_THROW(task.Result(), SdkError);  // not completed
  task.SetException(std::make_exception_ptr(SdkError("no network", "FetchError")));
  // The first completion wins, so the task stays faulted and keeps its error.
  task.SetResult(true);  // a second completion is ignored
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(ErrorMessage(task.Exception()), "no network");
  EXPECT_EQ(ErrorDescription(task.Exception()), "FetchError: no network");
  // Result rethrows the stored error inside the continuation, which is how the fault passes to the
  // second task with its message intact.
  Task<void> after = task.ContinueWithOnMainThread([](Task<bool> t) { (void)t.Result(); });
  Step();
  ASSERT_TRUE(after.IsFaulted());
  EXPECT_EQ(ErrorMessage(after.Exception()), "no network");
}

}  // namespace
}  // namespace sdk
