/*
 * Fills queues with deactivated template copies over several frames, then moves objects out of and
 * back into them by tag. CreatePool picks the build, which stores its queues in poolDictionary;
 * the spawn methods all go through Take, and EnqueueObject pushes to the back, so reuse is first
 * in, first out. Until a queue has been stored in the map its tag counts as unknown, and calls for
 * it log a warning.
 */
#include "game/toolkit/save/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_ENUM(PoolEnqueueType, "PoolEnqueueType",
               {{"None", PoolEnqueueType::None},
                {"Single", PoolEnqueueType::Single},
                {"Separate", PoolEnqueueType::Separate}});

GLOSSMEND_DEFINE(Pool);

GLOSSMEND_DEFINE(ObjectPool);

namespace {

// A copy of the pool's template, or nullptr (with a warning) when the template is gone.
engine::SceneObject* Copy(const Pool& pool) {
  engine::SceneObject* t = pool.template_.Get();
  if (!t) {
    engine::Log::Warning("Pool with tag " + pool.tag + " has no template.");
    return nullptr;
  }
  return engine::SceneObject::Instantiate(*t);
}

}  // namespace

engine::Routine ObjectPool::CreatePool() {
  switch (PoolEnqueueType) {
    // The leading :: is needed because the member PoolEnqueueType hides the enum of the same name
    // inside the class.
    case ::PoolEnqueueType::Single:
      co_await CreatePool_Single();
      if (ShuffleQueues) ShuffleQueue(SingleKey);
      break;
    case ::PoolEnqueueType::Separate: co_await CreatePool_Separate(); break;
    // No map is created in this mode, so on a fresh component every lookup fails as for an unknown
    // tag.
    case ::PoolEnqueueType::None: break;
  }
}

engine::Routine ObjectPool::CreatePool_Single() {
  poolDictionary.emplace();
  // Filled locally and stored only after the last template, so nothing can be spawned under
  // SingleKey while the build is still waiting.
  Queue queue;
  for (size_t i = 0; i < pools.size(); ++i) {
    const Pool pool = pools[i];  // a copy: the list may change while this waits
    for (int n = 0; n < pool.size; ++n) {
      engine::SceneObject* copy = Copy(pool);
      if (!copy) break;
      // The upper bound is exclusive, so the suffix runs from 1000 to 5000. Two copies may draw
      // the same name; lookups go by tag, never by this name.
      copy->SetName(ColorTypeName(pool.ColorSelection) + std::to_string(engine::Random::Range(1000, 5001)));
      copy->SetActive(false);
      queue.push(copy);
    }
    // One wait per template here, one per copy in the separate build: two templates of size 3 take
    // two waits here and six there.
    co_await engine::WaitEndOfFrame();
  }
  (*poolDictionary)[SingleKey] = std::move(queue);
  LogLength();
}

engine::Routine ObjectPool::CreatePool_Separate() {
  poolDictionary.emplace();
  for (size_t i = 0; i < pools.size(); ++i) {
    const Pool pool = pools[i];
    Queue queue;
    for (int n = 0; n < pool.size; ++n) {
      engine::SceneObject* copy = Copy(pool);
      if (!copy) break;
      copy->SetActive(false);
      queue.push(copy);
      co_await engine::WaitEndOfFrame();
    }
    // When the tag is already present, try_emplace leaves its argument unmoved, which is why the
    // queue can still be drained below.
    auto [it, added] = poolDictionary->try_emplace(pool.tag, std::move(queue));
    if (!added) {
      // Two templates under one tag: both sets of copies stay reachable, in build order.
      engine::Log::Warning("Pool with tag " + pool.tag + " already exists; its copies are added to it.");
      while (!queue.empty()) {
        it->second.push(queue.front());
        queue.pop();
      }
    }
  }
  LogLength();
}

void ObjectPool::LogLength() {
  engine::Log::Info("Dictionary Length: " + std::to_string(poolDictionary ? poolDictionary->size() : 0));
}

ObjectPool::Queue* ObjectPool::Find(const std::string& tag) {
  if (!poolDictionary) return nullptr;
  auto it = poolDictionary->find(tag);
  return it == poolDictionary->end() ? nullptr : &it->second;
}

void ObjectPool::ShuffleQueue(const std::string& Key) {
  if (Queue* q = Find(Key)) QueueExtensions::Shuffle(*q);
  else engine::Log::Warning("Pool with tag " + Key + " doesn't exist.");
}

int ObjectPool::GetSinglePoolSize() { return GetPoolSize(SingleKey); }

// Counts queued handles, including those of copies destroyed since; Take discards these only when
// it reaches them, so fewer objects may be available than reported.
int ObjectPool::GetPoolSize(const std::string& poolTag) {
  if (Queue* q = Find(poolTag)) return static_cast<int>(q->size());
  engine::Log::Warning("Pool with tag '" + poolTag + "' does not exist.");
  return 0;
}

engine::SceneObject* ObjectPool::Take(const std::string& tag) {
  Queue* q = Find(tag);
  if (!q) {
    engine::Log::Warning("Pool with tag " + tag + " doesn't exist.");
    return nullptr;
  }
  while (!q->empty()) {
    engine::SceneObject* obj = q->front().Get();
    // Popped before the check, so a dead handle is discarded and the loop always ends.
    q->pop();
    if (obj && !obj->IsDestroying()) return obj;  // copies destroyed elsewhere are dropped
  }
  engine::Log::Warning("Pool with tag " + tag + " is empty.");
  return nullptr;
}

engine::SceneObject* ObjectPool::SpawnFromPool(const std::string& tag) { return Take(tag); }

engine::SceneObject* ObjectPool::SpawnFromSinglePool(bool IsActive) { return SpawnFromPool(SingleKey, IsActive); }

engine::SceneObject* ObjectPool::SpawnFromPool(const std::string& tag, bool IsActive) {
  engine::SceneObject* obj = Take(tag);
  if (obj) obj->SetActive(IsActive);
  return obj;
}

engine::SceneObject* ObjectPool::SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                               engine::Quaternion rotation) {
  engine::SceneObject* obj = Take(tag);
  if (!obj) return nullptr;
  obj->SetActive(true);
  obj->transform().SetPosition(position);
  obj->transform().SetRotation(rotation);
  return obj;
}

void ObjectPool::EnqueueObject(const std::string& tag, engine::SceneObject* objectToReturn) {
  Queue* q = Find(tag);
  if (!q) {
    engine::Log::Warning("Pool with tag " + tag + " doesn't exist.");
    return;
  }
  if (!objectToReturn || objectToReturn->IsDestroying()) return;
  objectToReturn->SetActive(false);
  q->push(objectToReturn);
}
