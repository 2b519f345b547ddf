/*
 * Keeps mesh geometry consistent while it is edited, limits materials to a fixed table of shaders,
 * and derives a mesh renderer's world box. Vertices have to be set first, because texture
 * coordinates and triangles are checked against the current vertex count. Every successful edit
 * takes a fresh number from one counter shared by all meshes, which lets caches detect a change by
 * comparing versions. The world box is computed on request from the mesh's stored object-space
 * box.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(MeshFilter);
GLOSSMEND_DEFINE(MeshRenderer);

uint64_t Mesh::NextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  float hw = width * 0.5f, hh = height * 0.5f;
  m->SetVertices({{-hw, -hh, 0}, {hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}});
  m->SetUVs({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  // Both triangles share the edge between vertices 1 and 2. For the first, (v2 - v0) x (v1 - v0) =
  // (0, h, 0) x (w, 0, 0) = (0, 0, -wh), so the quad faces negative z; swapping two indices would
  // turn it round.
  m->SetTriangles({0, 2, 1, 2, 3, 1});
  m->name = "Quad";
  return m;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // Compared before the move below, which empties the parameter.
  if (uv_.size() != vertices.size()) uv_.clear();
  vertices_ = std::move(vertices);
  // Triangles that point past the new vertex list would read out of range: drop them.
  for (int i : triangles_)
    if (i >= static_cast<int>(vertices_.size())) {
      // One bad index drops the whole list: going from a quad's 4 vertices to 3 loses both
      // triangles because of index 3. Negative indices need no test, as SetTriangles refuses them.
      triangles_.clear();
      break;
    }
  RecalculateBounds();
  version_ = NextVersion();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  // An empty list is refused as well unless the mesh has no vertices.
  if (uv.size() != vertices_.size())
    throw std::invalid_argument("Mesh::SetUVs: " + std::to_string(uv.size()) + " texture coordinates for " +
                                std::to_string(vertices_.size()) + " vertices");
  uv_ = std::move(uv);
  version_ = NextVersion();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("Mesh::SetTriangles: index count " + std::to_string(triangles.size()) +
                                " is not a multiple of 3");
  for (int i : triangles)
    if (i < 0 || i >= static_cast<int>(vertices_.size()))
      throw std::invalid_argument("Mesh::SetTriangles: index " + std::to_string(i) + " out of range");
  triangles_ = std::move(triangles);
  version_ = NextVersion();
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = {};
  version_ = NextVersion();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, not zero, so that the origin does not stretch the box. Vertices
  // that no triangle uses count too.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
    mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
  }
  bounds_ = Bounds::FromMinMax(mn, mx);
}

namespace {
struct ShaderDecl {
  const char* name;
  bool hasMainTex;
};
constexpr ShaderDecl kShaders[] = {
    {"Unlit/Transparent", true}, {"Unlit/Texture", true}, {"Sprites/Default", true}, {"Unlit/Color", false}};

const ShaderDecl* FindShader(const std::string& name) {
  for (const auto& s : kShaders)
    if (name == s.name) return &s;
  return nullptr;
}
}  // namespace

bool Material::IsKnownShader(const std::string& shader) { return FindShader(shader) != nullptr; }

Material::Material(std::string shader) : shader_(std::move(shader)) {
  // Tests the member, since the parameter has already been moved from.
  if (!FindShader(shader_)) throw std::invalid_argument("Material: unknown shader '" + shader_ + "'");
}

bool Material::HasProperty(const std::string& name) const {
  if (name == "_Color") return true;
  // The lookup cannot return nullptr here: the constructor refuses unknown names and the name is
  // never changed afterwards.
  return name == "_MainTex" && FindShader(shader_)->hasMainTex;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
  // _Color passes HasProperty but is a colour, so it is excluded by name.
  if (name == "_Color" || !HasProperty(name)) {
    Log::Error("Material doesn't have a texture property '" + name + "'");
    return;
  }
  textures_[name] = std::move(texture);
}

// World-space box around the eight corners of a local box.
static Bounds TransformBounds(const Transform& t, const Bounds& local) {
  Vector3 mn = local.min(), mx = local.max();
  Bounds out(t.TransformPoint(mn), {});
  // The bits of i choose the corner: i = 5 (binary 101) takes max x, min y, max z. Corner 0
  // already seeded the box. All eight are needed because a rotation can make any of them the
  // extreme one.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(t.TransformPoint({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z}));
  return out;
}

Bounds MeshRenderer::bounds() const {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return Bounds(transform().position(), {});
  return TransformBounds(transform(), filter->mesh->bounds());
}

}  // namespace engine
