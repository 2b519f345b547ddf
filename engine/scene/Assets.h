#pragma once
// Assets by path relative to the content folder, decoded once and cached. Asset types (textures,
// sprites, audio clips, fonts, animation clips) register a loader; settings assets are declared
// records read from content/settings/<Name>.json.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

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
  // Throws SceneLoadError naming the file when it is missing, lies outside the content folder,
  // has no loader for `type`, or cannot be decoded.
  static std::shared_ptr<Asset> LoadAny(std::type_index type, const std::string& relPath);
  static std::shared_ptr<void> LoadSettingsAny(const TypeInfo& type, const std::string& name);
  // As LoadSettingsAny, but throws SceneLoadError naming the file and the place instead.
  static std::shared_ptr<void> LoadSettingsChecked(const TypeInfo& type, const std::string& name);
  static std::string FullPath(const std::string& relPath);  // under the content folder
  // As FullPath, but throws SceneLoadError for a path that is absolute or climbs out of the
  // content folder.
  static std::string CheckedFullPath(const std::string& relPath);
  static void ClearCache();  // also forgets loaded settings assets
  static void ClearLoaders();  // tests
};

}  // namespace engine
