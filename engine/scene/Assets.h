#pragma once
// Assets by path relative to the content folder, decoded once and cached. Asset types (textures,
// sprites, audio clips, fonts, animation clips) register a loader; settings assets are declared
// records read from content/settings/<Name>.json.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/TypeRegistry.h"

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;  // file name without extension, or the name given at creation
  std::string path;  // content-relative path, empty for assets made at run time
};

class Assets {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::string& fullPath, const std::string& relPath)>;
  // Loader for an asset type; throws SceneLoadError naming the file when it cannot decode it.
  static void RegisterLoader(std::type_index type, Loader loader);

  template <class T>
  static std::shared_ptr<T> Load(const std::string& relPath) {
    return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), relPath));
  }
  // Settings asset by name: content/settings/<name>.json read as the declared record T.
  // Returns nullptr (with an error line) when missing or invalid.
  template <class T>
  static std::shared_ptr<T> LoadSettings(const std::string& name) {
    return std::static_pointer_cast<T>(LoadSettingsAny(TypeOf<T>(), name));
  }
  static std::shared_ptr<Asset> LoadAny(std::type_index type, const std::string& relPath);
  static std::shared_ptr<void> LoadSettingsAny(const TypeInfo& type, const std::string& name);
  static std::string FullPath(const std::string& relPath);  // under the content folder
  static void ClearCache();
};

}  // namespace engine
