#include "engine/scene/Assets.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Cached {
  std::shared_ptr<Asset> asset;
  uint64_t lastUse = 0;
};

struct Store {
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, Cached> assets;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> settings;
  uint64_t uses = 0;
  size_t budget = Assets::kDefaultIdleBudget;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string ContentDir() {
  if (Engine::Exists()) {
    const std::string& dir = Engine::Current().contentDir();
    if (!dir.empty()) return dir;
  }
  if (const char* env = std::getenv("GLOSSMEND_CONTENT_DIR"); env && *env) return env;
  return std::string(GLOSSMEND_SOURCE_DIR) + "/content";
}

// Content-relative paths only: an absolute path or one that climbs out of the content folder is
// refused, so that a scene file cannot make the game read arbitrary files.
bool NormalisePath(const std::string& relPath, std::string& out) {
  if (relPath.empty()) return false;
  fs::path p = fs::path(relPath).lexically_normal();
  if (p.is_absolute() || p.has_root_name()) return false;
  auto first = p.begin();
  if (first != p.end() && *first == "..") return false;
  out = p.generic_string();
  return !out.empty() && out != ".";
}

// Marks an entry and what it holds as used now, so that a sprite and its texture age together.
void Touch(Store& s, const Asset& a) {
  a.ForEachHeldAsset([&](const Asset& held) {
    for (auto& [key, e] : s.assets)
      if (e.asset.get() == &held) e.lastUse = s.uses;
  });
}

// Idle entries: held by nothing but the cache (directly, or through other idle entries).
std::map<const Asset*, bool> IdleEntries(Store& s) {
  std::map<const Asset*, long> heldByCache;
  for (auto& [key, e] : s.assets) e.asset->ForEachHeldAsset([&](const Asset& held) { ++heldByCache[&held]; });
  std::map<const Asset*, bool> idle;
  for (auto& [key, e] : s.assets)
    idle[e.asset.get()] = e.asset.use_count() - 1 - heldByCache[e.asset.get()] <= 0;
  // What a busy entry holds is busy too (a sprite on screen keeps its texture).
  for (bool changed = true; changed;) {
    changed = false;
    for (auto& [key, e] : s.assets) {
      if (idle[e.asset.get()]) continue;
      e.asset->ForEachHeldAsset([&](const Asset& held) {
        if (auto it = idle.find(&held); it != idle.end() && it->second) it->second = false, changed = true;
      });
    }
  }
  return idle;
}

// Frees the least recently used idle entries while the idle ones take more than the budget.
// Only entries that no other cached entry holds go, so a texture leaves after its sprite.
void TrimStore(Store& s) {
  for (;;) {
    std::map<const Asset*, bool> idle = IdleEntries(s);
    std::map<const Asset*, bool> held;
    size_t idleBytes = 0;
    for (auto& [key, e] : s.assets) {
      if (idle[e.asset.get()]) idleBytes += e.asset->MemoryBytes();
      e.asset->ForEachHeldAsset([&](const Asset& a) { held[&a] = true; });
    }
    if (idleBytes <= s.budget) return;
    auto oldest = s.assets.end();
    for (auto it = s.assets.begin(); it != s.assets.end(); ++it)
      if (idle[it->second.asset.get()] && !held[it->second.asset.get()] &&
          (oldest == s.assets.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == s.assets.end()) return;
    s.assets.erase(oldest);
  }
}

}  // namespace

void Assets::SetIdleBudget(size_t bytes) {
  TheStore().budget = bytes;
  TrimStore(TheStore());
}

void Assets::Trim() { TrimStore(TheStore()); }

size_t Assets::idleBudget() { return TheStore().budget; }

bool Assets::IsCached(std::type_index type, const std::string& relPath) {
  std::string rel;
  return NormalisePath(relPath, rel) && TheStore().assets.count({type, rel}) > 0;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) { TheStore().loaders[type] = std::move(loader); }

std::string Assets::FullPath(const std::string& relPath) { return (fs::path(ContentDir()) / relPath).string(); }

Json Assets::ReadJsonFile(const std::string& fullPath, const std::string& relPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw SceneLoadError(relPath + ": file not found");
  return ParseJsonText(std::string(std::istreambuf_iterator<char>(in), {}), relPath);
}

std::string Assets::StemOf(const std::string& relPath) { return fs::path(relPath).stem().string(); }

std::string Assets::CheckedFullPath(const std::string& relPath) {
  std::string rel;
  if (!NormalisePath(relPath, rel)) throw SceneLoadError(relPath + ": not a path inside the content folder");
  return FullPath(rel);
}

std::shared_ptr<Asset> Assets::LoadAny(std::type_index type, const std::string& relPath) {
  std::string rel;
  if (!NormalisePath(relPath, rel)) throw SceneLoadError(relPath + ": not a path inside the content folder");
  Store& s = TheStore();
  auto key = std::make_pair(type, rel);
  if (auto it = s.assets.find(key); it != s.assets.end()) {
    it->second.lastUse = ++s.uses;
    Touch(s, *it->second.asset);
    return it->second.asset;
  }
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) throw SceneLoadError(rel + ": no loader for this kind of asset");
  std::string full = FullPath(rel);
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) throw SceneLoadError(full + ": no such file");
  std::shared_ptr<Asset> a = loader->second(full, rel);
  if (!a) throw SceneLoadError(full + ": could not be loaded");
  if (a->path.empty()) a->path = rel;
  if (a->name.empty()) a->name = fs::path(rel).stem().string();
  s.assets[key] = Cached{a, ++s.uses};
  Touch(s, *a);
  TrimStore(s);
  return a;
}

std::shared_ptr<void> Assets::LoadSettingsChecked(const TypeInfo& type, const std::string& name) {
  std::string rel;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      !NormalisePath("settings/" + name + ".json", rel) || rel.rfind("settings/", 0) != 0)
    throw SceneLoadError("settings asset \"" + name + "\": not a settings name");
  Store& s = TheStore();
  auto key = std::make_pair(type.type, name);
  if (auto it = s.settings.find(key); it != s.settings.end()) return it->second;
  std::string full = FullPath(rel);
  std::ifstream in(full, std::ios::binary);
  if (!in) throw SceneLoadError(full + ": no such file");
  Json j = ParseJsonText(std::string(std::istreambuf_iterator<char>(in), {}), full);
  if (!type.createRecord) throw SceneLoadError(full + ": " + type.name + " cannot be created");
  std::shared_ptr<void> p = type.createRecord();
  LoadContext ctx(full);
  detail::ReadRecordFields(type, p.get(), j, ctx, "");
  s.settings[key] = p;
  return p;
}

std::shared_ptr<void> Assets::LoadSettingsAny(const TypeInfo& type, const std::string& name) {
  try {
    return LoadSettingsChecked(type, name);
  } catch (const SceneLoadError& e) {
    Log::Error(std::string(e.what()));
    return nullptr;
  }
}

void Assets::ClearCache() {
  TheStore().assets.clear();
  TheStore().settings.clear();
}

void Assets::ClearLoaders() { TheStore().loaders.clear(); }

}  // namespace engine
