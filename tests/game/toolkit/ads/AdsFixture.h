#pragma once
// A headless engine on the manual clock with the ad networks' sandbox scripted per test: every
// callback comes after 0.1 s of real time unless a test says otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/ads/AdsManager.h"
#include "game/toolkit/ads/IAdmobAD.h"
#include "game/toolkit/ads/IApplovinAD.h"
#include "game/toolkit/ads/IUnityAD.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "sdk/Sandbox.h"
#include "support/TestEngine.h"

namespace ads_test {

inline constexpr double kLatency = 0.1;

// Resolves {"ref": "Name"} at once to the active object of that name (fields set in tests).
class DirectRefs : public engine::LoadContext {
 public:
  DirectRefs() : engine::LoadContext("test") {}
  void ReadReference(const nlohmann::json& j, const std::string& where, const std::string&,
                     engine::ReferenceAdapter adapt, std::function<void(engine::Object*)> assign) override {
    if (j.is_null()) return assign(nullptr);
    engine::SceneObject* o = engine::SceneObject::Find(j.at("ref").get<std::string>());
    if (!o) Fail(where, "no such object");
    assign(adapt(o));
  }
};

class AdsTest : public engine::test::EngineTest {
 protected:
  AdsTest() = default;
  explicit AdsTest(engine::test::TestEngine::Config config) : engine::test::EngineTest(std::move(config)) {}

  void SetUp() override {
    for (const char* n : {"/admob/latency", "/applovin/latency", "/unity/latency", "/admob/init/latency",
                          "/applovin/init/latency", "/unity/init/latency"})
      sdk::Sandbox::Set(n, kLatency);
    engine::Assets::ClearCache();
  }

  // Sets declared fields by name, as a scene file would.
  template <class T>
  static void SetFields(T* c, const nlohmann::json& fields) {
    const engine::TypeInfo& type = engine::TypeOf<T>();
    DirectRefs ctx;
    for (auto& [name, value] : fields.items()) {
      void* instance = c;
      const engine::FieldInfo* f = type.FindField(name, instance);
      ASSERT_NE(f, nullptr) << name;
      f->read(instance, value, ctx, "/" + name);
    }
  }

  // A manager created as the first scene would create it, with log lines on unless told.
  AdsManager* MakeManager(nlohmann::json fields = nlohmann::json::object(), const std::string& name = "AdsManager") {
    if (!fields.contains("ShowDebugLogs")) fields["ShowDebugLogs"] = true;
    engine::SceneObject* obj = CreateObject(name, nullptr, false);
    auto* m = obj->AddComponent<AdsManager>();
    SetFields(m, fields);
    obj->SetActive(true);
    return m;
  }

  // The manager, started, its networks initialised and their first loads reported.
  AdsManager* ReadyManager(nlohmann::json fields = nlohmann::json::object()) {
    AdsManager* m = MakeManager(std::move(fields));
    AdvanceSeconds(1.0);
    return m;
  }

  static IAdmobAD* Admob(AdsManager* m) { return m->sceneObject().GetComponentInChildren<IAdmobAD>(); }
  static IApplovinAD* Applovin(AdsManager* m) { return m->sceneObject().GetComponentInChildren<IApplovinAD>(); }
  static IUnityAD* Unity(AdsManager* m) { return m->sceneObject().GetComponentInChildren<IUnityAD>(); }

  static void RemoveAds() { Morvane::SaveManager::SaveManager::Prefs::SetBool(SharedVariables::RemoveAds, true); }

  int Count(const std::string& line) const {
    auto m = const_cast<AdsTest*>(this)->log().Messages();
    return static_cast<int>(std::count(m.begin(), m.end(), line));
  }
  bool Logged(const std::string& line) const { return Count(line) > 0; }
};

}  // namespace ads_test
