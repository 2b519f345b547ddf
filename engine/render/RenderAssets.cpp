// Asset loaders of the rendering module: textures and sprites from PNG/SVG (SDL2_image),
// fonts (SDL2_ttf), meshes and materials from JSON.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/JsonFile.h"

namespace engine {

namespace {

// File name without folder or extension: "sprites/car.png" gives "car".
std::string Stem(const std::string& p) { return std::filesystem::path(p).stem().string(); }

// Decodes an image file into a texture whose row 0 is the image's bottom row.
std::shared_ptr<Texture2D> DecodeImage(const std::string& fullPath, const std::string& relPath) {
  std::error_code ec;
  // With the error code overload a failed file query does not throw a filesystem exception; it
  // counts as not found and is reported as a load error.
  if (!std::filesystem::is_regular_file(fullPath, ec)) throw SceneLoadError(relPath + ": image file not found");
  SDL_Surface* raw = IMG_Load(fullPath.c_str());
  if (!raw) throw SceneLoadError(relPath + ": cannot decode image: " + IMG_GetError());
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order. The conversion returns a
  // new surface, so the decoded one can be freed at once, before the result is checked.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) throw SceneLoadError(relPath + ": cannot convert image: " + SDL_GetError());
  auto tex = std::make_shared<Texture2D>(s->w, s->h);
  std::vector<uint8_t> bytes(static_cast<size_t>(s->w) * s->h * 4);
  // Copies row by row, for two reasons: the order is reversed (with h = 3, target row 0 comes from
  // source row 2), and a surface row may be padded, so the source steps by pitch while the target
  // steps by w * 4.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&bytes[static_cast<size_t>(y) * s->w * 4],
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(s->h - 1 - y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  tex->LoadRawTextureData(bytes);
  tex->Apply();
  tex->name = Stem(relPath);
  tex->path = relPath;
  return tex;
}

// Takes both paths: the full one opens the file, the relative one names the asset in error
// messages.
Json ReadJson(const std::string& fullPath, const std::string& relPath) {
  std::ifstream in(fullPath);
  if (!in) throw SceneLoadError(relPath + ": file not found");
  return ParseJsonText(std::string(std::istreambuf_iterator<char>(in), {}), relPath);
}

std::shared_ptr<Mesh> LoadMesh(const std::string& fullPath, const std::string& relPath) {
  Json j = ReadJson(fullPath, relPath);
  auto mesh = std::make_shared<Mesh>();
  try {
    std::vector<Vector3> v;
    // The z value is optional: [1, 2] becomes (1, 2, 0).
    for (const auto& p : j.at("vertices")) v.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.size() > 2 ? p.at(2).get<float>() : 0.0f});
    // Vertices go in first: the uv and triangle setters below check against their count and would
    // throw on a mesh that is still empty.
    mesh->SetVertices(std::move(v));
    if (j.contains("uv")) {
      std::vector<Vector2> uv;
      for (const auto& p : j.at("uv")) uv.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
      mesh->SetUVs(std::move(uv));
    }
    mesh->SetTriangles(j.at("triangles").get<std::vector<int>>());
  } catch (const SceneLoadError&) {
    // Passed on unchanged, so that the message does not get a second prefix from the handler
    // below.
    throw;
  } catch (const std::exception& e) {
    // Wrong JSON types, missing keys and the std::invalid_argument of the mesh setters all end
    // here and gain the asset's path.
    throw SceneLoadError(relPath + ": invalid mesh: " + e.what());
  }
  mesh->name = Stem(relPath);
  mesh->path = relPath;
  return mesh;
}

std::shared_ptr<Material> LoadMaterial(const std::string& fullPath, const std::string& relPath) {
  Json j = ReadJson(fullPath, relPath);
  std::string shader = j.value("shader", std::string("Unlit/Transparent"));
  // Checked ahead of the constructor, which would throw std::invalid_argument without naming the
  // file.
  if (!Material::IsKnownShader(shader)) throw SceneLoadError(relPath + ": unknown shader '" + shader + "'");
  auto m = std::make_shared<Material>(shader);
  try {
    if (j.contains("color")) {
      const auto& c = j.at("color");
      // Missing channels default to 1, so {"a": 0.5} is half-transparent white.
      m->color = {c.value("r", 1.0f), c.value("g", 1.0f), c.value("b", 1.0f), c.value("a", 1.0f)};
    }
    if (j.contains("textures"))
      for (const auto& [prop, value] : j.at("textures").items()) {
        // SetTexture would merely log an undeclared property and carry on; here it makes the load
        // fail.
        if (!m->HasProperty(prop) || prop == "_Color")
          throw SceneLoadError(relPath + ": shader '" + shader + "' has no texture property '" + prop + "'");
        // Accepts a plain path, "sprites/car.png", or an object, {"asset": "sprites/car.png"}.
        std::string texPath = value.is_object() ? value.at("asset").get<std::string>() : value.get<std::string>();
        m->SetTexture(prop, Assets::Load<Texture2D>(texPath));
      }
  } catch (const SceneLoadError&) {
    // A texture that fails to load keeps its own message, which names the image instead of the
    // material.
    throw;
  } catch (const std::exception& e) {
    throw SceneLoadError(relPath + ": invalid material: " + e.what());
  }
  m->name = Stem(relPath);
  m->path = relPath;
  return m;
}

}  // namespace

// Connects each asset type to its loader. The loaders for sprites and materials call Assets::Load
// for their textures, so they depend on the texture loader registered first here.
void RegisterRenderAssetLoaders() {
  Assets::RegisterLoader(typeid(Texture2D), [](const std::string& full, const std::string& rel) {
    return std::static_pointer_cast<Asset>(DecodeImage(full, rel));
  });
  // Decoding an image reads its file and nothing else: a scene's images decode side by side.
  // SDL_image's PNG reader starts its library on first use, once, here on the main thread.
  IMG_Init(IMG_INIT_PNG);
  // Uses the same decoder as the plain loader. The state object is declared before the call and so
  // destroyed after it, also when decoding throws; by then the SDL error text has been copied into
  // the exception.
  Assets::AllowConcurrentLoads(typeid(Texture2D), {".png", ".svg"}, [](const std::string& full, const std::string& rel) {
    struct ThreadState {  // SDL's per-thread error text, which SDL frees only for its own threads
      ~ThreadState() { SDL_TLSCleanup(); }
    } state;
    return std::static_pointer_cast<Asset>(DecodeImage(full, rel));
  });
  // The same image path can be loaded as a texture or as a sprite. The sprite covers the whole
  // image: a 64 x 32 texture gives the rectangle (0, 0, 64, 32). The full path is unused, because
  // the nested load takes the relative one.
  Assets::RegisterLoader(typeid(Sprite), [](const std::string&, const std::string& rel) {
    auto tex = Assets::Load<Texture2D>(rel);
    auto sprite = Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
    sprite->name = Stem(rel);
    sprite->path = rel;
    return std::static_pointer_cast<Asset>(sprite);
  });
  Assets::RegisterLoader(typeid(Font), [](const std::string& full, const std::string& rel) {
    return std::static_pointer_cast<Asset>(Font::Open(full, rel));
  });
  Assets::RegisterLoader(typeid(Mesh), [](const std::string& full, const std::string& rel) {
    return std::static_pointer_cast<Asset>(LoadMesh(full, rel));
  });
  Assets::RegisterLoader(typeid(Material), [](const std::string& full, const std::string& rel) {
    return std::static_pointer_cast<Asset>(LoadMaterial(full, rel));
  });
}

}  // namespace engine
