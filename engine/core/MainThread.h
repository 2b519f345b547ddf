#pragma once
// Queue through which SDK stand-ins deliver callbacks: Post is safe from any thread; the engine
// drains the queue once per frame at its phase, on the main thread. Callbacks posted while
// draining run on the next frame. Each engine has a queue of its own: what is still queued when
// it ends goes with it, and the next run starts empty.
#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> callback);
  static void Drain();
  static size_t Pending();
};

}  // namespace engine
