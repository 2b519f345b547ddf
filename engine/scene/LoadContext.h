#pragma once
// What field codecs need while a scene file, an object template, a settings asset or a copy
// (Instantiate) is read: references resolved once the whole scene exists, assets through the
// cache, and one error type whose text names the file and the JSON pointer of the bad value.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

namespace engine {

class Object;
class Asset;
struct TypeInfo;

// Given the object a reference names (a scene object, or a component when the reference names
// one), returns what the field keeps: the object itself, one of its components or its owner;
// nullptr when the object does not fit the field.
using ReferenceAdapter = std::function<Object*(Object*)>;

class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}
  virtual ~LoadContext() = default;

  const std::string& file() const { return file_; }
  // Throws SceneLoadError "<file>: <where>: <message>".
  [[noreturn]] void Fail(const std::string& where, const std::string& message) const;

  // Reads a reference ({"ref": "A/B", "component": "T"}, {"id": "x"} or null). `assign` runs
  // now or once every object of the scene exists, with the adapted object (nullptr for null).
  // `wanted` names the expected kind in error texts. The base refuses references.
  virtual void ReadReference(const nlohmann::json& j, const std::string& where, const std::string& wanted,
                             ReferenceAdapter adapt, std::function<void(Object*)> assign);
  // Reads an asset ({"asset": "path"}, "path" or null) of `type` through the cache.
  virtual std::shared_ptr<Asset> ReadAsset(std::type_index type, const nlohmann::json& j, const std::string& where);
  // Reads a shared record: a settings asset by name ("Name" or {"settings": "Name"}), the record
  // written inline as an object of fields, or null.
  virtual std::shared_ptr<void> ReadShared(const TypeInfo& record, const nlohmann::json& j, const std::string& where);

  virtual nlohmann::json WriteReference(const Object* o);
  virtual nlohmann::json WriteAsset(const std::shared_ptr<Asset>& a);
  virtual nlohmann::json WriteShared(const TypeInfo& record, const std::shared_ptr<void>& p);

 private:
  std::string file_;
};

}  // namespace engine
