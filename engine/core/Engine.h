#pragma once
// The engine: owns the scenes, the clocks, the routine scheduler, the modules (physics,
// UI, tweens, rendering, audio, ...) and the per-run state of the static views (RunState.h),
// and runs the frame loop.
//
// Frame phases, in order (Engine::Frame):
//   1. advance clocks              2. poll input               3. deliver queued SDK callbacks
//   4. fixed steps: FixedUpdate, then the FixedStep module phase (physics, then contact events)
//   5. pointer events on colliders and UI                      6. Update
//   7. resume waiting routines     8. advance tweens           9. LateUpdate
//  10. render                     11. end-of-frame routines   12. deferred destroys
//  13. pending scene change, then the preference store is written if a value changed.
// Pending Start hooks run before the fixed steps and again before Update, so every component
// starts before its first FixedUpdate or Update.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Scene;
class SceneObject;
class Component;
class SceneManagerImpl;
class RunStates;
struct LogEntry;

enum class FramePhase {
  PollInput,      // backend events (window, mouse, touch) before Input::Poll
  FixedStep,      // after each round of FixedUpdate; physics steps and delivers contacts
  PointerEvents,  // pointer on 2D colliders, UI event system
  Tweens,
  Render,
  EndOfFrame,  // after end-of-frame routines, before deferred destroys
};

// A subsystem that takes part in the frame loop. Modules run in registration order.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void RunPhase(FramePhase /*phase*/) {}
  // Called at once when a component is destroyed or its object deactivated/disabled, so that
  // modules drop it (contacts, tweens, event targets).
  virtual void OnComponentRemoved(Component& /*c*/) {}
  virtual void OnComponentDisabled(Component& /*c*/) {}
  virtual void OnSceneUnloaded(Scene& /*scene*/) {}
  // The last step of every frame, after deferred destroys, in module order: pending scene
  // changes take effect (the scene module), then quit requests and the preference store (the
  // platform module).
  virtual void EndFrame() {}
  // After every component heard the notice.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

// Modules register a factory from a static initialiser in their .cpp; every Engine creates one
// of each at construction, in ascending `order` (ties: registration order), and destroys them
// in reverse. Orders in use: 1 scenes, 2 platform (preference store), 10 physics 2D,
// 15 physics 3D, 20 UI event system, 30 tweens, 40 animators, 45 particles, 50 audio,
// 100 rendering.
void RegisterEngineModule(int order, std::function<std::unique_ptr<EngineModule>()> factory);

class Engine {
 public:
  struct Options {
    std::shared_ptr<Clock> clock;        // default: SteadyClock
    std::string contentDir;              // default: $GLOSSMEND_CONTENT_DIR or <source>/content
    std::string dataDir;                 // default: XDG data folder
    bool rethrowFaults = false;          // tests: a fault in a hook fails instead of logging
    std::optional<uint64_t> randomSeed;  // default: a seed from the device
    // Hears every log line of this run, from the first (tests capture the run's whole log).
    std::function<void(const LogEntry&)> logSink;
  };
  Engine() : Engine(Options{}) {}
  explicit Engine(Options options);
  ~Engine();  // unloads every scene (disable, destroy), ends the modules (the preference store
              // closes), then the per-run states
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();  // the engine of this process; throws when none exists
  static bool Exists();

  void Frame();  // runs one frame at the clock's current time

  // Frame-rate cap (Application::targetFrameRate): seconds of real time left before the next
  // frame is due (0 when uncapped or late), and a sleep for that long (the app loop).
  double SecondsUntilNextFrame() const;
  void SleepUntilNextFrame();

  TimeState& time() { return time_; }
  Clock& clock() { return *clock_; }
  double RealtimeSinceStartup() const;  // read from the clock now
  RoutineScheduler& routines() { return *routines_; }
  RunStates& states() { return *states_; }  // the per-run state of the static views (RunState.h)
  const Options& options() const { return options_; }
  const std::string& contentDir() const { return options_.contentDir; }

