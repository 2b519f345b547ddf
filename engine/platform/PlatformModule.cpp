// The platform's part in the engine's life: the preference store opens with the engine (under
// the data folder of its options) and closes with it, and is written on pause, on quit and at
// the end of any frame in which a value changed; a quit asked for during a frame is delivered
// at its end.
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

class PlatformModule final : public EngineModule {
 public:
  PlatformModule() {
    const std::string& dataDir = Engine::Current().options().dataDir;
    if (!dataDir.empty()) Application::SetPersistentDataPath(dataDir);
    PreferenceStore::Open();
  }
  ~PlatformModule() override { PreferenceStore::Close(); }

  void EndFrame() override {
    if (Application::quitRequested() && !quitDelivered_) Engine::Current().BroadcastQuit();
    if (PreferenceStore::Dirty()) PreferenceStore::Save();
  }
  void OnApplicationPause(bool paused) override {
    if (paused) PreferenceStore::Save();
  }
  void OnApplicationQuit() override {
    quitDelivered_ = true;
    PreferenceStore::Save();
  }

 private:
  bool quitDelivered_ = false;
};

[[maybe_unused]] const bool kRegistered =
    (RegisterEngineModule(2, [] { return std::make_unique<PlatformModule>(); }), true);

}  // namespace
}  // namespace engine
