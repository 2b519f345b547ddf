/*
 * Runs one process-wide engine: it builds modules from registered factories, keeps the scenes,
 * drives the frame and takes components from creation to destruction. State flags on components
 * and objects are set before the matching hook runs, so a hook that re-enters the engine does not
 * trigger the same step twice. Hooks may destroy nearly anything, so work lists hold ids or
 * handles that are resolved again before use. Frame() moves the clocks first, then starts, updates
 * and finally frees objects; components receive updates through a slot list in Impl that tolerates
 * removal during a pass.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;

struct ModuleFactory {
  int order;
  int sequence;
  std::function<std::unique_ptr<EngineModule>()> create;
};

// The list is built on first use, so static initialisers in other source files can register
// modules whatever order those files are initialised in.
std::vector<ModuleFactory>& Factories() {
  static std::vector<ModuleFactory> factories;
  return factories;
}

// Tolerance added to game time when it is compared with a deadline. Game time is a running sum of
// deltas and rounds: ten additions of 0.1 give slightly less than 1.0, and the slack lets a
// deadline missed by such a hair count as reached.
constexpr double kTimeSlack = Time::deadlineSlack;

// Pre-order list of `root` and everything below it, whatever their flags.
std::vector<SceneObject*> Subtree(SceneObject& root) {
  // The list grows while it is walked by index, so objects come out level by level. With children
  // A and B, and A1 under A, the result is root, A, B, A1: a parent always precedes its
  // descendants.
  std::vector<SceneObject*> all{&root};
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* c : all[i]->transform().children()) all.push_back(&c->GetSceneObject());
  return all;
}

// Pre-order list of `root` and the descendants whose own active flag is on (inactive subtrees
// are left out), as handles: hooks may destroy any of them.
std::vector<Handle<SceneObject>> ActiveSubtree(SceneObject& root) {
  // The root goes in without a look at its own flag. DeactivateHierarchy depends on this, because
  // its root may be the very object that was just switched off.
  std::vector<SceneObject*> all{&root};
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* c : all[i]->transform().children())
      if (c->GetSceneObject().activeSelf()) all.push_back(&c->GetSceneObject());
  return {all.begin(), all.end()};
}

// A snapshot by id: hooks can add or remove components while the caller loops, which would
// invalidate iterators into the object's own list.
std::vector<ObjectId> ComponentIds(const SceneObject& o) {
  std::vector<ObjectId> ids;
  ids.reserve(o.components().size());
  for (auto& c : o.components()) ids.push_back(c->Id());
  return ids;
}

// The cast is unchecked, so pass only ids taken from a component here, and only ids of scene
// objects to ResolveObject. Callers must handle nullptr for an object that is gone.
Component* ResolveComponent(ObjectId id) { return static_cast<Component*>(ObjectRegistry::Resolve(id)); }
SceneObject* ResolveObject(ObjectId id) { return static_cast<SceneObject*>(ObjectRegistry::Resolve(id)); }
}  // namespace

void RegisterEngineModule(int order, std::function<std::unique_ptr<EngineModule>()> factory) {
  auto& f = Factories();
  f.push_back({order, static_cast<int>(f.size()), std::move(factory)});
}

struct Engine::Impl {
  // A component's updateSlot_ is its index here, or -1 when it is not listed.
  std::vector<Component*> updatables;  // enabled components of active objects; holes are nullptr
  size_t holes = 0;
  int dispatching = 0;
  // May hold the same id twice after a disable and re-enable; startCalled_ makes the second entry
  // a no-op.
  std::vector<ObjectId> pendingStarts;
  struct DestroyEntry {
    ObjectId id;
    double at;  // game time; negative: this frame
  };
  std::vector<DestroyEntry> destroys;
  int buildDepth = 0;
  std::vector<ObjectId> pendingBuild;
  double startReal = 0;
  double lastNow = 0;
  double frameStartReal = 0;
  bool shuttingDown = false;
  // The fault last logged and rethrown. Holding it keeps the exception object alive, so a later
  // fault cannot take its address and be mistaken for it.
  std::exception_ptr lastReported;
};

Engine::Engine(Options options) : options_(std::move(options)) {
  if (gCurrent) throw std::logic_error("an Engine exists already in this process");
  static uint64_t engines = 0;
  serial_ = ++engines;
  if (!options_.clock) options_.clock = std::make_shared<SteadyClock>();
  clock_ = options_.clock;
  if (options_.contentDir.empty()) {
    const char* env = std::getenv("GLOSSMEND_CONTENT_DIR");
    options_.contentDir = (env && *env) ? env : std::string(GLOSSMEND_SOURCE_DIR) + "/content";
  }
  impl_ = std::make_unique<Impl>();
  routines_ = std::make_unique<RoutineScheduler>();
  states_ = std::make_unique<RunStates>();
  // Set before the factories run, so code they call can already use Current(). states_ must exist
  // by now, since CurrentRunStates() dereferences it as soon as gCurrent is set.
  gCurrent = this;
  try {
    // Before any module runs: the run's log is heard from its first line.
    if (options_.logSink) Log::AddSink(options_.logSink);
    if (options_.randomSeed) Random::InitState(*options_.randomSeed);
    // Added directly rather than through CreateScene, which would make it the active scene. It
    // must stay at index 0, where persistentScene() looks for it.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    // Taken before the modules are created, so the first frame's real delta includes the time
    // spent creating them.
    impl_->startReal = impl_->lastNow = impl_->frameStartReal = clock_->Now();

    // Sorts a copy, leaving the shared list in registration order for a later engine; the stable
    // sort keeps that order among equal values.
    std::vector<ModuleFactory> factories = Factories();
    std::stable_sort(factories.begin(), factories.end(),
                     [](const ModuleFactory& a, const ModuleFactory& b) { return a.order < b.order; });
    for (auto& f : factories)
      if (auto m = f.create()) modules_.push_back(std::move(m));
  } catch (...) {
    // A constructor that throws gets no destructor call, so the teardown happens here, with
    // gCurrent cleared last so that a new Engine can be made afterwards.
    modules_.clear();
    scenes_.clear();
    states_->Clear();
    gCurrent = nullptr;
    throw;
  }
}

Engine::~Engine() {
  impl_->shuttingDown = true;
  // Loaded scenes last-first, then the persistent one; hooks that create objects while this
  // runs get theirs destroyed too.
  for (int pass = 0; pass < 16; ++pass) {
    while (scenes_.size() > 1) UnloadScene(*scenes_.back());
    Scene& persistent = *scenes_.front();
    if (persistent.objects_.empty()) break;
    DestroyObjectsNow(persistent.GetRootObjects());
  }
  while (!modules_.empty()) modules_.pop_back();
  scenes_.clear();
  routines_.reset();
  states_->Clear();  // last: the hooks and modules above may still log, post or read input
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no Engine exists");
  return *gCurrent;
}

bool Engine::Exists() { return gCurrent != nullptr; }

// Returns nullptr while no engine exists, unlike Current(), which throws.
RunStates* CurrentRunStates() { return gCurrent ? &gCurrent->states() : nullptr; }

// ---------------------------------------------------------------- scenes

Scene& Engine::activeScene() {
  // Creates a scene on demand, so this never returns the persistent scene and may change the list
  // of loaded scenes.
  if (!active_) CreateScene("Untitled");
  return *active_;
}

Scene& Engine::persistentScene() { return *scenes_.front(); }

Scene& Engine::CreateScene(const std::string& name, int buildIndex, const std::string& path) {
  scenes_.push_back(std::make_unique<Scene>(name, buildIndex, path));
  Scene& s = *scenes_.back();
  if (!active_) active_ = &s;
  return s;
}

void Engine::SetActiveScene(Scene& scene) {
  if (&scene != &persistentScene()) active_ = &scene;
}

// Destroys the scene's objects, tells the modules while the Scene itself still exists, then frees
// it and picks another active scene. The reference is dead once this returns normally for a
// loaded, non-persistent scene.
void Engine::UnloadScene(Scene& scene) {
  if (&scene == &persistentScene()) {
    Log::Error("UnloadScene: the persistent scene stays loaded");
    return;
  }
  if (!scene.loaded_) return;  // unloading already (a hook asked again)
  scene.loaded_ = false;
  // Destroy hooks may create new root objects in this scene, so the roots are collected afresh on
  // each pass; the limit stops hooks that keep creating more.
  for (int pass = 0; pass < 16 && !scene.objects_.empty(); ++pass) DestroyObjectsNow(scene.GetRootObjects());
  for (auto& m : modules_) m->OnSceneUnloaded(scene);
  if (active_ == &scene) active_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  // Falls back to the most recently added scene that is still loaded. The loop ends at index 1, so
  // the persistent scene is not chosen; if nothing qualifies, active_ stays null until
  // activeScene() creates a scene.
  if (!active_)
    for (size_t i = scenes_.size(); i-- > 1;) {
      if (scenes_[i]->loaded_) {
        active_ = scenes_[i].get();
        break;
      }
    }
}

// ---------------------------------------------------------------- faults

void Engine::ReportFault(const char* typeName, std::exception_ptr fault) {
  if (!fault) return;
  if (fault == impl_->lastReported) std::rethrow_exception(fault);  // passing outwards: logged once
  std::string what;
  // An exception_ptr cannot be inspected directly, so it is thrown again locally to get at its
  // message.
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown fault";
  }
  Log::Fault(fmt::format("{}: {}", typeName ? typeName : "Component", what));
  if (options_.rethrowFaults) {
    impl_->lastReported = fault;
    std::rethrow_exception(fault);
  }
}

template <class F>
void Engine::Guarded(Component& c, F&& f) {
  // The id is read before the call because the hook may free the component; the handler then uses
  // a fixed name instead of touching dead memory.
  const ObjectId id = c.Id();
  try {
    f();
  } catch (...) {
    const bool alive = ObjectRegistry::Resolve(id) != nullptr;
    ReportFault(alive ? c.TypeName() : "Component", std::current_exception());
  }
}

void Engine::CallHook(Component& c, const char* /*hookName*/, const std::function<void()>& hook) { Guarded(c, hook); }

