#pragma once
// Base of loadable assets (textures, sprites, audio clips, fonts, animation clips). Shared by
// every field and cache that holds it; lives as long as its last holder.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;  // file name without extension, or the name given at creation
  std::string path;  // content-relative path, empty for assets made at run time

  // What the asset's decoded data takes, in bytes (what the asset cache's budget counts); the
  // assets it holds count for themselves.
  virtual size_t MemoryBytes() const { return 0; }
  // The other assets this one holds (a sprite its texture, a material its textures).
  virtual void ForEachHeldAsset(const std::function<void(const Asset&)>& /*visit*/) const {}
};

}  // namespace engine
