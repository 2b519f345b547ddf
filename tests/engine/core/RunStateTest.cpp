#include "engine/core/RunState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "support/NextRun.h"

namespace engine::test {
namespace {

std::vector<std::string> gGone;  // states in the order they were destroyed

struct Early {
  ~Early() { gGone.push_back("early"); }
};
struct Late;
struct Made {
  ~Made() { gGone.push_back("made while clearing"); }
};
struct Late {
  RunStates* owner = nullptr;
  ~Late() {
    gGone.push_back("late");
    owner->Get<Made>();  // a destructor that reaches a state of its run once more
  }
};

TEST(RunStatesTest, GoNewestFirstAndTakeAlongWhatTheirDestructorsMake) {
  gGone.clear();
  {
    RunStates states;
    states.Get<Early>();
    states.Get<Late>().owner = &states;
    EXPECT_EQ(&states.Get<Early>(), &states.Get<Early>());  // one of each kind
  }
  EXPECT_EQ(gGone, (std::vector<std::string>{"late", "made while clearing", "early"}));
}

TEST(RunStateTest, NothingOfARunReachesTheNext) {
  std::vector<int> reference;  // the first draws of a run seeded as every test run is
  {
    TestEngine te;
    for (int i = 0; i < 5; ++i) reference.push_back(Random::Range(0, 1 << 30));
  }
  auto heard = std::make_shared<int>(0);
  auto queued = std::make_shared<std::weak_ptr<bool>>();  // what a callback of the first run holds
  ExpectNextRunsFresh({
      {"log switch", [](TestEngine&) { Log::SetEnabled(false); }, [](TestEngine&) { return Log::Enabled(); }},
      {"log sinks", [heard](TestEngine&) { Log::AddSink([heard](const LogEntry&) { ++*heard; }); },
       [heard](TestEngine&) {
         *heard = 0;
         Log::Info("a line of the next run");
         return *heard == 0;
       }},
      {"pointer held",
       [](TestEngine& te) {
         te.PressPointer({10, 10});
         te.Step();
       },
       [](TestEngine& te) {
         te.Step();
         return !Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) && Input::touchCount() == 0;
       }},
      {"pointer press not polled yet",
       [](TestEngine& te) {
         te.PressPointer({10, 10});
       },
       [](TestEngine& te) {
         te.Step();
         return !Input::GetMouseButtonDown(0);
       }},
      {"cursor", [](TestEngine&) { Input::SetCursorVisible(false); },
       [](TestEngine&) { return Input::cursorVisible(); }},
      {"queued callback",
       [queued](TestEngine&) {
         auto ran = std::make_shared<bool>(false);
         *queued = ran;
         MainThread::Post([ran] { *ran = true; });
       },
       [queued](TestEngine&) { return MainThread::Pending() == 0 && queued->expired(); }},  // gone with its run
      {"random numbers",
       [](TestEngine&) {
         Random::InitState(7);
         Random::value();
       },
       [reference](TestEngine&) {
         std::vector<int> draws;
         for (int i = 0; i < 5; ++i) draws.push_back(Random::Range(0, 1 << 30));
         return draws == reference;
       }},
      {"frame-rate target", [](TestEngine&) { Time::SetTargetFrameRate(30); },
       [](TestEngine&) { return Time::targetFrameRate() == -1; }},
  });
}

TEST(RunStateTest, TheRunsLogSinkHearsItsFirstLinesAndACaptureOfAnEndedRunNoneOfTheNext) {
  std::vector<std::string> lines;
  const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "glossmend-runstate-log";
  Engine::Options o;
  o.clock = std::make_shared<ManualClock>();
  o.dataDir = data.string();
  o.logSink = [&lines](const LogEntry& e) { lines.push_back(e.message); };
  std::unique_ptr<LogCapture> inRun;
  {
    Engine e(o);
    Log::Info("first");
    inRun = std::make_unique<LogCapture>();
    Log::Info("second");
  }
  std::filesystem::remove_all(data);
  TestEngine next;
  LogCapture second;  // the next run's second sink
  Log::Info("next run");
  inRun.reset();  // removes nothing of the next run's log
  Log::Info("still heard");
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(next.log().Messages(), (std::vector<std::string>{"next run", "still heard"}));
  EXPECT_EQ(second.Messages(), (std::vector<std::string>{"next run", "still heard"}));
}

}  // namespace
}  // namespace engine::test
