/*
 * Builds a modal panel out of the engine's own UI objects and routes every way of answering it to
 * one place. Show creates the object tree and keeps a copy of the spec in a component on its root;
 * clicks, Press and AnswerFor all end in that component's Answer. An Overlay holds only a handle
 * to the root, so copies refer to the same panel and may outlive it. PanelOf decides whether a
 * panel still accepts answers.
 */
#include "sdk/common/Overlay.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/Sandbox.h"

namespace sdk {
namespace {

// Kept on the overlay's root: the answers, so that a press (click, sandbox or test) finds them.
class OverlayPanel final : public engine::Component {
 public:
  OverlaySpec look;
  std::vector<std::string> texts;
  // Marks the panel closed at once, even while its scene object still exists.
  bool answered = false;

  void Answer(size_t index) {
    if (answered || index >= look.buttons.size()) return;
    // Copied before the panel is destroyed, because the original lives inside it. The call runs
    // last, so a callback already sees this overlay closed and can open another.
    std::function<void()> call = look.buttons[index].onClick;
    // Without closeOnPress the panel stays open, and its buttons can be pressed again.
    if (look.closeOnPress) {
      answered = true;
      engine::SceneObject::Destroy(&sceneObject());
    }
    if (call) call();
  }
  const char* TypeName() const override { return "OverlayPanel"; }
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

engine::RectTransform* Area(engine::SceneObject* o, engine::Vector2 min, engine::Vector2 max) {
  auto* rt = o->GetComponent<engine::RectTransform>();
  if (!rt) rt = o->AddComponent<engine::RectTransform>();
  rt->anchorMin = min;
  rt->anchorMax = max;
  // No extra size or offset, so the anchors alone, as shares of the parent, set the rectangle.
  rt->sizeDelta = {0, 0};
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

engine::Text* Label(engine::SceneObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::Vector2 min, engine::Vector2 max) {
  engine::SceneObject* o = engine::SceneObject::Create(name, &parent->transform());
  Area(o, min, max);
  auto* t = o->AddComponent<engine::Text>();
  t->SetText(text);
  t->fontSize = size;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->richText = false;
  t->color = color;
  // Keeps a button's label from taking the click meant for the button under it.
  t->raycastTarget = false;
  return t;
}

// Null for a panel that is gone, being destroyed or already answered, so callers need just one
// test.
OverlayPanel* PanelOf(const engine::Handle<engine::SceneObject>& root) {
  engine::SceneObject* o = root.Get();
  if (!o || o->IsDestroying()) return nullptr;
  OverlayPanel* p = o->GetComponent<OverlayPanel>();
  return p && !p->answered ? p : nullptr;
}

}  // namespace

Overlay Overlay::Show(const OverlaySpec& look) {
  engine::SceneObject* root = engine::SceneObject::Create(look.name);
  engine::SceneObject::DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // Clicks need an event system; a scene without one (consent scene, tests) gets the overlay's.
  if (!engine::EventSystem::current()) root->AddComponent<engine::EventSystem>();
  auto* panelState = root->AddComponent<OverlayPanel>();
  panelState->look = look;

  if (look.veil) {
    engine::SceneObject* veil = engine::SceneObject::Create("Veil", &root->transform());
    Area(veil, {0, 0}, {1, 1});
    veil->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.55f);
  }
  engine::SceneObject* panel = engine::SceneObject::Create("Panel", &root->transform());
  Area(panel, look.anchorMin, look.anchorMax);
  panel->AddComponent<engine::Image>()->color = look.panelColor;

  // Without buttons the texts spread into the free space: the title starts at 0.55 instead of 0.72
  // and the body at 0.05 instead of 0.3.
  const bool hasButtons = !look.buttons.empty();
  Label(panel, "Title", look.title, 28, look.textColor, {0.05f, hasButtons ? 0.72f : 0.55f}, {0.95f, 0.95f});
  Label(panel, "Body", look.body, 18, look.textColor, {0.05f, hasButtons ? 0.3f : 0.05f},
        {0.95f, hasButtons ? 0.72f : 0.55f});
  panelState->texts = {look.title, look.body};

