#pragma once
// Assets by path relative to the content folder, decoded once and cached. Asset types (textures,
// sprites, audio clips, fonts, animation clips) register a loader; settings assets are declared
// records read from content/settings/<Name>.json.
//
// The cache outlives scene changes, so that the next scene finds what the last one decoded.
// It is bounded: assets that nothing but the cache holds (idle ones) are kept up to a budget of
// decoded bytes (Asset::MemoryBytes), and beyond it the least recently loaded idle ones are
// freed; an asset in use is never dropped.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Assets {
 public:
  // The one registration of an asset type made by `load(fullPath, relPath)` (see
  // GLOSSMEND_ASSET_LOADER below).
  template <class T>
  static void RegisterLoaderOf(std::shared_ptr<T> (*load)(const std::string& fullPath, const std::string& relPath)) {
    RegisterLoader(std::type_index(typeid(T)), [load](const std::string& full, const std::string& rel) -> std::shared_ptr<Asset> {
      return load(full, rel);
    });
  }
  // A JSON asset read through its declaration, as scene components are: T is an Asset declared
  // with GLOSSMEND_DECLARE_RECORD, whose `void Loaded(const Json& doc, LoadContext& ctx)` then
  // checks and completes it (failing through ctx.Fail). Every fault is a SceneLoadError naming
  // `relPath` and the place.
  template <class T>
  static std::shared_ptr<T> ReadDeclared(const Json& doc, const std::string& relPath) {
    auto asset = std::make_shared<T>();
    asset->path = relPath;
    asset->name = StemOf(relPath);
    LoadContext ctx(relPath);
    detail::ReadRecordFields(TypeOf<T>(), asset.get(), doc, ctx, "");
    asset->Loaded(doc, ctx);
    return asset;
  }
  template <class T>
  static std::shared_ptr<T> ReadDeclaredFile(const std::string& fullPath, const std::string& relPath) {
    return ReadDeclared<T>(ReadJsonFile(fullPath, relPath), relPath);
  }
  // The parsed JSON of an asset file; throws SceneLoadError naming `relPath`.
  static Json ReadJsonFile(const std::string& fullPath, const std::string& relPath);
  static std::string StemOf(const std::string& relPath);

  using Loader = std::function<std::shared_ptr<Asset>(const std::string& fullPath, const std::string& relPath)>;
  // Loader for an asset type; throws SceneLoadError naming the file when it cannot decode it.
  static void RegisterLoader(std::type_index type, Loader loader);

  // A decoder of `type` for files with these extensions (".png") that may run on other threads
  // (it reads only its own file and touches no shared state), so that Preload may decode them
  // side by side. It returns nullptr for a file it leaves to the type's own loader. It only ever
  // runs on a thread that Assets made and that ends soon after, never on the caller's.
  static void AllowConcurrentLoads(std::type_index type, std::vector<std::string> extensions, Loader decoder);
  // Decodes, on several threads at once, the assets that the strings of `doc` name (a scene
  // file's asset paths) and that are not cached yet, for every type allowed above; they are
  // then cached as Load would cache them. A file that fails is left alone: its load reports
  // it. The scene module calls this before it builds a scene.
  static void Preload(const Json& doc);
  // As Preload, but on one background thread, while the game goes on: for what the next scene
  // will want. Loads that need one of these assets before it is done wait for it (or decode it
  // themselves when it has not started); the others take what is done as they come.
  static void PreloadInBackground(const Json& doc);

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
  // Bytes of idle assets the cache keeps (default kDefaultIdleBudget: every sprite and sound of
  // the game's content, decoded, fits).
  static constexpr size_t kDefaultIdleBudget = size_t{96} << 20;
  static void SetIdleBudget(size_t bytes);  // trims at once
  // Frees idle assets beyond the budget (done after each load and each scene change).
  static void Trim();
  static size_t idleBudget();
  static bool IsCached(std::type_index type, const std::string& relPath);
  static void ClearLoaders();  // tests
};

}  // namespace engine

// In an asset type's .cpp: registers T::LoadFile(fullPath, relPath) as the loader of T, now and
// whenever a module calls T::RegisterLoader() again (after Assets::ClearLoaders in tests).
#define GLOSSMEND_ASSET_LOADER(T)                                                             \
  void T::RegisterLoader() { ::engine::Assets::RegisterLoaderOf<T>(&T::LoadFile); }            \
  [[maybe_unused]] static const bool GLOSSMEND_CONCAT(glossmendLoader_, __LINE__) = (T::RegisterLoader(), true)
