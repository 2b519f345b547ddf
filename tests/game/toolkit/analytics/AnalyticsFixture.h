#pragma once
// A headless engine with the analytics stand-in reset and a manager helper.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/toolkit/analytics/FirebaseManager.h"
#include "sdk/Sandbox.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/RemoteConfig.h"
#include "support/TestEngine.h"

class AnalyticsTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    sdk::Sandbox::Set("/analytics/latency", 0.2);
    sdk::Sandbox::Set("/remoteConfig/fetchLatency", 0.5);
  }

  // A manager of the given parts, created inactive so that presets can be set first.
  FirebaseManager* MakeManager(FirebaseSDK parts, bool activate = true) {
    auto* m = CreateInactive<FirebaseManager>("Firebase");
    m->SelectedFirebaseSDK = parts;
    if (activate) m->sceneObject().SetActive(true);
    return m;
  }
  // Names of the events the stand-in wrote, in order.
  std::vector<std::string> SentEvents() const {
    std::vector<std::string> names;
    std::ifstream in(sdk::analytics::Analytics::EventsFilePath());
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
    return names;
  }
};
