#pragma once
// Where the game's fixed portrait frame goes on a desktop: the window that fits the usable area
// of a display, the letterboxed rectangle the frame fills inside a window of any size, and the
// pointer mapped back through the same scaling. Pure arithmetic, in pixels.
#include "engine/core/Math.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Window decorations around the client area (SDL_GetWindowBordersSize).
struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The client area of a window that shows a gameW × gameH frame as large as it fits inside
// `usable` (decorations included), at most at the frame's own size, with the frame's aspect,
// centred in `usable`. Never smaller than 1 × 1.
PixelRect FitWindow(const PixelRect& usable, const Borders& borders, int gameW, int gameH);

// The largest rectangle of the frame's aspect centred in a windowW × windowH drawable; the bars
// beside or above it stay black.
PixelRect Letterbox(int windowW, int windowH, int gameW, int gameH);

// A point in drawable pixels (top-left origin) as game screen pixels (bottom-left origin, as
// Input takes them). Points on the bars map outside the frame.
Vector2 DrawableToGame(Vector2 drawable, const PixelRect& letterbox, int gameW, int gameH);

}  // namespace engine
