#pragma once
// The primary pointer: mouse button 0 or the first touch. The backend (or a test) feeds raw
// state; the poll phase of each frame turns it into this frame's down/held/up. The state is the
// running engine's: each run starts with the pointer up and the cursor visible.
#include "engine/core/Math.h"

namespace engine {

struct PointerState {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  Vector2 position;   // screen pixels, origin bottom-left
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);  // only button 0 exists
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();  // 1 while the pointer is held, else 0
  static const PointerState& Pointer();

  // Raw feed (backend and tests). A press and release within one frame still give one down
  // frame and one up frame; each of those frames shows the position of its own press or
  // release, and motion fed after it shows in the frame after.
  static void FeedPointerDown(Vector2 screenPos);
  static void FeedPointerMove(Vector2 screenPos);
  static void FeedPointerUp(Vector2 screenPos);

  static bool cursorVisible();
  static void SetCursorVisible(bool visible);

  // Frame phase: apply the raw feed to this frame's state.
  static void Poll();
};

}  // namespace engine
