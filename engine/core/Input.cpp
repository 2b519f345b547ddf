#include "engine/core/Input.h"

namespace engine {

namespace {
struct RawPointer {
  bool held = false;         // raw button state
  bool pressed = false;      // a press not yet seen by Poll
  bool released = false;     // a release not yet seen by Poll
  bool releaseLater = false; // press and release in one frame: the up goes to the next frame
  Vector2 position;
  bool cursorVisible = true;
  PointerState frame;
};

RawPointer& Raw() {
  static RawPointer r;
  return r;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && Raw().frame.down; }
bool Input::GetMouseButton(int button) { return button == 0 && Raw().frame.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Raw().frame.up; }
Vector3 Input::mousePosition() { return Vector3(Raw().frame.position); }
int Input::touchCount() { return Raw().frame.held ? 1 : 0; }
const PointerState& Input::Pointer() { return Raw().frame; }

void Input::FeedPointerDown(Vector2 screenPos) {
  RawPointer& r = Raw();
  r.position = screenPos;
  if (r.held) return;  // a second press without release: the pointer is down already
  r.held = true;
  r.pressed = true;
}

void Input::FeedPointerMove(Vector2 screenPos) { Raw().position = screenPos; }

void Input::FeedPointerUp(Vector2 screenPos) {
  RawPointer& r = Raw();
  r.position = screenPos;
  if (!r.held) return;
  r.held = false;
  r.released = true;
}

bool Input::cursorVisible() { return Raw().cursorVisible; }
void Input::SetCursorVisible(bool visible) { Raw().cursorVisible = visible; }

void Input::Poll() {
  RawPointer& r = Raw();
  PointerState& f = r.frame;
  f.down = false;
  f.up = false;
  f.position = r.position;
  if (r.releaseLater) {
    // The up frame of a press that was released within its own frame. A new press waits one
    // more frame so that each down and up gets a frame of its own.
    r.releaseLater = false;
    f.up = true;
    f.held = false;
    return;
  }
  if (r.pressed) {
    r.pressed = false;
    f.down = true;
    f.held = true;
    if (r.released) {
      r.released = false;
      r.releaseLater = true;
    }
    return;
  }
  if (r.released) {
    r.released = false;
    f.up = true;
    f.held = false;
    return;
  }
  f.held = r.held;
}

void Input::Reset() { Raw() = RawPointer{}; }

}  // namespace engine
