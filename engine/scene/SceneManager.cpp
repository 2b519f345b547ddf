/*
 * Turns requests for another scene into loads that run at the end of the frame. LoadScene keeps
 * one resolved request, LoadSceneAsync queues a state shared with the AsyncOperation it returns,
 * and EndFrame advances the queue and then applies both. Both kinds end in LoadNow, which builds
 * the new scene beside the old one, unloads the old one only once the build has succeeded, and
 * activates the new roots last. Build indexes come from the build list, so LoadBuildList has to
 * run before scenes are looked up by index or bare name. A SceneLoadError from a queued request is
 * logged and counted, while LoadSceneFileNow passes it to its caller.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace fs = std::filesystem;

// ---- AsyncOperation --------------------------------------------------------------------------

struct AsyncOperation::State {
  // Stages only move forward. A missing file goes from Requested straight to Finished, and a scene
  // that could not be resolved is Finished from the start.
  enum class Stage { Requested, Read, Ready, Finished } stage = Stage::Requested;
  std::string fullPath;
  std::string relPath;
  int buildIndex = -1;
  float progress = 0.0f;
  bool done = false;
  bool allow = true;
};

float AsyncOperation::progress() const { return state_ ? state_->progress : 0.0f; }
// A handle without a state counts as done, so code that waits on it does not wait forever.
bool AsyncOperation::isDone() const { return !state_ || state_->done; }
bool AsyncOperation::allowSceneActivation() const { return state_ && state_->allow; }
// ApplyPending reads the flag when the operation is Ready and first in the queue; a change after
// that has no effect.
void AsyncOperation::SetAllowSceneActivation(bool allow) {
  if (state_) state_->allow = allow;
}

// ---- SceneManagerImpl ------------------------------------------------------------------------

struct SceneManagerImpl::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  Engine& engine;
  std::vector<std::string> buildList;  // content-relative paths, in build order
  struct Request {
    std::string fullPath, relPath;
    int buildIndex = -1;
  };
  // Holds at most one request: a later LoadScene in the same frame replaces the earlier one.
  std::optional<Request> pending;
  // The states are shared with the handles, so progress and isDone can still be asked after an
  // operation has left the queue.
  std::deque<std::shared_ptr<AsyncOperation::State>> async;
  // The key is the scene's address, so an entry must go when its scene does; Forget removes it.
  std::map<const Scene*, std::unique_ptr<Scene>> templates;
  int failedLoads = 0;

  std::string ContentDir() const {
    return engine.contentDir().empty() ? fs::path(Assets::FullPath("")).string() : engine.contentDir();
  }

  static std::string StripJson(const std::string& p) {
    return p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0 ? p.substr(0, p.size() - 5) : p;
  }
  static std::string NameOf(const std::string& path) { return fs::path(path).stem().string(); }

  // Paths are compared before bare names, and the first match in list order wins. With
  // "scenes/Menu.json" in the list, "scenes/./Menu.json" matches in the first pass and "Menu" in
  // the second, by file stem.
  int IndexOf(const std::string& nameOrPath) const {
    if (nameOrPath.empty()) return -1;
    const std::string wanted = StripJson(fs::path(nameOrPath).lexically_normal().generic_string());
    for (size_t i = 0; i < buildList.size(); ++i)
      if (StripJson(buildList[i]) == wanted) return static_cast<int>(i);
    for (size_t i = 0; i < buildList.size(); ++i)
      if (NameOf(buildList[i]) == nameOrPath) return static_cast<int>(i);
    return -1;
  }

  // The build index of a file given by any path, by comparing where the files are.
  int IndexOfFile(const std::string& fullPath) const {
    // Both sides are made canonical, so a relative path or a symbolic link still finds its entry.
    // An entry whose path cannot be resolved is skipped.
    std::error_code ec;
    fs::path target = fs::weakly_canonical(fullPath, ec);
    for (size_t i = 0; i < buildList.size(); ++i) {
      fs::path p = fs::weakly_canonical(fs::path(ContentDir()) / buildList[i], ec);
      if (!ec && p == target) return static_cast<int>(i);
    }
    return -1;
  }

  // Content-relative form of a path when it lies in the content folder, else the path itself.
  std::string RelativeToContent(const std::string& fullPath) const {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fullPath, ec);
    fs::path content = fs::weakly_canonical(ContentDir(), ec);
    fs::path rel = full.lexically_relative(content);
    // With content in /game/content, /game/content/scenes/A.json gives "scenes/A.json".
    // /game/other/A.json would give "../other/A.json", so the path is returned as it came.
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return fullPath;
  }

  // A scene by build-list name or path; a content path outside the list loads with index -1.
  std::optional<Request> Resolve(const std::string& nameOrPath) const {
    int index = IndexOf(nameOrPath);
    if (index >= 0) return ResolveIndex(index);
    std::string rel = fs::path(nameOrPath).lexically_normal().generic_string();
    // Absolute paths and paths that still start with ".." after normalising are refused, which
    // keeps this fallback to names below the content folder.
    if (!rel.empty() && rel.rfind("..", 0) != 0 && !fs::path(rel).is_absolute()) {
      std::error_code ec;
      // The name is tried as given before ".json" is added. Only regular files count, so a folder
      // called "scenes/Menu" does not hide "scenes/Menu.json".
      for (std::string candidate : {rel, rel + ".json"}) {
        fs::path full = fs::path(ContentDir()) / candidate;
        if (fs::is_regular_file(full, ec)) return Request{full.string(), candidate, -1};
      }
    }
    return std::nullopt;
  }
  std::optional<Request> ResolveIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(buildList.size())) return std::nullopt;
    return Request{(fs::path(ContentDir()) / buildList[index]).string(), buildList[index], index};
  }

  // Throws SceneLoadError for a file that cannot be read or built, and the scenes loaded before
  // then stay as they were. Activation hooks run inside this call, after the old scenes are gone
  // and the new one is active.
  Scene& LoadNow(const Request& r) {
    SceneDocument doc = ReadSceneDocument(r.fullPath);  // nothing changes when the file is bad
    Assets::Preload(doc.json);                          // its images decoded side by side, before the build needs them
    Scene& fresh = engine.CreateScene(NameOf(r.relPath), r.buildIndex, r.relPath);
    BuiltScene built;
    try {
      built = BuildScene(doc, fresh);
    } catch (const SceneLoadError&) {
      // BuildScene leaves its half-made objects in the scene, so the whole scene is dropped before
      // the error goes on.
      engine.UnloadScene(fresh);
      throw;
    } catch (const std::exception& e) {
      // A component that cannot be made (its constructor failed) is a bad scene too.
      engine.UnloadScene(fresh);
      throw SceneLoadError(doc.file + ": " + e.what());
    }
    // The scenes to unload are collected first, so the unloading loop does not walk the engine's
    // own list while that list may change. The persistent scene stays loaded.
    std::vector<Scene*> old;
    for (const auto& s : engine.loadedScenes())
      if (s.get() != &engine.persistentScene() && s.get() != &fresh) old.push_back(s.get());
    for (Scene* s : old) {
      engine.UnloadScene(*s);
      Forget(*s);
    }
    Assets::Trim();  // what only the old scene used is now idle
    engine.SetActiveScene(fresh);
    // The templates move into the map before any hook runs, and they live there until the scene is
    // forgotten rather than until this call returns.
    if (built.templates) templates[&fresh] = std::move(built.templates);
    ActivateRoots(built);
    // The scene after this one in the build list is the likely next (the start's scenes, the
    // next level): its images decode in the background while this one runs.
    if (r.buildIndex >= 0)
      if (auto next = ResolveIndex(r.buildIndex + 1)) {
        // Looking ahead is optional: a failure here must not fail the scene that has just been
        // activated.
        try {
          Assets::PreloadInBackground(ReadSceneDocument(next->fullPath).json);
        } catch (const SceneLoadError&) {
          // a bad next scene fails when it is loaded
        }
      }
    return fresh;
  }

  // Erasing an absent key does nothing, so LoadNow and OnSceneUnloaded may both call this for one
  // scene.
  void Forget(const Scene& s) { templates.erase(&s); }
};

// The engine reads the build list right after construction (LoadBuildList).
SceneManagerImpl::SceneManagerImpl(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

SceneManagerImpl::~SceneManagerImpl() = default;

void SceneManagerImpl::LoadBuildList() {
  // Cleared first, so a missing or invalid build.json leaves an empty list rather than the
  // previous one.
  impl_->buildList.clear();
  const std::string file = (fs::path(impl_->ContentDir()) / "build.json").string();
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("{0}: not valid JSON", file);
    return;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    Log::Error("{0}: expected {{\"scenes\": [paths]}}", file);
    return;
  }
  const Json& scenes = j["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      Log::Error("{0}: /scenes/{1}: expected a path", file, i);
      // One bad entry rejects the whole list; skipping it would shift the build index of the
      // scenes after it.
      impl_->buildList.clear();
      return;
    }
    // Stored in normalised form with forward slashes, the form IndexOf gives to the path it looks
    // for.
    impl_->buildList.push_back(fs::path(scenes[i].get<std::string>()).lexically_normal().generic_string());
  }
}

Scene& SceneManagerImpl::LoadSceneFileNow(const std::string& path, int buildIndex) {
  std::error_code ec;
  std::string full = path;
  // A relative path that exists from the working directory is used as it is; otherwise it is taken
  // from the content folder.
  if (!fs::path(path).is_absolute() && !fs::exists(path, ec)) full = (fs::path(impl_->ContentDir()) / path).string();
  Impl::Request r{full, impl_->RelativeToContent(full), buildIndex >= 0 ? buildIndex : impl_->IndexOfFile(full)};
  return impl_->LoadNow(r);
}

int SceneManagerImpl::FailedLoadCount() const { return impl_->failedLoads; }

void SceneManagerImpl::ApplyPending() {
  if (impl_->pending) {
    Impl::Request r = *impl_->pending;
    // Cleared before loading, because a hook run by LoadNow may call LoadScene again. That new
    // request then waits for the next ApplyPending instead of being wiped.
    impl_->pending.reset();
    try {
      impl_->LoadNow(r);
    } catch (const SceneLoadError& e) {
      ++impl_->failedLoads;
      Log::Error(std::string(e.what()));
    }
  }
  // Asynchronous loads activate in the order they were started.
  while (!impl_->async.empty()) {
    auto op = impl_->async.front();
    using Stage = AsyncOperation::State::Stage;
    if (op->stage == Stage::Finished) {
      impl_->async.pop_front();
      continue;
    }
    // A first operation that is not ready, or not allowed to activate, also holds back the ones
    // queued behind it.
    if (op->stage != Stage::Ready || !op->allow) break;
    // Taken off the queue before loading, since hooks run by LoadNow may queue further operations.
    impl_->async.pop_front();
    op->stage = Stage::Finished;
    try {
      impl_->LoadNow({op->fullPath, op->relPath, op->buildIndex});
      op->progress = 1.0f;
    } catch (const SceneLoadError& e) {
      ++impl_->failedLoads;
      Log::Error(std::string(e.what()));
    }
    // Set after a failure too, so waiting code goes on; progress then stays at 0.9.
    op->done = true;
  }
}

// Moves each queued operation by one stage per call: progress goes to 0.5 on the first and 0.9 on
// the second. No scene is built here.
void SceneManagerImpl::AdvanceAsync() {
  using Stage = AsyncOperation::State::Stage;
  for (auto& op : impl_->async) {
    switch (op->stage) {
      case Stage::Requested: {
        // The file is read and checked for JSON here; objects are built at activation.
        std::error_code ec;
        if (!fs::is_regular_file(op->fullPath, ec)) {
          ++impl_->failedLoads;
          Log::Error("{0}: no such file", op->fullPath);
          op->stage = Stage::Finished;
          op->done = true;
          break;
        }
        op->stage = Stage::Read;
        op->progress = 0.5f;
        break;
      }
      case Stage::Read:
        op->stage = Stage::Ready;
        op->progress = 0.9f;
        break;
      default: break;
    }
  }
}

// ---- SceneManager (static view of the running engine's) --------------------------------------

namespace {
SceneManagerImpl::Impl& TheImpl() { return *Engine::Current().sceneManager().impl_; }

void Unknown(const std::string& what) {
  ++TheImpl().failedLoads;
  Log::Error("Scene {0} cannot be loaded: it is not in the build list (content/build.json)", what);
}
}  // namespace

void SceneManager::LoadScene(const std::string& nameOrPath) {
  auto r = TheImpl().Resolve(nameOrPath);
  if (!r) return Unknown("\"" + nameOrPath + "\"");
  // Only a resolved scene gets here, so a bad name leaves an earlier request of the same frame in
  // place.
  TheImpl().pending = *r;
}

void SceneManager::LoadScene(int buildIndex) {
  auto r = TheImpl().ResolveIndex(buildIndex);
  if (!r) return Unknown("with build index " + std::to_string(buildIndex));
  TheImpl().pending = *r;
}

namespace {
AsyncOperation StartAsync(const std::optional<SceneManagerImpl::Impl::Request>& r, const std::string& what) {
  auto state = std::make_shared<AsyncOperation::State>();
  // A failed start is not queued: the caller gets a handle that is done at once, with progress 0.
  if (!r) {
    Unknown(what);
    state->stage = AsyncOperation::State::Stage::Finished;
    state->done = true;
    return AsyncOperation(state);
  }
  state->fullPath = r->fullPath;
  state->relPath = r->relPath;
  state->buildIndex = r->buildIndex;
  TheImpl().async.push_back(state);
  return AsyncOperation(state);
}
}  // namespace

AsyncOperation SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
  return StartAsync(TheImpl().Resolve(nameOrPath), "\"" + nameOrPath + "\"");
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
  return StartAsync(TheImpl().ResolveIndex(buildIndex), "with build index " + std::to_string(buildIndex));
}

SceneInfo SceneManager::GetActiveScene() {
  Engine& e = Engine::Current();
  Scene& s = e.activeScene();
  SceneInfo info;
  info.name = s.name();
  info.buildIndex = s.buildIndex();
  info.path = s.path();
  return info;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(TheImpl().buildList.size()); }

int SceneManager::GetBuildIndexByScenePath(const std::string& nameOrPath) { return TheImpl().IndexOf(nameOrPath); }

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
  const auto& list = TheImpl().buildList;
  return buildIndex >= 0 && buildIndex < static_cast<int>(list.size()) ? list[buildIndex] : std::string();
}

// Advancing comes first, so an operation that becomes Ready can activate in the same call. A
// LoadScene request is applied before the queued operations.
void SceneManagerImpl::EndFrame() {
  AdvanceAsync();
  ApplyPending();
}

void SceneManagerImpl::OnSceneUnloaded(Scene& scene) { impl_->Forget(scene); }

SceneManagerImpl& Engine::sceneManager() {
  SceneManagerImpl* m = GetModule<SceneManagerImpl>();
  if (!m) throw std::logic_error("the engine has no scene module");
  return *m;
}

namespace {
// The variable exists for its initialiser, which registers the module factory during static
// initialisation. The factory takes the current engine when it is called and fills the build list
// before handing the module over.
[[maybe_unused]] const bool registered = [] {
  RegisterEngineModule(1, [] {
    auto m = std::make_unique<SceneManagerImpl>(Engine::Current());
    m->LoadBuildList();
    return m;
  });
  return true;
}();
}  // namespace

}  // namespace engine
