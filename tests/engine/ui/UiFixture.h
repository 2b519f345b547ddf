#pragma once
// A canvas on the default 540 × 960 screen (scale 1) and helpers to put UI elements on it.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace engine::test {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    canvas = Create<Canvas>("Canvas");
    eventSystem = Create<EventSystem>("EventSystem");
  }

  // An image of `size` whose centre is `centre` in screen pixels (under `parent`, default the
  // canvas, which is centred on the screen at scale 1).
  Image* MakeImage(const std::string& name, Vector2 centre, Vector2 size = {100, 100}, Transform* parent = nullptr) {
    SceneObject* o = CreateObject(name, parent ? parent : &canvas->transform());
    auto* img = o->AddComponent<Image>();
    auto* rt = o->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    Vector2 parentCentre =
        parent ? parent->GetSceneObject().GetComponent<RectTransform>()->ScreenRect().Center() : Vector2{270, 480};
    rt->SetAnchoredPosition(centre - parentCentre);
    return img;
  }
  Button* MakeButton(const std::string& name, Vector2 centre, Transform* parent = nullptr) {
    return MakeImage(name, centre, {100, 100}, parent)->sceneObject().AddComponent<Button>();
  }
  void Click(Vector2 at) {
    PressPointer(at);
    Step();
    ReleasePointer(at);
    Step();
  }
  SceneObject* Selected() { return eventSystem->currentSelectedGameObject(); }

  Canvas* canvas = nullptr;
  EventSystem* eventSystem = nullptr;
};

}  // namespace engine::test