// ---------------------------------------------------------------- lifecycle

void Engine::BeginBuild() { ++impl_->buildDepth; }

bool Engine::Building() const { return impl_->buildDepth > 0; }

void Engine::AddPendingBuild(SceneObject& obj) {
  // An object can be reported several times during one build; the flag keeps it to one entry, at
  // the position of the first report.
  if (obj.pendingBuild_) return;
  obj.pendingBuild_ = true;
  impl_->pendingBuild.push_back(obj.Id());
}

void Engine::EndBuild() {
  // An unmatched call is ignored, and an inner one only lowers the depth: with depth 2 it returns
  // at 1, and the next call reaches 0 and runs the hooks.
  if (impl_->buildDepth == 0 || --impl_->buildDepth > 0) return;
  // The list is taken out and the flags are cleared before the first hook runs, so a hook that
  // starts its own build can queue objects again, into a fresh list.
  std::vector<ObjectId> pending = std::move(impl_->pendingBuild);
  impl_->pendingBuild.clear();
  for (ObjectId id : pending)
    if (SceneObject* o = ResolveObject(id)) o->pendingBuild_ = false;
  // Resolved and checked again for each object, since the hooks of earlier ones may have destroyed
  // or deactivated it.
  for (ObjectId id : pending) {
    SceneObject* o = ResolveObject(id);
    if (o && !o->IsDestroying() && o->activeInHierarchy()) AwakeAndEnable(*o);
  }
}

