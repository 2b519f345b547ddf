/*
 * Turns the scene's cameras and renderers into one list of screen-space triangles per frame and
 * hands it to the surface. Components are held through handles and filtered for being alive and
 * enabled whenever a list of them is needed. In the Render phase visibility is updated first, with
 * its hooks, then the world is built camera by camera, and the queued overlay is appended last so
 * that it lies on top. There is no depth test in the draw commands: what is added later covers
 * what came before, so order matters throughout.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderAssetLoaders();  // RenderAssets.cpp

namespace {

// Registers the module during static initialisation; the variable exists just to run the lambda,
// hence maybe_unused.
[[maybe_unused]] const bool g_registered = [] {
  RegisterEngineModule(100, [] { return std::make_unique<RenderModule>(); });
  return true;
}();

}  // namespace

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

// A clear command also ends batching: triangles added after it start a new command, since merging
// looks at the last command alone.
void DrawList::AddClear(Color c) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Clear;
  cmd.clearColor = c;
  commands.push_back(std::move(cmd));
}

// Appends triangles, shifting their indices to where the vertices will land, and extends the last
// command when the state matches. With 4 vertices already in the list, the triple (0, 1, 2) is
// stored as (4, 5, 6).
void DrawList::AddTriangles(const std::shared_ptr<Texture2D>& texture, std::span<const UIVertex> verts,
                            std::span<const int> idx, bool clipped, const Rect& clip) {
  const int base = static_cast<int>(vertices.size());
  const int n = static_cast<int>(verts.size());
  const int first = static_cast<int>(indices.size());
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // Tested against this call's own vertex count, before the shift; a bad index would otherwise
    // reach into another draw's vertices.
    if (idx[i] < 0 || idx[i] >= n || idx[i + 1] < 0 || idx[i + 1] >= n || idx[i + 2] < 0 || idx[i + 2] >= n) continue;
    indices.push_back(base + idx[i]);
    indices.push_back(base + idx[i + 1]);
    indices.push_back(base + idx[i + 2]);
  }
  const int count = static_cast<int>(indices.size()) - first;
  // When no triple is valid the list stays untouched, as the vertices have not been added yet.
  if (count == 0) return;
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  if (!commands.empty()) {
    DrawCommand& last = commands.back();
    bool sameClip =
        last.clipped == clipped && (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                                 last.clip.width == clip.width && last.clip.height == clip.height));
    // Two quads with the same texture and clip become one command of 12 indices. Only the last
    // command is considered, because joining an earlier one would change the drawing order. The
    // clip rectangles are not compared when neither draw is clipped.
    if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && sameClip &&
        last.firstIndex + last.indexCount == first) {
      last.indexCount += count;
      return;
    }
  }
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.firstIndex = first;
  cmd.indexCount = count;
  cmd.clipped = clipped;
  cmd.clip = clip;
  commands.push_back(std::move(cmd));
}

RenderModule::RenderModule() { RegisterRenderAssetLoaders(); }

RenderModule::~RenderModule() {}

void RenderModule::Add(Renderer* r) {
  // Removing first prevents a double entry and puts the renderer at the end of the list, which
  // decides the order among equals in the stable sort of DrawCamera. If it was marked visible,
  // this also sends the invisible notice.
  Remove(r);
  renderers_.emplace_back(r);
}

void RenderModule::Remove(Renderer* r) {
  // Also sweeps out handles whose renderer no longer exists.
  std::erase_if(renderers_, [r](const Handle<Renderer>& h) { return !h || h.Get() == r; });
  if (r && r->visible_) {
    // Cleared before the hooks run, so a nested Remove of the same renderer does not notify again.
    r->visible_ = false;
    // Only the renderer went off while its object stays active: the object can no longer be
    // seen and is told so. A deactivated object gets no notices.
    SceneObject& obj = r->sceneObject();
    if (obj.activeInHierarchy() && !obj.IsDestroying() && Engine::Exists()) {
      for (auto& c : obj.components())
        if (!c->IsDestroying()) Engine::Current().CallHook(*c, "OnBecameInvisible", [&] { c->OnBecameInvisible(); });
    }
  }
}

void RenderModule::Add(Camera* c) {
  Remove(c);
  cameras_.emplace_back(c);
}

void RenderModule::Remove(Camera* c) {
  std::erase_if(cameras_, [c](const Handle<Camera>& h) { return !h || h.Get() == c; });
}

// Disabled cameras stay registered and are left out here, so the result holds for the moment of
// the call. The order is that of registration.
std::vector<Camera*> RenderModule::cameras() const {
  std::vector<Camera*> out;
  for (auto& h : cameras_)
    if (Camera* c = h.Get(); c && !c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

std::vector<Renderer*> RenderModule::renderers() const {
  std::vector<Renderer*> out;
  for (auto& h : renderers_)
    if (Renderer* r = h.Get(); r && !r->IsDestroying() && r->isActiveAndEnabled()) out.push_back(r);
  return out;
}

void RenderModule::OnComponentRemoved(Component& c) {
  if (auto* r = dynamic_cast<Renderer*>(&c)) {
    // Does not go through Remove, which would send OnBecameInvisible to the object's components; a
    // removed renderer just drops out silently. Cameras have no such notice and can use Remove.
    r->visible_ = false;
    std::erase_if(renderers_, [r](const Handle<Renderer>& h) { return !h || h.Get() == r; });
  } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
    Remove(cam);
  }
}

// Compares what the cameras see now with the stored flag and sends hooks on a change alone. One
// camera that includes the object's layer and sees its bounds is enough. Without an active camera
// nothing is seen, so renderers that were visible get the invisible notice.
void RenderModule::UpdateVisibility() {
  if (renderers_.empty()) return;
  std::vector<Camera*> cams = cameras();
  for (Renderer* r : renderers()) {
    bool seen = false;
    if (!cams.empty()) {
      Bounds b = r->bounds();
      for (Camera* cam : cams)
        if (r->sceneObject().InLayerMask(cam->cullingMask) && cam->IsVisible(b)) {
          seen = true;
          break;
        }
    }
    if (seen == r->visible_) continue;
    // Stored before the hooks, so they already find the new state.
    r->visible_ = seen;
    Handle<Renderer> keep(r);
    SceneObject& obj = r->sceneObject();
    // Copy: a hook may add components.
    std::vector<Handle<Component>> targets;
    for (auto& c : obj.components()) targets.emplace_back(c.get());
    for (auto& h : targets) {
      // Looked up again for each target, because an earlier hook may have destroyed this
      // component.
      Component* c = h.Get();
      if (!c || c->IsDestroying()) continue;
      if (seen) Engine::Current().CallHook(*c, "OnBecameVisible", [c] { c->OnBecameVisible(); });
      else Engine::Current().CallHook(*c, "OnBecameInvisible", [c] { c->OnBecameInvisible(); });
    }
  }
}

void RenderModule::RunPhase(FramePhase phase) {
  if (phase == FramePhase::PollInput) {
    if (surface_) surface_->PumpEvents();
    return;
  }
  if (phase != FramePhase::Render) return;
  // Runs without a surface too, so the visibility hooks also fire in headless runs. It comes
  // before BuildWorld so that changes made by the hooks show in the same frame.
  UpdateVisibility();
  if (surface_) {
    frame_.Clear();
    BuildWorld(frame_);
    // The Graphics calls of this frame go over the world.
    const int base = static_cast<int>(frame_.vertices.size());
    // Overlay indices count from the overlay's own first vertex and its commands from its own
    // first index, so both are shifted. After a world of 100 vertices and 150 indices, overlay
    // index 0 becomes 100 and a command starting at 0 starts at 150.
    const int firstIndex = static_cast<int>(frame_.indices.size());
    frame_.vertices.insert(frame_.vertices.end(), overlay_.vertices.begin(), overlay_.vertices.end());
    for (int i : overlay_.indices) frame_.indices.push_back(base + i);
    for (DrawCommand cmd : overlay_.commands) {
      cmd.firstIndex += firstIndex;
      frame_.commands.push_back(std::move(cmd));
    }
    surface_->Present(frame_);
  }
  // Emptied even when nothing was presented, so that draws do not pile up. Dropping the clips as
  // well keeps a push without its pop from reaching into the next frame.
  overlay_.Clear();
  clips_.clear();
}

void RenderModule::BuildWorld(DrawList& out) {
  std::vector<Camera*> cams = cameras();
  // Cameras with a higher depth draw later, over the others; equal depths keep their registration
  // order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // With no camera to clear the screen, the overlay would be drawn over whatever was there.
  if (cams.empty()) out.AddClear(Color::Black());
  for (Camera* cam : cams) DrawCamera(*cam, out);
}

void RenderModule::DrawCamera(Camera& cam, DrawList& out) {
  // Skybox is treated as a plain fill with the background colour. A camera with another flag adds
  // no clear and draws over the cameras before it.
  if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox)
    out.AddClear(cam.backgroundColor);
  struct Item {
    Renderer* r;
    float depth;
  };
  std::vector<Item> items;
  for (Renderer* r : renderers()) {
    if (!r->sceneObject().InLayerMask(cam.cullingMask)) continue;
    Bounds b = r->bounds();
    if (!cam.IsVisible(b)) continue;
    // The depth is that of the bounds' centre, one value per renderer, so large overlapping
    // objects are ordered as wholes and not per triangle.
    items.push_back({r, cam.WorldToCameraPoint(b.center).z});
  }
  // Lower sorting order first; within one order, far before near.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    // With equal sorting orders, depth 10 is drawn before depth 3 and the nearer one covers it.
    return a.depth > b.depth;
  });
  // Reused by every item of the pass, so that drawing keeps its buffers from item to item.
  std::vector<UIVertex> verts;
  std::vector<int> idx;
  std::vector<float> depth;
  auto project = [&](Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return std::pair<Vector2, float>{{s.x, s.y}, s.z};
  };
  for (const Item& it : items) {
    verts.clear();
    idx.clear();
    if (auto* sr = dynamic_cast<SpriteRenderer*>(it.r)) {
      Vector3 corners[4];
      if (!sr->WorldCorners(corners) || !sr->sprite->texture()) continue;
      Rect uv = sr->sprite->uvRect();
      // Listed bottom-left, top-left, top-right, bottom-right and paired by index with the world
      // corners.
      const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.y}};
      bool behind = false;
      for (int i = 0; i < 4; ++i) {
        auto [p, z] = project(corners[i]);
        // In perspective a point in front of the near plane has no usable projection, so one such
        // corner drops the whole sprite. Orthographic cameras skip this test.
        if (!cam.orthographic && z < cam.nearClipPlane) behind = true;
        verts.push_back({p, sr->color, uvs[i]});
      }
      if (behind) continue;
      idx = {0, 1, 2, 0, 2, 3};
      out.AddTriangles(sr->sprite->texture(), verts, idx, false, {});
    } else if (auto* mr = dynamic_cast<MeshRenderer*>(it.r)) {
      auto* filter = mr->GetComponent<MeshFilter>();
      if (!filter || !filter->mesh) continue;
      const Mesh& mesh = *filter->mesh;
      std::shared_ptr<Texture2D> tex;
      // Without a material the mesh is drawn white and without a texture.
      Color color = Color::White();
      if (mr->sharedMaterial) {
        tex = mr->sharedMaterial->mainTexture();
        color = mr->sharedMaterial->color;
      }
      const Transform& t = mr->transform();
      const auto& vs = mesh.vertices();
      const auto& uvs = mesh.uv();
      depth.resize(vs.size());
      for (size_t i = 0; i < vs.size(); ++i) {
        auto [p, z] = project(t.TransformPoint(vs[i]));
        depth[i] = z;
        // A mesh without texture coordinates gets (0, 0) at each vertex.
        verts.push_back({p, color, i < uvs.size() ? uvs[i] : Vector2{}});
      }
      const auto& tris = mesh.triangles();
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Near-plane rejection works per triangle here, so a mesh reaching past the camera loses
        // some triangles and keeps the rest. Triangles are dropped whole, not cut at the plane.
        if (!cam.orthographic && (depth[tris[i]] < cam.nearClipPlane || depth[tris[i + 1]] < cam.nearClipPlane ||
                                  depth[tris[i + 2]] < cam.nearClipPlane))
          continue;
        idx.insert(idx.end(), {tris[i], tris[i + 1], tris[i + 2]});
      }
      // If all triangles were rejected, idx is empty and no command is added.
      out.AddTriangles(tex, verts, idx, false, {});
    }
  }
}

}  // namespace engine
