#include "engine/scene/Assets.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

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

using Key = std::pair<std::type_index, std::string>;

struct PreloadJob {
  Key key;
  Assets::Loader loader;
  std::string full;
  std::shared_ptr<Asset> result;
};

// The one background thread that decodes what the next scene will want while this one runs.
// Everything here is guarded by `m`; the thread only runs loaders that may run elsewhere.
struct Prefetcher {
  ~Prefetcher();  // stops and joins the thread (process exit)
  void Work();
  std::mutex m;
  std::condition_variable cv;
  std::deque<PreloadJob> queue;
  std::vector<PreloadJob> done;
  std::set<Key> inFlight;  // queued or being decoded
  bool stop = false;
  std::thread worker;
};

struct Store {
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, Cached> assets;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> settings;
  uint64_t uses = 0;
  size_t budget = Assets::kDefaultIdleBudget;
  struct Concurrent {
    std::vector<std::string> extensions;
    Assets::Loader decoder;
  };
  std::map<std::type_index, Concurrent> concurrent;
  Prefetcher prefetch;  // last member: its thread stops before the rest goes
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

void Assets::AllowConcurrentLoads(std::type_index type, std::vector<std::string> extensions, Loader decoder) {
  TheStore().concurrent[type] = {std::move(extensions), std::move(decoder)};
}

namespace {

void CollectStrings(const Json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    out.push_back(j.get<std::string>());
  } else if (j.is_structured()) {
    for (const auto& v : j) CollectStrings(v, out);
  }
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

namespace {

// Asset files that the strings of `doc` name, of the types that may load on other threads, and
// that are neither cached nor on their way.
std::vector<PreloadJob> JobsFor(Store& s, const Json& doc) {
  std::vector<PreloadJob> jobs;
  if (s.concurrent.empty()) return jobs;
  std::vector<std::string> strings;
  CollectStrings(doc, strings);
  std::lock_guard lock(s.prefetch.m);
  for (const std::string& str : strings) {
    for (const auto& [type, concurrent] : s.concurrent) {
      bool matches = false;
      for (const std::string& e : concurrent.extensions) matches |= EndsWith(str, e);
      std::string rel;
      if (!matches || !NormalisePath(str, rel)) continue;
      auto key = std::make_pair(type, rel);
      if (!s.loaders.count(type) || s.assets.count(key) || s.prefetch.inFlight.count(key)) continue;
      bool queued = false;
      for (const PreloadJob& j : jobs) queued |= j.key == key;
      std::error_code ec;
      std::string full = Assets::FullPath(rel);
      if (!queued && fs::is_regular_file(full, ec)) jobs.push_back({key, concurrent.decoder, full, nullptr});
    }
  }
  return jobs;
}

void Run(PreloadJob& job) {
  try {
    job.result = job.loader(job.full, job.key.second);
  } catch (...) {
    job.result = nullptr;  // the asset's own load reports it
  }
}

void Adopt(Store& s, std::vector<PreloadJob>& jobs) {
  for (PreloadJob& j : jobs) {
    if (!j.result || s.assets.count(j.key)) continue;
    if (j.result->path.empty()) j.result->path = j.key.second;
    if (j.result->name.empty()) j.result->name = fs::path(j.key.second).stem().string();
    s.assets[j.key] = Cached{j.result, ++s.uses};
  }
  jobs.clear();  // what no scene takes stays cached, idle
}

// Takes in what the background thread has decoded; with `waitFor`, first waits until that asset,
// if the thread holds it now, is done, and takes it out of the queue if it has not started.
void AdoptPrefetched(Store& s, const std::pair<std::type_index, std::string>* waitFor = nullptr) {
  std::vector<PreloadJob> done;
  {
    std::unique_lock lock(s.prefetch.m);
    if (waitFor && s.prefetch.inFlight.count(*waitFor)) {
      auto& q = s.prefetch.queue;
      auto it = std::find_if(q.begin(), q.end(), [&](const PreloadJob& j) { return j.key == *waitFor; });
      if (it != q.end()) {
        q.erase(it);
        s.prefetch.inFlight.erase(*waitFor);
      } else {
        s.prefetch.cv.wait(lock, [&] { return !s.prefetch.inFlight.count(*waitFor); });
      }
    }
    done.swap(s.prefetch.done);
  }
  if (!done.empty()) Adopt(s, done);
}

}  // namespace

Prefetcher::~Prefetcher() {
  {
    std::lock_guard lock(m);
    stop = true;
  }
  cv.notify_all();
  if (worker.joinable()) worker.join();
}

void Prefetcher::Work() {
  std::unique_lock lock(m);
  for (;;) {
    cv.wait(lock, [&] { return stop || !queue.empty(); });
    if (stop) return;
    PreloadJob job = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    Run(job);
    lock.lock();
    inFlight.erase(job.key);
    done.push_back(std::move(job));
    cv.notify_all();
  }
}

void Assets::Preload(const Json& doc) {
  Store& s = TheStore();
  AdoptPrefetched(s);
  std::vector<PreloadJob> jobs = JobsFor(s, doc);
  if (jobs.empty()) return;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) Run(jobs[i]);
  };
  // Decoders run on threads of their own only (never this one), so that what a library keeps
  // per thread can go with the thread.
  const size_t threads = std::min<size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  Adopt(s, jobs);
  TrimStore(s);
}

void Assets::PreloadInBackground(const Json& doc) {
  Store& s = TheStore();
  AdoptPrefetched(s);
  std::vector<PreloadJob> jobs = JobsFor(s, doc);
  if (jobs.empty()) return;
  std::lock_guard lock(s.prefetch.m);
  for (PreloadJob& j : jobs) {
    s.prefetch.inFlight.insert(j.key);
    s.prefetch.queue.push_back(std::move(j));
  }
  if (!s.prefetch.worker.joinable()) s.prefetch.worker = std::thread([&p = s.prefetch] { p.Work(); });
  s.prefetch.cv.notify_all();
}

void Assets::RegisterLoader(std::type_index type, Loader loader) {
  TheStore().loaders[type] = std::move(loader);
  TheStore().concurrent.erase(type);  // a new loader has not said it may run elsewhere
}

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
  auto cached = [&]() -> std::shared_ptr<Asset> {
    auto it = s.assets.find(key);
    if (it == s.assets.end()) return nullptr;
    it->second.lastUse = ++s.uses;
    Touch(s, *it->second.asset);
    return it->second.asset;
  };
  if (auto a = cached()) return a;
  AdoptPrefetched(s, &key);  // the background thread may have it, or be at it
  if (auto a = cached()) return a;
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
  {
    // Nothing decoded before comes back afterwards.
    Prefetcher& p = TheStore().prefetch;
    std::unique_lock lock(p.m);
    for (const PreloadJob& j : p.queue) p.inFlight.erase(j.key);
    p.queue.clear();
    p.cv.wait(lock, [&] { return p.inFlight.empty(); });
    p.done.clear();
  }
  TheStore().assets.clear();
  TheStore().settings.clear();
}

void Assets::ClearLoaders() {
  TheStore().loaders.clear();
  TheStore().concurrent.clear();
}

}  // namespace engine
