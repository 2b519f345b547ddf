#include "sdk/Sandbox.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Application.h"
#include "support/TestEngine.h"

namespace sdk {
namespace {

class SandboxTest : public engine::test::EngineTest {};

TEST_F(SandboxTest, ScriptedValuesReadBackTypedAndFallBackWhenAbsentOrOfAnotherType) {
  Sandbox::Set("/admob/banner/fill", false);
  Sandbox::Set("/admob/latency", 0.5);
  EXPECT_FALSE(Sandbox::Get("/admob/banner/fill", true));
  EXPECT_DOUBLE_EQ(Sandbox::Get("/admob/latency", 0.0), 0.5);
  EXPECT_EQ(Sandbox::Get<std::string>("/admob/latency", "x"), "x");
  EXPECT_TRUE(Sandbox::Get("/unity/banner/fill", true));
  EXPECT_TRUE(Sandbox::Get("not a pointer", true));
  EXPECT_EQ(Sandbox::Section("admob")["latency"], 0.5);
  EXPECT_TRUE(Sandbox::Section("consent").empty());
}

TEST_F(SandboxTest, LoadReadsAFileAndNamesItWhenItIsBad) {
  const std::string good = engine::Application::persistentDataPath() + "/sandbox.json";
  std::ofstream(good) << R"({"analytics": {"latency": 2}})";
  Sandbox::Load(good);
  EXPECT_EQ(Sandbox::Get("/analytics/latency", 0), 2);
  const std::string bad = engine::Application::persistentDataPath() + "/bad.json";
  std::ofstream(bad) << "[1, 2";
  try {
    Sandbox::Load(bad);
    FAIL() << "a broken file loads";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
  }
  EXPECT_EQ(Sandbox::Get("/analytics/latency", 0), 2);  // the earlier settings stand
  EXPECT_THROW(Sandbox::Load(engine::Application::persistentDataPath() + "/none.json"), std::runtime_error);
}

TEST_F(SandboxTest, PostedCallbacksArriveOnTheMainLoopAfterTheirRealLatency) {
  int calls = 0;
  Sandbox::Post(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);  // never inside the posting call
  Step();
  EXPECT_EQ(calls, 1);
  engine::Time::SetTimeScale(0);  // latency is real time
  Sandbox::Post(0.5, [&] { ++calls; });
  Step(29, 1.0 / 60);
  EXPECT_EQ(calls, 1);
  Step(1, 1.0 / 60);
  EXPECT_EQ(calls, 2);
}

// Latency counts in real time whatever game time has done before or does meanwhile: the two
// clocks drift apart first, then a callback must come exactly its latency later in real time.
TEST_F(SandboxTest, LatencyIsRealTimeAfterGameTimeHasDriftedAway) {
  for (float scale : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    Step(30, 1.0 / 60);  // game time drifts off real time
    int calls = 0;
    Sandbox::Post(0.5, [&] { ++calls; });
    Step(29, 1.0 / 60);
    EXPECT_EQ(calls, 0);
    Step(1, 1.0 / 60);
    EXPECT_EQ(calls, 1);
  }
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sdk
