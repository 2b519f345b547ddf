#pragma once
// Scene moves by name, path or build index, over the build list content/build.json
// ({"scenes": ["scenes/Splash.json", ...]}: paths relative to the content folder; a scene's
// name is its file name without extension). Loads take effect at the end of the frame.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct SceneInfo {
  std::string name;
  std::string path;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0 || !name.empty(); }
};

// An asynchronous load: progress moves from 0 to 0.9 while the file is read and built, and
// stays at 0.9 until allowSceneActivation is true; the scene then replaces the active one at
// the end of that frame, progress becomes 1 and isDone true.
class AsyncOperation {
 public:
  float progress() const;
  bool isDone() const;
  bool allowSceneActivation() const;
  void SetAllowSceneActivation(bool allow);

  struct State;
  explicit AsyncOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}

 private:
  std::shared_ptr<State> state_;
};

class SceneManager {
 public:
  static void LoadScene(const std::string& nameOrPath);
  static void LoadScene(int buildIndex);
  static AsyncOperation LoadSceneAsync(const std::string& nameOrPath);
  static AsyncOperation LoadSceneAsync(int buildIndex);
  static SceneInfo GetActiveScene();
  static int sceneCountInBuildSettings();
  static int GetBuildIndexByScenePath(const std::string& nameOrPath);  // -1 when unknown
  static std::string GetScenePathByBuildIndex(int buildIndex);         // empty when unknown
};

// Engine side of the scene manager (one per Engine).
// The scene module: one per Engine, found with Engine::sceneManager().
class SceneManagerImpl final : public EngineModule {
 public:
  explicit SceneManagerImpl(class Engine& engine);
  ~SceneManagerImpl() override;
  void LoadBuildList();  // reads content/build.json when present
  // Loads a scene file now into a new scene and makes it active (app start, tests). Throws
  // SceneLoadError on a bad file.
  class Scene& LoadSceneFileNow(const std::string& path, int buildIndex = -1);
  void ApplyPending();  // end of frame
  void AdvanceAsync();  // each frame
  // Scene changes requested during the run that failed (logged as errors).
  int FailedLoadCount() const;
  void EndFrame() override;                     // AdvanceAsync, then ApplyPending
  void OnSceneUnloaded(Scene& scene) override;  // drops the scene's object templates
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