  // Modules: the engine owns them. The one way to find one is by type: FindModule<T>() for
  // the running engine's (nullptr when there is no engine or no such module), GetModule<T>()
  // on a given engine. The first module of the type counts; the answer is kept per type until
  // the engine or its list of modules changes.
  template <class T, class... A>
  T& AddModule(A&&... args) {
    auto m = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *m;
    modules_.push_back(std::move(m));
    return ref;
  }
  template <class T>
  T* GetModule() const {
    struct Cache {
      uint64_t serial = 0;
      size_t count = 0;
      T* module = nullptr;
    };
    static Cache cache;
    if (cache.serial != serial_ || cache.count != modules_.size()) {
      cache = {serial_, modules_.size(), nullptr};
      for (auto& m : modules_)
        if (auto* t = dynamic_cast<T*>(m.get())) {
          cache.module = t;
          break;
        }
    }
    return cache.module;
  }
  template <class T>
  static T* FindModule() {
    return Exists() ? Current().GetModule<T>() : nullptr;
  }
  const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }

  // Scenes. The persistent scene holds objects marked to survive scene loads.
  Scene& activeScene();
  Scene& persistentScene();
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  // A new empty scene; it becomes the active one when no other is.
  Scene& CreateScene(const std::string& name, int buildIndex = -1, const std::string& path = {});
  void UnloadScene(Scene& scene);  // disable, destroy, end routines, free
  void SetActiveScene(Scene& scene);
  SceneManagerImpl& sceneManager();  // the scene module (engine/scene/SceneManager.h)

  // Runs `hook` on `c`, catching any fault: logged as "<TypeName>: <what>" and the frame goes on.
  void CallHook(Component& c, const char* hookName, const std::function<void()>& hook);
  // Logs a caught fault as "<typeName>: <what>" (through Log::Fault), or rethrows it when
  // Options::rethrowFaults is set. A fault is logged once even when it passes several hooks.
  void ReportFault(const char* typeName, std::exception_ptr fault);
  void SetRethrowFaults(bool on) { options_.rethrowFaults = on; }

  // Building a scene: between BeginBuild and the matching EndBuild, objects and components
  // that are created get no hooks; EndBuild then runs the creation and enable hooks of every
  // one of them that is active, in creation order, so that hooks see the whole scene with its
  // references resolved. Batches nest; only the outermost EndBuild runs hooks.
  void BeginBuild();
  void EndBuild();
  bool Building() const;

  // Application notices to every active component.
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

 private:
  friend class SceneObject;
  friend class Component;
  friend class Scene;
  friend class Transform;
  struct Impl;
  // Lifecycle plumbing used by SceneObject/Component; not for game code.
  void RegisterForUpdates(Component& c);
  void UnregisterFromUpdates(Component& c);
  void QueueStart(Component& c);
  void QueueDestroy(Object& obj, double atGameTime);
  void DestroyNow(Object& obj);
  void NotifyComponentRemoved(Component& c);
  void NotifyComponentDisabled(Component& c);
  // Lifecycle steps (SceneObject.cpp / Engine.cpp).
  void ActivateHierarchy(SceneObject& root);    // root became active in the hierarchy
  void DeactivateHierarchy(SceneObject& root);  // root stopped being active in the hierarchy
  void AwakeAndEnable(SceneObject& obj);        // this object's components only
  bool BringUp(Component& c);                   // Awake, then OnEnable; false: object went away
  void AddPendingBuild(SceneObject& obj);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkDestroying(Object& obj);
  void DestroyObjectNow(SceneObject& root);
  void DestroyComponentNow(Component& c);
  void DestroyObjectsNow(const std::vector<SceneObject*>& roots);
  void MarkComponentDestroying(Component& c);
  void CompactUpdates();
  void RunPendingStarts();
  void RunDeferredDestroys();
  void RunModules(FramePhase phase);
  template <class F>
  void Guarded(Component& c, F&& f);
  template <class Hook>
  void DispatchUpdates(Hook hook);
  Options options_;
  uint64_t serial_ = 0;  // one per engine made in this process: module lookups key on it
  std::shared_ptr<Clock> clock_;
  TimeState time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<RunStates> states_;  // declared before the modules: it outlives them
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes; [0] is the persistent one
  Scene* active_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
