#include "engine/core/Input.h"

#include <deque>

#include "engine/core/RunState.h"

namespace engine {

namespace {
struct Transition {
  bool down;
  Vector2 position;
};

struct RawPointer {
  bool held = false;  // raw button state after every transition fed so far
  // Presses and releases not yet seen by Poll. Each frame takes at most one, so a press and
  // release within one frame still give a down frame and then an up frame, and quick taps
  // play out over the next frames instead of getting lost.
  std::deque<Transition> pending;
  Vector2 position;
  bool cursorVisible = true;
  PointerState frame;
};

RawPointer& Raw() { return RunState<RawPointer>(); }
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
  r.pending.push_back({true, screenPos});
}

void Input::FeedPointerMove(Vector2 screenPos) { Raw().position = screenPos; }

void Input::FeedPointerUp(Vector2 screenPos) {
  RawPointer& r = Raw();
  r.position = screenPos;
  if (!r.held) return;
  r.held = false;
  r.pending.push_back({false, screenPos});
}

bool Input::cursorVisible() { return Raw().cursorVisible; }
void Input::SetCursorVisible(bool visible) { Raw().cursorVisible = visible; }

void Input::Poll() {
  RawPointer& r = Raw();
  PointerState& f = r.frame;
  f.down = false;
  f.up = false;
  if (r.pending.empty()) {
    f.position = r.position;
    return;
  }
  Transition t = r.pending.front();
  r.pending.pop_front();
  f.down = t.down;
  f.up = !t.down;
  f.held = t.down;
  // The frame of a press or release shows where it happened, even when the pointer moved on
  // before the frame came: a quick drag is tested where the button went down. The motion shows
  // in the next frame.
  f.position = t.position;
}

}  // namespace engine
