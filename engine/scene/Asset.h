#pragma once
// Base of loadable assets (textures, sprites, audio clips, fonts, animation clips). Shared by
// every field and cache that holds it; lives as long as its last holder.
#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;  // file name without extension, or the name given at creation
  std::string path;  // content-relative path, empty for assets made at run time
};

}  // namespace engine
