#pragma once
// Inactive copies of object templates, made ahead of use and handed out and taken back by tag:
// one shared queue for all templates (Single) or one queue per template (Separate), built over
// several frames by the routine CreatePool.
//
// The copies are scene objects of the active scene; the pool refers to them by handle. A copy
// handed out belongs to the caller until it is given back with EnqueueObject.
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/colors/ColorType.h"

enum class PoolEnqueueType { None = 0, Single = 1, Separate = 2 };

// One template and how many copies of it to make.
struct Pool {
  std::string tag = "Untagged";
  ColorType ColorSelection = ColorType::None;
  engine::Handle<engine::SceneObject> template_;  // "template" in scene files
  int size = 1;
  GLOSSMEND_DECLARE_RECORD(Pool) { GLOSSMEND_MEMBERS(tag, ColorSelection, template_, size); }
};

class QueueExtensions {
 public:
  // Fisher-Yates from the back, with the engine's random integers.
  template <class T>
  static void Shuffle(std::queue<T>& queue) {
    std::vector<T> list;
    list.reserve(queue.size());
    while (!queue.empty()) {
      list.push_back(std::move(queue.front()));
      queue.pop();
    }
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = engine::Random::Range(0, n);
      --n;
      std::swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(k)]);
    }
    for (auto& item : list) queue.push(std::move(item));
  }
};

class ObjectPool : public engine::Component {
  GLOSSMEND_DECLARE(ObjectPool) { GLOSSMEND_MEMBERS(PoolEnqueueType, SingleKey, ShuffleQueues, pools); }

 public:
  using Queue = std::queue<engine::Handle<engine::SceneObject>>;

  std::vector<Pool> pools;
  // None until a build has begun.
  std::optional<std::map<std::string, Queue>> poolDictionary;

  const std::string& singleKey() const { return SingleKey; }

  // Builds the queues; start it on this component: StartRoutine(pool->CreatePool()).
  engine::Routine CreatePool();
  void ShuffleQueue(const std::string& Key);
  int GetSinglePoolSize();
  int GetPoolSize(const std::string& poolTag);
  // The next copy of `tag`, left inactive; nullptr (with a warning) for an unknown tag or an
  // empty queue. The pointer is for this call only.
  engine::SceneObject* SpawnFromPool(const std::string& tag);
  engine::SceneObject* SpawnFromSinglePool(bool IsActive);
  engine::SceneObject* SpawnFromPool(const std::string& tag, bool IsActive);
  // Activates the copy, then sets its world position, then its rotation.
  engine::SceneObject* SpawnFromPool(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation);
  void EnqueueObject(const std::string& tag, engine::SceneObject* objectToReturn);

 private:
  engine::Routine CreatePool_Single();
  engine::Routine CreatePool_Separate();
  // The queue of `tag`, or nullptr when the map lacks it.
  Queue* Find(const std::string& tag);
  // Takes the next live copy off `tag`'s queue (warnings as SpawnFromPool).
  engine::SceneObject* Take(const std::string& tag);
  void LogLength();

  ::PoolEnqueueType PoolEnqueueType = ::PoolEnqueueType::None;
  std::string SingleKey = "Key";
  bool ShuffleQueues = false;
};
