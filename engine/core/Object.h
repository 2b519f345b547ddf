#pragma once
// Base of everything a handle can point at (scene objects, components, assets that can be
// destroyed), and the weak, generation-checked handle that every long-lived reference uses.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // slot in the registry; 0 is never used, so a default id is empty
  uint32_t generation = 0;  // bumped when the slot is freed, so stale ids resolve to nothing
  bool operator==(const ObjectId&) const = default;
};

class Object;

// Thrown when an empty handle is dereferenced: inside a hook this is a fault that the engine
// catches and logs, where a null pointer would take the process down.
class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
[[noreturn]] void ThrowMissingObject(const std::type_info& type);

// Process-wide table of live objects, indexed by slot. Main thread only.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* obj);
  static void Unregister(ObjectId id);
  static Object* Resolve(ObjectId id) {
    auto& s = Slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Root of the types that declare their fields in their class (engine/scene/TypeRegistry.h):
  // such a type finds its nearest declared ancestor through this name.
  using GlossmendSelf = Object;

  ObjectId Id() const { return id_; }
  const std::string& GetName() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // True from the moment Destroy is called until the object is gone: it gets no more events.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class Engine;
  friend class SceneObject;
  std::string name_;
  bool destroying_ = false;

 private:
  ObjectId id_;
};

// Weak reference. Reads as empty (nullptr, false) once the object is destroyed. Destroy takes
// effect at the end of the frame: until then the handle still resolves, the object reports
// IsDestroying() and receives no more events (DestroyImmediate empties handles at once).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& o) : id_(o.Id()) {}

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  // Dereferencing an empty handle throws MissingObjectError.
  T* operator->() const {
    T* p = Get();
    if (!p) ThrowMissingObject(typeid(T));
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace engine