void Engine::ActivateHierarchy(SceneObject& root) {
  if (Building()) {
    // Inactive descendants are queued too; EndBuild decides by the state they have when the build
    // ends.
    for (SceneObject* o : Subtree(root)) AddPendingBuild(*o);
    return;
  }
  for (const Handle<SceneObject>& h : ActiveSubtree(root)) {
    SceneObject* o = h.Get();
    if (o && !o->IsDestroying() && o->activeInHierarchy()) AwakeAndEnable(*o);
  }
}

void Engine::AwakeAndEnable(SceneObject& obj) {
  obj.awakened_ = true;
  for (ObjectId id : ComponentIds(obj)) {
    Component* c = ResolveComponent(id);
    if (!c || c->IsDestroying() || c->owner_ != &obj) continue;
    if (!BringUp(*c)) return;
  }
}

// Awake runs even on a disabled component, while OnEnable needs enabled_, which is read after
// Awake so that Awake can change it. The result concerns the object, not the component: false
// tells AwakeAndEnable to leave the remaining components alone.
bool Engine::BringUp(Component& c) {
  const ObjectId objectId = c.owner_->Id();
  const ObjectId id = c.Id();
  auto objectGone = [&] {
    SceneObject* o = ResolveObject(objectId);
    return !o || o->IsDestroying() || !o->activeInHierarchy();
  };
  if (!c.awakeCalled_) {
    c.awakeCalled_ = true;
    Guarded(c, [&] { c.Awake(); });
    if (objectGone()) return false;  // destroyed or deactivated in its creation hook
    // Only this component went away; its object is still active, so its siblings carry on.
    if (!ObjectRegistry::Resolve(id) || c.IsDestroying()) return true;
  }
  if (c.enabled_ && !c.enableNotified_) {
    EnableComponent(c);
    if (objectGone()) return false;
  }
  return true;
}

