#pragma once
// A task progress bar: a UI fill bar that creeps forward by itself while its flag is on and is
// set full by whichever script completes the task. The game has three of them, one per level
// folder, each its own type with its own Instance; this is their one implementation.
//
// The bar is the fill amount of the Image on the same object (skipped while there is none).
// A release of the pointer switches the flag off, whoever switched it on.
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace masking {

// One frame's creep: +0.001 in single precision while the fill, widened to double, is at most
// 0.99. From empty the bar passes 0.99 after 991 steps and stops there.
inline float CreepStep(float fill) {
  if (static_cast<double>(fill) <= 0.99) fill += 0.001f;
  return fill;
}

template <class Self, bool ClearFlagOnStart>
class TaskProgressBar : public engine::Component {
 public:
  // The bar created last.
  static inline engine::Handle<Self> Instance;

  bool checkbarvalue = false;  // while true, the bar creeps forward

  engine::Image* image() const { return GetComponent<engine::Image>(); }

  void Awake() override { Instance = static_cast<Self*>(this); }
  void OnEnable() override {
    if (engine::Image* img = image()) img->SetFillAmount(0.0f);
  }
  void Start() override {
    if constexpr (ClearFlagOnStart) checkbarvalue = false;
  }
  void Update() override {
    // The flag means a stroke or contact is in progress, and none outlasts the button: a tool
    // whose drag ended in a repair is gone before the release that would switch it off.
    if (engine::Input::GetMouseButtonUp(0)) checkbarvalue = false;
    if (!checkbarvalue) return;
    if (engine::Image* img = image()) img->SetFillAmount(CreepStep(img->fillAmount()));
  }
};

}  // namespace masking
