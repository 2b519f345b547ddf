/*
 * Both rectangle functions take their size from one shared scale and then centre it; the pointer
 * mapping undoes that scaling, so it needs the box computed for the same frame size.
 */
#include "engine/backend/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The largest w × h of the frame's aspect inside maxW × maxH, never above the frame's size
// when `capAtFrame`.
void FitAspect(int maxW, int maxH, int gameW, int gameH, bool capAtFrame, int& w, int& h) {
  gameW = std::max(gameW, 1);
  gameH = std::max(gameH, 1);
  double scale = std::min(static_cast<double>(maxW) / gameW, static_cast<double>(maxH) / gameH);
  if (capAtFrame) scale = std::min(scale, 1.0);
  // The 1e-9 stops floor from dropping a pixel when rounding leaves the product just under a whole
  // number.
  w = std::max(1, static_cast<int>(std::floor(gameW * scale + 1e-9)));
  h = std::max(1, static_cast<int>(std::floor(gameH * scale + 1e-9)));
}

}  // namespace

PixelRect FitWindow(const PixelRect& usable, const Borders& b, int gameW, int gameH) {
  const int roomW = std::max(1, usable.w - b.left - b.right);
  const int roomH = std::max(1, usable.h - b.top - b.bottom);
  PixelRect r;
  FitAspect(roomW, roomH, gameW, gameH, true, r.w, r.h);
  // Borders come off the room first, then shift the origin: 750 usable rows less a 30 top border
  // leave 720, so a 540 × 960 frame becomes 405 × 720.
  r.x = usable.x + b.left + (roomW - r.w) / 2;
  r.y = usable.y + b.top + (roomH - r.h) / 2;
  return r;
}

PixelRect Letterbox(int windowW, int windowH, int gameW, int gameH) {
  PixelRect r;
  FitAspect(std::max(windowW, 1), std::max(windowH, 1), gameW, gameH, false, r.w, r.h);
  r.x = (windowW - r.w) / 2;
  r.y = (windowH - r.h) / 2;
  return r;
}

Vector2 DrawableToGame(Vector2 p, const PixelRect& box, int gameW, int gameH) {
  const double x = (p.x - box.x) * static_cast<double>(gameW) / std::max(box.w, 1);
  // Flips y: with box.y 0, box.h 480 and gameH 960, p.y 120 gives 960 - 240 = 720.
  const double y = gameH - (p.y - box.y) * static_cast<double>(gameH) / std::max(box.h, 1);
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace engine
