#include "engine/core/Object.h"

#include "engine/core/TypeNames.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  // Slot 0 stays empty so that a default ObjectId never resolves.
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Register(Object* obj) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = obj;
  return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // A slot whose generation would wrap is retired rather than reused, so that no stale id can
  // ever match again.
  if (++slot.generation != 0) FreeList().push_back(id.index);
}

size_t ObjectRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

void ThrowMissingObject(const std::type_info& type) {
  throw MissingObjectError(std::string("the ") + TypeNames::Of(type) +
                           " this refers to does not exist (destroyed or never set)");
}

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

}  // namespace engine
