#pragma once
// The UI engine module (order 20): in the PointerEvents phase the current event system turns
// this frame's pointer input into UI events; in the Render phase every canvas draws its
// graphics through Graphics, canvases by sortingOrder and each in hierarchy order.
#include "engine/core/Engine.h"

namespace engine {

class Graphic;

class UiModule final : public EngineModule {
 public:
  void RunPhase(FramePhase phase) override;
  // Queues the draw calls of every canvas (only worth it while Graphics::active()).
  static void DrawAll();
  static void Draw(Graphic& g);
};

}  // namespace engine