// Registration and the queued Start come before the hook. If OnEnable disables the component
// again, DisableComponent finds something to undo, and if it destroys the component, nothing here
// touches it afterwards.
void Engine::EnableComponent(Component& c) {
  if (c.enableNotified_) return;
  c.enableNotified_ = true;
  RegisterForUpdates(c);
  if (!c.startCalled_) QueueStart(c);
  Guarded(c, [&] { c.OnEnable(); });
}

// The flag pairs each OnDisable with an earlier OnEnable. A Start still queued is left in place:
// RunPendingStarts skips it while the component is disabled, and enabling queues it anew.
void Engine::DisableComponent(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  UnregisterFromUpdates(c);
  NotifyComponentDisabled(c);
  Guarded(c, [&] { c.OnDisable(); });
}

void Engine::DeactivateHierarchy(SceneObject& root) {
  for (const Handle<SceneObject>& h : ActiveSubtree(root)) {
    SceneObject* o = h.Get();
    if (!o || o->activeInHierarchy()) continue;  // a hook switched it back on
    for (ObjectId id : ComponentIds(*o)) {
      Component* c = ResolveComponent(id);
      if (c && c->enableNotified_) DisableComponent(*c);
    }
    // Done after the hooks so that routines started in OnDisable end too, and only if the object
    // survived them.
    if (SceneObject* still = h.Get()) routines_->StopAllOfObject(*still);
  }
}

void Engine::RegisterForUpdates(Component& c) {
  if (c.updateSlot_ >= 0) return;
  auto& list = impl_->updatables;
  // Slots move during compaction, so it must not happen inside a pass. It takes more than 64 holes
  // that also fill over half the list: 70 holes in 130 slots qualify, 70 in 150 do not.
  if (impl_->dispatching == 0 && impl_->holes > 64 && impl_->holes * 2 > list.size()) CompactUpdates();
  c.updateSlot_ = static_cast<int>(list.size());
  list.push_back(&c);
}

