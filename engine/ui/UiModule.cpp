/*
 * Drives the UI once per phase: pointer events go to the current event system, and rendering walks
 * the graphics in draw order. For each graphic, Draw takes the screen frame, folds the canvas
 * groups' alpha into the colour and hands over to the image or text routine, which issues the
 * Graphics calls. The list of canvases kept here is what the UI tree walk starts from.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// The flag exists so that its initializer runs at program start and registers the module.
[[maybe_unused]] const bool g_registered = [] {
  RegisterEngineModule(20, [] { return std::make_unique<UiModule>(); });
  return true;
}();

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Corners run (0,0), (0,1), (1,1), (1,0), so entries 0 and 2 are opposite. With size 100x40, pivot
// (0.5, 0.5), scale 2 and pivot pixel (200, 100), the first corner is (200 - 50*2, 100 - 20*2) =
// (100, 60).
Quad CornersOf(const RectTransform::ScreenFrame& f) {
  auto at = [&](float u, float v) {
    Vector2 local{(u - f.pivot.x) * f.size.x, (v - f.pivot.y) * f.size.y};
    return f.pivotPixel + Mul(local, f.pixelScale);
  };
  return {at(0, 0), at(0, 1), at(1, 1), at(1, 0)};
}

void DrawImage(Image& img, const RectTransform::ScreenFrame& f, Color color) {
  std::shared_ptr<Texture2D> tex;
  Rect uv{0, 0, 1, 1};
  if (img.sprite) {
    tex = img.sprite->texture();
    uv = img.sprite->uvRect();
  }
  Quad q = CornersOf(f);
  if (img.type == Image::Type::Filled) {
    FillSpec fill{img.fillMethod, img.fillOrigin, img.fillAmount(), img.fillClockwise};
    if (fill.amount <= 0.0f) return;
    Graphics::DrawFilledQuad(q, tex, color, uv, fill);
  } else {
    Graphics::DrawQuad(q, tex, color, uv);
  }
}

void DrawText(Text& text, const RectTransform::ScreenFrame& f, Color color, float groupAlpha) {
  if (text.text().empty()) return;
  std::vector<TextRun> runs;
  if (text.richText) {
    for (auto& r : RichText::Parse(text.text())) {
      Color c = color;
      if (r.color) {
        c = *r.color;
        // A tag's colour replaces the graphic's colour, alpha included, so the group alpha must be
        // applied again here or tagged runs would not fade with their group.
        c.a *= groupAlpha;
      }
      runs.push_back({std::move(r.text), c});
    }
  } else {
    runs.push_back({text.text(), color});
  }
  TextStyle style;
  style.font = text.font;
  float scale = std::fabs(f.pixelScale.y);
  // Font pixels follow the vertical scale without its sign: size 14 at scale 1.5 or -1.5 gives 21.
  // The floor of 1 keeps tiny scales from asking for size 0.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
  style.alignment = text.alignment;
  Quad q = CornersOf(f);
  // A negative scale swaps the corners; taking min and max keeps width and height from going
  // negative.
  float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
  float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
  Graphics::DrawText(Rect{x0, y0, x1 - x0, y1 - y0}, runs, style);
}

}  // namespace

void UiModule::RunPhase(FramePhase phase) {
  if (phase == FramePhase::PointerEvents) {
    if (EventSystem* es = EventSystem::current()) {
      if (Engine::Exists()) Engine::Current().CallHook(*es, "Process", [es] { es->Process(); });
      else es->Process();
    }
  } else if (phase == FramePhase::Render) {
    if (Graphics::active()) DrawAll();
  }
}

void UiModule::Add(Canvas* c) {
  // Removing first keeps one entry per canvas and moves a canvas added again to the end.
  Remove(c);
  canvases_.emplace_back(c);
}

void UiModule::Remove(Canvas* c) {
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.Get() == c; });
}

void UiModule::OnComponentRemoved(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) Remove(canvas);
}

void UiModule::DrawAll() {
  for (Graphic* g : UiTree::GraphicsInDrawOrder()) {
    Handle<Graphic> h(g);
    if (Engine::Exists())
      Engine::Current().CallHook(*g, "Draw", [h] {
        if (Graphic* gg = h.Get()) Draw(*gg);
      });
    else Draw(*g);
  }
}

void UiModule::Draw(Graphic& g) {
  RectTransform* rt = g.rectTransform();
  if (!rt) return;
  RectTransform::ScreenFrame f = rt->Frame();
  if (!f.valid) return;
  float groupAlpha = UiTree::GroupAlpha(g.sceneObject());
  Color color = g.color;
  color.a *= groupAlpha;
  if (auto* img = dynamic_cast<Image*>(&g)) {
    // Checked for images only: a text whose own colour is transparent can still hold tagged runs
    // with visible colours.
    if (color.a <= 0.0f) return;
    DrawImage(*img, f, color);
  } else if (auto* text = dynamic_cast<Text*>(&g)) {
    DrawText(*text, f, color, groupAlpha);
  }
}

}  // namespace engine