  const size_t n = look.buttons.size();
  for (size_t i = 0; i < n; ++i) {
    // The buttons share 0.9 of the panel's width, each inset by 0.02 per side. With two, w is
    // 0.45, and they span 0.07 to 0.48 and 0.52 to 0.93.
    const float w = 0.9f / static_cast<float>(n);
    const float x0 = 0.05f + w * static_cast<float>(i);
    engine::SceneObject* b = engine::SceneObject::Create("Button " + look.buttons[i].label, &panel->transform());
    Area(b, {x0 + 0.02f, 0.06f}, {x0 + w - 0.02f, 0.26f});
    // The last button is green, the others grey; it is also the one AnswerFor falls back to.
    b->AddComponent<engine::Image>()->color =
        i + 1 == n ? engine::Color(0.2f, 0.55f, 0.25f, 1) : engine::Color(0.55f, 0.55f, 0.58f, 1);
    auto* button = b->AddComponent<engine::Button>();
    Label(b, "Label", look.buttons[i].label, 20, engine::Color::White(), {0, 0}, {1, 1});
    // A handle instead of the raw pointer, so a click after the root is gone finds no panel and
    // does nothing.
    engine::Handle<engine::SceneObject> handle(root);
    button->onClick.AddListener([handle, i] {
      if (OverlayPanel* p = PanelOf(handle)) p->Answer(i);
    });
    panelState->texts.push_back(look.buttons[i].label);
  }
  return Overlay(engine::Handle<engine::SceneObject>(root));
}

bool Overlay::IsOpen() const { return PanelOf(root_) != nullptr; }

// Closes without running any button's callback.
void Overlay::Close() {
  if (OverlayPanel* p = PanelOf(root_)) {
    p->answered = true;
    engine::SceneObject::Destroy(root_.Get());
  }
}

bool Overlay::Press(const std::string& label) {
  OverlayPanel* p = PanelOf(root_);
  if (!p) return false;
  const std::string wanted = Lower(label);
  for (size_t i = 0; i < p->look.buttons.size(); ++i) {
    // Ignores case, so "ok" presses "OK"; of two equal labels the first wins.
    if (Lower(p->look.buttons[i].label) == wanted) {
      p->Answer(i);
      return true;
    }
  }
  return false;
}

engine::SceneObject* Overlay::root() const { return root_.Get(); }

std::vector<std::string> Overlay::Texts() const {
  engine::SceneObject* o = root_.Get();
  // Does not go through PanelOf, so the texts stay readable after an answer for as long as the
  // root exists.
  OverlayPanel* p = o ? o->GetComponent<OverlayPanel>() : nullptr;
  return p ? p->texts : std::vector<std::string>{};
}

bool Overlay::PlayerPresent() {
  engine::RenderModule* render = engine::Engine::FindModule<engine::RenderModule>();
  engine::RenderSurface* surface = render ? render->surface() : nullptr;
  return surface && !surface->headless();
}

void Overlay::AnswerFor(const Overlay& overlay, const std::string& answer, double latencySeconds, bool playerAnswers) {
  // With a real window the scripted answer is left out and the player's click is awaited.
  if (playerAnswers && PlayerPresent()) return;
  Overlay o = overlay;
  Sandbox::Post(latencySeconds, [o, answer]() mutable {
    OverlayPanel* p = PanelOf(o.root_);
    // The panel may have been closed during the latency, and the fallback below needs at least one
    // button.
    if (!p || p->look.buttons.empty()) return;
    if (!o.Press(answer)) p->Answer(p->look.buttons.size() - 1);
  });
}

std::vector<Overlay> Overlay::OpenOverlays() {
  std::vector<Overlay> out;
  for (OverlayPanel* p : engine::SceneObject::FindObjectsOfType<OverlayPanel>())
    if (!p->answered && !p->sceneObject().IsDestroying())
      out.push_back(Overlay(engine::Handle<engine::SceneObject>(&p->sceneObject())));
  return out;
}

}  // namespace sdk