void Engine::UnregisterFromUpdates(Component& c) {
  if (c.updateSlot_ < 0) return;
  // The slot is emptied, not erased, because a running DispatchUpdates walks the list by index and
  // would otherwise skip a component.
  impl_->updatables[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  ++impl_->holes;
}

void Engine::CompactUpdates() {
  if (impl_->dispatching > 0 || impl_->holes == 0) return;
  auto& list = impl_->updatables;
  // Live entries slide down in order: [A, null, B] becomes [A, B], with B's slot going from 2 to
  // 1. The write index never passes the read position, so no unread entry is overwritten.
  size_t w = 0;
  for (Component* c : list)
    if (c) {
      c->updateSlot_ = static_cast<int>(w);
      list[w++] = c;
    }
  list.resize(w);
  impl_->holes = 0;
}

void Engine::QueueStart(Component& c) { impl_->pendingStarts.push_back(c.Id()); }

void Engine::RunPendingStarts() {
  // Start hooks may enable further components, which land in the emptied queue and are started in
  // this same call. Entries for disabled components are dropped, since EnableComponent queues them
  // again.
  while (!impl_->pendingStarts.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(impl_->pendingStarts);
    for (ObjectId id : batch) {
      Component* c = ResolveComponent(id);
      if (!c || c->startCalled_ || c->IsDestroying() || !c->enableNotified_ || c->owner_->IsDestroying()) continue;
      c->startCalled_ = true;
      Guarded(*c, [&] { c->Start(); });
    }
  }
}

template <class Hook>
void Engine::DispatchUpdates(Hook hook) {
  // Entries are read by index through the vector on every step, because hooks may append to it and
  // move its storage.
  auto& list = impl_->updatables;
  const size_t n = list.size();  // components enabled during the pass wait for the next one
  ++impl_->dispatching;
  // ReportFault may rethrow out of this function; the guard still lowers the count, without which
  // compaction would stay blocked.
  struct Guard {
    int& d;
    ~Guard() { --d; }
  } guard{impl_->dispatching};
  size_t i = 0;
  // A fault leaves the inner loop and the outer one resumes behind it: with five slots and a throw
  // at index 2, slots 3 and 4 still get their call.
  while (i < n) {
    Component* c = nullptr;
    try {
      for (; i < n; ++i) {
        c = list[i];
        if (c && c->startCalled_) hook(*c);
      }
    } catch (...) {
      // The hook may have destroyed its own component at once: its slot is empty then.
      const char* type = list[i] == c ? c->TypeName() : "Component";
      ++i;
      ReportFault(type, std::current_exception());
    }
  }
}

// ---------------------------------------------------------------- destruction

void Engine::MarkComponentDestroying(Component& c) {
  // Modules hear of the removal once only. enableNotified_ is left as it is, so that
  // DisableComponent can still deliver OnDisable later.
  if (c.destroying_) return;
  c.destroying_ = true;
  UnregisterFromUpdates(c);
  routines_->StopAllOfComponent(c);
  NotifyComponentRemoved(c);
}

void Engine::MarkDestroying(Object& obj) {
  if (auto* so = dynamic_cast<SceneObject*>(&obj)) {
    for (SceneObject* o : Subtree(*so)) {
      if (o->destroying_) continue;
      o->destroying_ = true;
      routines_->StopAllOfObject(*o);
      for (ObjectId id : ComponentIds(*o))
        if (Component* c = ResolveComponent(id)) MarkComponentDestroying(*c);
    }
  } else if (auto* c = dynamic_cast<Component*>(&obj)) {
    MarkComponentDestroying(*c);
  }
}

// A negative time stops events now and leaves the freeing to RunDeferredDestroys. With any other
// time the object lives on normally until game time, which follows timeScale, reaches it.
void Engine::QueueDestroy(Object& obj, double atGameTime) {
  if (atGameTime < 0) MarkDestroying(obj);  // no more events from now on
  impl_->destroys.push_back({obj.Id(), atGameTime});
}

void Engine::DestroyNow(Object& obj) {
  if (auto* so = dynamic_cast<SceneObject*>(&obj)) DestroyObjectsNow({so});
  else if (auto* c = dynamic_cast<Component*>(&obj)) DestroyComponentNow(*c);
}

// Order matters: mark, disable, destroy hook, erase. Each hook may itself destroy the component,
// so its id is resolved after both before it is touched again.
void Engine::DestroyComponentNow(Component& c) {
  const ObjectId id = c.Id();
  MarkComponentDestroying(c);
  if (c.enableNotified_) DisableComponent(c);
  if (!ObjectRegistry::Resolve(id)) return;
  // Marking already stopped the routines; this catches those started by OnDisable.
  routines_->StopAllOfComponent(c);
  // OnDestroy is owed only to a component whose Awake was called, and is delivered once even if
  // the hook asks for destruction again.
  if (c.awakeCalled_ && !c.destroyHookDone_) {
    c.destroyHookDone_ = true;
    Guarded(c, [&] { c.OnDestroy(); });
    if (!ObjectRegistry::Resolve(id)) return;
  }
  SceneObject* owner = c.owner_;
  auto& list = owner->components_;
  // Searched for after the hooks, which may have changed the list. The component must not be used
  // once its entry is erased.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Works in rounds: collect objects not yet handled, mark them, run their disable hooks, then their
// destroy hooks. Memory is released only after the rounds, so hooks can still reach other objects
// of the batch unless a hook frees them itself.
void Engine::DestroyObjectsNow(const std::vector<SceneObject*>& roots) {
  std::vector<Handle<SceneObject>> rootHandles(roots.begin(), roots.end());
  std::vector<Handle<SceneObject>> everything;  // every object met, parents before children
  for (const auto& r : rootHandles)
    if (r) MarkDestroying(*r.Get());
  // Hooks may add children to dying objects: those die with them, so repeat until none is new.
  for (int pass = 0; pass < 16; ++pass) {
    std::vector<Handle<SceneObject>> fresh;
    for (const auto& r : rootHandles) {
      if (!r) continue;
      for (SceneObject* o : Subtree(*r.Get()))
        if (!o->destroyHooksDone_) fresh.push_back(o);  // duplicates are harmless: steps are idempotent
    }
    if (fresh.empty()) break;
    for (auto& h : fresh) {
      if (!h) continue;
      MarkDestroying(*h.Get());
      // Set before the hooks run, so the next round picks up only objects attached in the
      // meantime.
      h->destroyHooksDone_ = true;
      everything.push_back(h);
    }
    // Disable hooks of the whole batch first, then destroy hooks.
    for (auto& h : fresh) {
      if (!h) continue;
      for (ObjectId id : ComponentIds(*h.Get())) {
        Component* c = ResolveComponent(id);
        if (c && c->enableNotified_) DisableComponent(*c);
      }
    }
    for (auto& h : fresh) {
      if (!h) continue;
      routines_->StopAllOfObject(*h.Get());
      for (ObjectId id : ComponentIds(*h.Get())) {
        Component* c = ResolveComponent(id);
        if (!c || !c->awakeCalled_ || c->destroyHookDone_) continue;
        c->destroyHookDone_ = true;
        Guarded(*c, [&] { c->OnDestroy(); });
      }
    }
  }
  // Walks backwards so that children go before their parents. An object listed twice, as when one
  // root lies below another, resolves to null the second time.
  for (size_t i = everything.size(); i-- > 0;)
    if (SceneObject* o = everything[i].Get()) {
      routines_->StopAllOfObject(*o);
      o->scene_->FreeObject(*o);
    }
}

void Engine::RunDeferredDestroys() {
  // Destroy hooks may queue further destroys, which are handled in the same call for up to 64
  // passes; what remains waits for the next frame.
  for (int pass = 0; pass < 64 && !impl_->destroys.empty(); ++pass) {
    std::vector<ObjectId> due;
    std::vector<Impl::DestroyEntry> later;
    for (const auto& e : impl_->destroys) {
      if (e.at < 0 || e.at <= time_.time + kTimeSlack) due.push_back(e.id);
      else later.push_back(e);
    }
    // Stored back before anything is destroyed, so that entries queued by hooks are appended to
    // the new list and not lost.
    impl_->destroys = std::move(later);
    if (due.empty()) break;
    for (ObjectId id : due)
      if (Object* o = ObjectRegistry::Resolve(id)) DestroyNow(*o);
  }
}

void Engine::NotifyComponentRemoved(Component& c) {
  for (auto& m : modules_) m->OnComponentRemoved(c);
}

void Engine::NotifyComponentDisabled(Component& c) {
  for (auto& m : modules_) m->OnComponentDisabled(c);
}

// ---------------------------------------------------------------- application notices

namespace {
// Ordinary scenes come first in list order, the persistent one last. Ids are collected up front
// because the notice hooks may destroy objects or change the scenes.
std::vector<ObjectId> ActiveEnabledComponents(Engine& e) {
  std::vector<ObjectId> out;
  std::vector<Scene*> order;
  for (auto& s : e.loadedScenes())
    if (s.get() != &e.persistentScene()) order.push_back(s.get());
  order.push_back(&e.persistentScene());
  for (Scene* s : order)
    for (SceneObject* r : s->GetRootObjects())
      r->VisitHierarchy(false, [&](SceneObject& o) {
        for (auto& c : o.components())
          if (c->enabled() && !c->IsDestroying()) out.push_back(c->Id());
        return true;
      });
  return out;
}
}  // namespace

// Before each call only existence and the destroying mark are checked again, so a component
// disabled by an earlier hook of this broadcast still hears the notice.
void Engine::BroadcastPause(bool paused) {
  for (ObjectId id : ActiveEnabledComponents(*this))
    if (Component* c = ResolveComponent(id); c && !c->IsDestroying())
      Guarded(*c, [&] { c->OnApplicationPause(paused); });
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnApplicationPause(paused);
}

// Goes to components only; modules have no focus notice.
void Engine::BroadcastFocus(bool focused) {
  for (ObjectId id : ActiveEnabledComponents(*this))
    if (Component* c = ResolveComponent(id); c && !c->IsDestroying())
      Guarded(*c, [&] { c->OnApplicationFocus(focused); });
}

void Engine::BroadcastQuit() {
  for (ObjectId id : ActiveEnabledComponents(*this))
    if (Component* c = ResolveComponent(id); c && !c->IsDestroying()) Guarded(*c, [&] { c->OnApplicationQuit(); });
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnApplicationQuit();
}

// ---------------------------------------------------------------- frame loop

void Engine::RunModules(FramePhase phase) {
  for (size_t i = 0; i < modules_.size(); ++i) {
    // The try sits inside the loop, so with faults logged rather than rethrown, one failing module
    // does not keep the others from running the phase.
    try {
      modules_[i]->RunPhase(phase);
    } catch (...) {
      ReportFault("Engine", std::current_exception());
    }
  }
}

void Engine::Frame() {
  const double now = clock_->Now();
  // A clock that steps backwards yields a delta of zero, so game time does not run in reverse.
  const double realDelta = std::max(0.0, now - impl_->lastNow);
  impl_->lastNow = now;
  impl_->frameStartReal = now;

  // 1. clocks
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime = now - impl_->startReal;
  // The cap applies before the scale. With a cap of 0.1 and a scale of 2, a real gap of 0.5 s
  // gives a deltaTime of 0.2, while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * static_cast<double>(time_.timeScale);
  time_.time += time_.deltaTime;
  routines_->BeginFrame(time_.frameCount, time_.time, time_.unscaledTime);

  // 2. input, 3. queued callbacks
  RunModules(FramePhase::PollInput);
  Input::Poll();
  MainThread::Drain();

  // 4. fixed steps, as many as game time asks for
  RunPendingStarts();
  // Fixed time catches up in whole steps and the rest carries over. With a step of 0.02, fixedTime
  // 0.10 and time 0.15, it runs to 0.12 and 0.14, then stops because 0.16 lies ahead.
  while (time_.fixedTime + Time::fixedDeltaTime <= time_.time + kTimeSlack) {
    time_.fixedTime += Time::fixedDeltaTime;
    time_.inFixedStep = true;
    // Clears the flag at the end of each round, also when a rethrown fault leaves the frame early.
    struct Reset {
      bool& f;
      ~Reset() { f = false; }
    } reset{time_.inFixedStep};
    DispatchUpdates([](Component& c) { c.FixedUpdate(); });
    RunModules(FramePhase::FixedStep);
  }

  // 5. pointer events, 6. update, 7. routines, 8. tweens, 9. late update, 10. render
  RunModules(FramePhase::PointerEvents);
  RunPendingStarts();
  DispatchUpdates([](Component& c) { c.Update(); });
  routines_->ResumeWaiting(time_.time, time_.unscaledTime);
  RunModules(FramePhase::Tweens);
  // A component first enabled during Update is already listed but has not started, so
  // DispatchUpdates passes over it until a later frame has run its Start.
  DispatchUpdates([](Component& c) { c.LateUpdate(); });
  RunModules(FramePhase::Render);

  // 11. end of frame, 12. deferred destroys, 13. scene change and the preference store
  routines_->ResumeEndOfFrame();
  RunModules(FramePhase::EndOfFrame);
  RunDeferredDestroys();
  CompactUpdates();
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->EndFrame();
}

double Engine::RealtimeSinceStartup() const { return clock_->Now() - impl_->startReal; }

double Engine::SecondsUntilNextFrame() const {
  const int fps = Time::targetFrameRate();
  if (fps <= 0) return 0.0;
  // Counted from the start of the frame, so time spent working shortens the wait: at 50 fps, 0.015
  // s into the frame, 0.005 s remain, and a late frame gives 0.
  return std::max(0.0, impl_->frameStartReal + 1.0 / fps - clock_->Now());
}

void Engine::SleepUntilNextFrame() {
  const double s = SecondsUntilNextFrame();
  if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

}  // namespace engine
