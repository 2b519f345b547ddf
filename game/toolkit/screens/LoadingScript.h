#pragma once
// The long-lived loading screen through which scene changes pass: it fades its canvas in (real
// time), fills its bar first on a timer (game time) and then from the real load progress (0.9
// shown as full), lets the new scene activate, and fades out again unless the caller fades it
// out itself. One instance for the application's life; later copies remove themselves.
//
// Only one load runs at a time on the one bar and canvas: a load asked for while another is
// running is refused with a warning. A scene that is not in the build list is refused with an
// error before anything is shown, stopped or faded.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class CanvasGroup;
class Image;
class Slider;
}  // namespace engine

namespace Morvane::LoadingManager {

enum class FillBarType : int32_t { None = 0, FillImage = 1, Slider = 2 };

class LoadingScript : public engine::Component {
  GLOSSMEND_DECLARE_AS(LoadingScript, "Morvane.LoadingManager.LoadingScript") {
    GLOSSMEND_MEMBERS(Canvas, FillBarType, FillBar, FillBar1, Slider, Duration, FadeDuration, DotList);
    type.Method<void(const std::string&)>("LoadScene", &LoadingScript::LoadScene)
        .Method<void(int)>("LoadSceneByIndex", &LoadingScript::LoadScene);
    GLOSSMEND_MEMBERS(FadeOutLoadingScreen);
  }

 public:
  static inline engine::Handle<LoadingScript> Instance;

  engine::Handle<engine::CanvasGroup> Canvas;  // on an object below this one
  ::Morvane::LoadingManager::FillBarType FillBarType = ::Morvane::LoadingManager::FillBarType::None;
  engine::Handle<engine::Image> FillBar;
  engine::Handle<engine::Image> FillBar1;
  engine::Handle<engine::Slider> Slider;
  float Duration = 1.0f;      // seconds of the timed fill
  float FadeDuration = 1.0f;  // seconds of each fade of a scene change
  std::vector<engine::Handle<engine::SceneObject>> DotList;

  void Awake() override;
  void Start() override;

  // Timed bar and a direct load (the first scene's move).
  void LoadScene(int sceneIndex);
  void LoadScene(const std::string& sceneName);
  // The scene changes of the game: ad, music, fades, timed then real progress.
  void LoadingAsync(int sceneIndex, bool manuallyFade);
  void LoadingAsync(const std::string& sceneName, bool manuallyFade);
  // Ends a load started with manuallyFade true.
  void FadeOutLoadingScreen(float duration);
  void Filler(float value);

  // Whether a load is running on the bar now.
  bool IsLoading() const;
  // The build index of a scene name or path, or -1 with an error line naming it.
  static int BuildIndexOrError(const std::string& sceneName, const char* who);
  // Whether the index is in the build list; otherwise an error line naming it.
  static bool InBuildOrError(int sceneIndex, const char* who);

  engine::Routine LoadSceneAsync(int sceneIndex, bool manuallyFade, float delay);
  engine::Routine Load_Scene(int sceneIndex);
  engine::Routine FadeIn(float duration);
  engine::Routine FadeOut(float duration);
  engine::Routine AnimateDots();

 private:
  bool RefuseWhileLoading(const std::string& scene);
  void ResetBars();
  engine::RoutineHandle loading_;
};

}  // namespace Morvane::LoadingManager
