#pragma once
// Meshes and the components that show them, and materials.
//
// Mesh: vertices (object space), one texture coordinate per vertex, and triangles as index
// triples. Shared (std::shared_ptr); a mesh asset is a JSON file
//   {"vertices": [[x,y,z], ...], "uv": [[u,v], ...], "triangles": [0,1,2, ...]}
// (content/meshes/Quad.json is the unit quad of CreateQuad).
//
// Material: a shader name and the shader's named properties. Material assets are JSON files
//   {"shader": "Unlit/Transparent", "color": {"r":1,"g":1,"b":1,"a":1},
//    "textures": {"_MainTex": "sprites/car.png"}}
// Shaders known here, with their properties:
//   "Unlit/Transparent", "Unlit/Texture", "Sprites/Default": _MainTex (texture), _Color (colour)
//   "Unlit/Color": _Color (colour)
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Declaration.h"

namespace engine {

class Mesh : public Asset {
 public:
  // A width × height quad in the XY plane, centred on the origin, facing -Z (towards a camera
  // at negative z), UVs (0,0) bottom-left to (1,1) top-right. Vertex order: bottom-left,
  // bottom-right, top-left, top-right; triangles (0, 2, 1), (2, 3, 1).
  static std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setting vertices keeps the uv list only when it has the same length. SetTriangles throws
  // std::invalid_argument when the count is not a multiple of 3 or an index is out of range
  // (mesh unchanged). Each setter recomputes the bounds and bumps the version.
  void SetVertices(std::vector<Vector3> vertices);
  void SetUVs(std::vector<Vector2> uv);  // must match the vertex count (else invalid_argument)
  void SetTriangles(std::vector<int> triangles);
  void Clear();

  Bounds bounds() const { return bounds_; }  // object space
  void RecalculateBounds();
  // Changes with every edit, and no two meshes ever share a value: colliders cache their world
  // triangles against it.
  uint64_t version() const { return version_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint64_t version_ = NextVersion();
  static uint64_t NextVersion();
};

class Material : public Asset {
 public:
  // Unknown shader names throw std::invalid_argument.
  explicit Material(std::string shader = "Unlit/Transparent");
  Material(const Material& other) = default;

  const std::string& shader() const { return shader_; }
  // Whether the shader declares a property of that name (texture or colour).
  bool HasProperty(const std::string& name) const;

  // Texture properties. GetTexture of an unset or undeclared property returns nullptr;
  // SetTexture on an undeclared one logs an error and changes nothing.
  std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

  // "_Color", white by default; multiplies the texture.
  Color color = Color::White();

  static bool IsKnownShader(const std::string& shader);

  void ForEachHeldAsset(const std::function<void(const Asset&)>& visit) const override {
    for (const auto& [name, t] : textures_)
      if (t) visit(*t);
  }

 private:
  std::string shader_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

class MeshFilter : public Component {
  GLOSSMEND_DECLARE(MeshFilter) { GLOSSMEND_MEMBERS(mesh); }

 public:
  std::shared_ptr<Mesh> mesh;  // shared; the same as sharedMesh
  std::shared_ptr<Mesh>& sharedMesh() { return mesh; }
};

// Draws the MeshFilter's mesh on the same object with its material's main texture and colour.
class MeshRenderer : public Renderer {
  GLOSSMEND_DECLARE(MeshRenderer) {}

 public:
  // World bounds of the mesh through the transform; an empty box at the object's position
  // without a mesh.
  Bounds bounds() const override;
};

}  // namespace engine
