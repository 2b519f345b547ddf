// Stand-ins for platform and scene functions that other modules define. Every definition here
// is weak: the real one, once linked in, replaces it. They keep the engine usable on its own
// (in-memory preferences, no build list, no scene files).
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

#define GLOSSMEND_WEAK __attribute__((weak))

namespace engine {

namespace {
struct FallbackPrefs {
  std::map<std::string, std::variant<std::string, int, float>> values;
  bool dirty = false;
};
FallbackPrefs& Prefs() {
  static FallbackPrefs p;
  return p;
}

struct FallbackApp {
  std::filesystem::path dataPath;
  int targetFrameRate = -1;
  bool quit = false;
};
FallbackApp& App() {
  static FallbackApp a;
  return a;
}
}  // namespace

GLOSSMEND_WEAK void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Prefs().values[key] = value;
  Prefs().dirty = true;
}
GLOSSMEND_WEAK std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = Prefs().values.find(key);
  if (it == Prefs().values.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}
GLOSSMEND_WEAK void PreferenceStore::SetInt(const std::string& key, int value) {
  Prefs().values[key] = value;
  Prefs().dirty = true;
}
GLOSSMEND_WEAK int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
  auto it = Prefs().values.find(key);
  if (it == Prefs().values.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}
GLOSSMEND_WEAK void PreferenceStore::SetFloat(const std::string& key, float value) {
  Prefs().values[key] = value;
  Prefs().dirty = true;
}
GLOSSMEND_WEAK float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  auto it = Prefs().values.find(key);
  if (it == Prefs().values.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}
GLOSSMEND_WEAK bool PreferenceStore::HasKey(const std::string& key) { return Prefs().values.count(key) > 0; }
GLOSSMEND_WEAK void PreferenceStore::DeleteKey(const std::string& key) {
  Prefs().values.erase(key);
  Prefs().dirty = true;
}
GLOSSMEND_WEAK void PreferenceStore::DeleteAll() {
  Prefs().values.clear();
  Prefs().dirty = true;
}
GLOSSMEND_WEAK void PreferenceStore::Save() { Prefs().dirty = false; }
GLOSSMEND_WEAK bool PreferenceStore::Dirty() { return Prefs().dirty; }
GLOSSMEND_WEAK void PreferenceStore::Open() { Prefs() = FallbackPrefs{}; }
GLOSSMEND_WEAK void PreferenceStore::Close() { Prefs() = FallbackPrefs{}; }

GLOSSMEND_WEAK std::string Application::persistentDataPath() { return App().dataPath.string(); }
GLOSSMEND_WEAK void Application::SetPersistentDataPath(const std::filesystem::path& path) { App().dataPath = path; }
GLOSSMEND_WEAK int Application::targetFrameRate() { return App().targetFrameRate; }
GLOSSMEND_WEAK void Application::SetTargetFrameRate(int fps) { App().targetFrameRate = fps; }
GLOSSMEND_WEAK void Application::Quit() { App().quit = true; }
GLOSSMEND_WEAK bool Application::quitRequested() { return App().quit; }
GLOSSMEND_WEAK void Application::Reset() { App() = FallbackApp{}; }

GLOSSMEND_WEAK void Handheld::ResetCount() {}

GLOSSMEND_WEAK Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.isComponent || !type.createComponent) {
    Log::Error("AddComponent: {} is not a component type that can be created", type.name);
    return nullptr;
  }
  std::unique_ptr<Component> c = type.createComponent();
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

GLOSSMEND_WEAK void SceneManagerImpl::LoadBuildList() {}
GLOSSMEND_WEAK void SceneManagerImpl::ApplyPending() {}
GLOSSMEND_WEAK void SceneManagerImpl::AdvanceAsync() {}

}  // namespace engine

// The constructor and destructor of SceneManagerImpl own a pointer to a type that only the
// scene module completes, so their stand-ins are defined under their linker names: the
// stand-in constructor leaves that pointer empty and the destructor has nothing to free.
extern "C" {
GLOSSMEND_WEAK void glossmendSceneManagerCtor(void* self, void* engine) __asm__("_ZN6engine16SceneManagerImplC1ERNS_6EngineE");
GLOSSMEND_WEAK void glossmendSceneManagerCtor(void* self, void* /*engine*/) { *static_cast<void**>(self) = nullptr; }
GLOSSMEND_WEAK void glossmendSceneManagerDtor(void* self) __asm__("_ZN6engine16SceneManagerImplD1Ev");
GLOSSMEND_WEAK void glossmendSceneManagerDtor(void* /*self*/) {}
}
