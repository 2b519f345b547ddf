#pragma once
// The rendering module (engine module order 100). Keeps the enabled renderers and cameras,
// tells objects when their renderer enters or leaves the cameras' view, and in the Render
// phase, when a surface is attached, builds one draw list (each camera's world, in ascending
// depth, then the Graphics calls of the frame) and hands it to the surface.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {

class Renderer;
class Camera;

struct DrawCommand {
  enum class Kind { Clear, Triangles } kind = Kind::Triangles;
  Color clearColor;                    // Kind::Clear
  std::shared_ptr<Texture2D> texture;  // nullptr: plain colour
  int firstIndex = 0, indexCount = 0;  // into DrawList::indices
  bool clipped = false;
  Rect clip;  // screen pixels, bottom-left origin
};

// Screen-space triangles, in drawing order.
struct DrawList {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;
  std::vector<DrawCommand> commands;
  void Clear();
  void AddClear(Color c);
  // Appends `verts` and `idx` (relative to verts) as one command (merged into the previous
  // one when texture and clip agree).
  void AddTriangles(const std::shared_ptr<Texture2D>& texture, std::span<const UIVertex> verts,
                    std::span<const int> idx, bool clipped, const Rect& clip);
};

// What the rendering module draws into (the SDL backend: a window or a headless surface).
class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  virtual void PumpEvents() {}  // PollInput phase: window and pointer events
  virtual void Present(const DrawList& list) = 0;
  // Whether no player sees what is drawn (no window): the SDK stand-ins then answer their own
  // prompts. Only a window says otherwise.
  virtual bool headless() const { return true; }
};

class RenderModule final : public EngineModule {
 public:
  RenderModule();
  ~RenderModule() override;
  // The module of the running engine, or nullptr.

  // The surface must outlive the attachment; Detach(nullptr) or Detach(s) ends it.
  void Attach(RenderSurface* surface) { surface_ = surface; }
  void Detach(RenderSurface* surface) {
    if (surface_ == surface || !surface) surface_ = nullptr;
  }
  RenderSurface* surface() const { return surface_; }

  void RunPhase(FramePhase phase) override;
  void OnComponentRemoved(Component& c) override;

  // Registration (Renderer and Camera OnEnable / OnDisable).
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  std::vector<Camera*> cameras() const;      // enabled, in enabling order
  std::vector<Renderer*> renderers() const;  // enabled, in enabling order

  // Draws every camera's view of the world into `out` (tests, screenshots).
  void BuildWorld(DrawList& out);
  void UpdateVisibility();

  // The Graphics queue of this frame.
  DrawList& overlay() { return overlay_; }
  std::vector<Rect>& clipStack() { return clips_; }

 private:
  void DrawCamera(Camera& cam, DrawList& out);
  RenderSurface* surface_ = nullptr;
  std::vector<Handle<Renderer>> renderers_;
  std::vector<Handle<Camera>> cameras_;
  DrawList overlay_;
  DrawList frame_;
  std::vector<Rect> clips_;
};

}  // namespace engine
