#pragma once
// The UI engine module (order 20): in the PointerEvents phase the current event system turns
// this frame's pointer input into UI events; in the Render phase every canvas draws its
// graphics through Graphics, canvases by sortingOrder and each in hierarchy order. It keeps the
// enabled canvases (Canvas OnEnable / OnDisable), which the UI walks twice a frame.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Graphic;

class UiModule final : public EngineModule {
 public:
  void RunPhase(FramePhase phase) override;
  void OnComponentRemoved(Component& c) override;
  void Add(Canvas* c);
  void Remove(Canvas* c);
  // Enabled canvases in enabling order (entries of destroyed ones may linger until the next
  // Add or Remove: check the handle).
  const std::vector<Handle<Canvas>>& canvases() const { return canvases_; }
  // Queues the draw calls of every canvas (only worth it while Graphics::active()).
  static void DrawAll();
  static void Draw(Graphic& g);

 private:
  std::vector<Handle<Canvas>> canvases_;
};

}  // namespace engine
