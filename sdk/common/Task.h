#pragma once
// The result of an SDK operation that completes later: completed with a value, or faulted with
// an error. Completion is set by the stand-in on the main loop (through Sandbox::Post), never
// inside the call that started the operation.
//
// ContinueWithOnMainThread attaches a callback that receives the completed task; it runs on the
// main loop (a frame after completion at the earliest, never inside the completing call) and
// gives a task of its own that completes once the callback has run (faulted when it threw).
// A waiting routine waits for a task with `co_await sdk::Await(task)`.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"

namespace sdk {

// An error raised by an SDK stand-in. `Describe` gives the full description: type and message.
class SdkError : public std::runtime_error {
 public:
  explicit SdkError(const std::string& message, std::string type = "SdkError")
      : std::runtime_error(message), type_(std::move(type)) {}
  const std::string& type() const { return type_; }
  std::string Describe() const { return type_ + ": " + what(); }

 private:
  std::string type_;
};

// The message of any error, and its full description (type and message).
std::string ErrorMessage(const std::exception_ptr& e);
std::string ErrorDescription(const std::exception_ptr& e);

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskState {
  // Each receives the completed task: none holds the task itself, so a task that never
  // completes frees its continuations with it.
  std::vector<std::function<void(const Task<T>&)>> continuations;
  bool completed = false;
  std::exception_ptr fault;
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
};
}  // namespace detail

template <class T>
class Task {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, bool, T>;

  Task() : state_(std::make_shared<detail::TaskState<T>>()) {}

  bool IsCompleted() const { return state_->completed; }
  bool IsFaulted() const { return state_->completed && state_->fault != nullptr; }
  // The error of a faulted task (null otherwise).
  std::exception_ptr Exception() const { return state_->fault; }
  // The value; rethrows the error of a faulted task; throws SdkError before completion.
  const Value& Result() const {
    if (!state_->completed) throw SdkError("the task has not completed", "InvalidOperation");
    if (state_->fault) std::rethrow_exception(state_->fault);
    return *state_->value;
  }

  // Completion, by the SDK stand-in. A second completion is ignored.
  void SetResult(Value v = Value{}) {
    if (state_->completed) return;
    state_->value = std::move(v);
    Finish();
  }
  void SetException(std::exception_ptr e) {
    if (state_->completed) return;
    state_->fault = std::move(e);
    Finish();
  }

  Task<void> ContinueWithOnMainThread(std::function<void(Task<T>)> callback) const {
    Task<void> next;
    auto post = [callback = std::move(callback), next](const Task<T>& done) {
      engine::MainThread::Post([callback, next, done]() mutable {
        try {
          callback(done);
          next.SetResult();
        } catch (...) {
          next.SetException(std::current_exception());
        }
      });
    };
    if (state_->completed) {
      post(*this);
    } else {
      state_->continuations.push_back(std::move(post));
    }
    return next;
  }

 private:
  void Finish() {
    state_->completed = true;
    auto pending = std::move(state_->continuations);
    state_->continuations.clear();
    for (auto& c : pending) c(*this);
  }
  std::shared_ptr<detail::TaskState<T>> state_;
};

// For a waiting routine: resumes on the first frame at which `task` has completed.
template <class T>
engine::WaitUntil Await(Task<T> task) {
  return engine::WaitUntil([task] { return task.IsCompleted(); });
}

}  // namespace sdk
