/*
 * Runs the object pool's CreatePool routine on a test engine, steps frames, and then checks queue
 * sizes, copy names, active flags and logged lines. MakePool sets a pool up from the rows that
 * Entry and Template make, and Drain empties a queue so that its copies can be looked at in order.
 * The steps matter: the dictionary appears only when a building routine starts, and the queues
 * fill over later frames. The last test needs no engine and shuffles plain integer queues.
 */
#include "game/toolkit/save/ObjectPool.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestEngine.h"

using engine::SceneObject;

namespace {

class ObjectPoolTest : public engine::test::EngineTest {
 protected:
  // An inactive template object named `name`.
  SceneObject* Template(const std::string& name) { return CreateObject(name, nullptr, false); }
  Pool Entry(const std::string& tag, ColorType color, SceneObject* t, int size) {
    Pool p;
    p.tag = tag;
    p.ColorSelection = color;
    p.template_ = t;
    p.size = size;
    return p;
  }
  // A pool set up as a scene would: its settings through the declared fields.
  ObjectPool* MakePool(const char* mode, std::vector<Pool> pools, bool shuffle = false) {
    // The three settings pass through the declared field readers, so a renamed field or an enum
    // text that no longer parses shows up here. The pool rows are assigned directly, as they point
    // at live template objects.
    auto* pool = Create<ObjectPool>("Pools");
    engine::LoadContext ctx("test scene");
    engine::Json fields = {{"PoolEnqueueType", mode}, {"ShuffleQueues", shuffle}, {"SingleKey", "Cars"}};
    const engine::TypeInfo& type = engine::TypeOf<ObjectPool>();
    for (auto& [name, value] : fields.items()) {
      const engine::FieldInfo* f = type.FindField(name);
      EXPECT_NE(f, nullptr) << name;
      // EXPECT_NE records a failure but goes on, so this guard is what keeps a missing field from
      // being dereferenced.
      if (f) f->read(pool, value, ctx, "/" + name);
    }
    pool->pools = std::move(pools);
    return pool;
  }
  static std::vector<SceneObject*> Drain(ObjectPool& pool, const std::string& tag) {
    std::vector<SceneObject*> out;
    // The size is read once because every spawn shortens the queue. With five copies, testing i
    // against the live size would stop after three.
    int n = pool.GetPoolSize(tag);
    for (int i = 0; i < n; ++i) out.push_back(pool.SpawnFromPool(tag));
    return out;
  }
  // Counts exact matches, so a line logged twice fails a test that expects one.
  int Lines(const std::string& text) {
    int n = 0;
    for (auto& m : log().Messages())
      if (m == text) ++n;
    return n;
  }
};

// Single mode puts 3 + 2 = 5 copies into one queue under the key "Cars". Each template takes a
// frame, so the closing length line comes with the second Step and not the first.
TEST_F(ObjectPoolTest, SingleModeMakesNamedCopiesOfEveryTemplateOneFramePerTemplate) {
  SceneObject* red = Template("RedCar");
  SceneObject* blue = Template("BlueCar");
  auto* pool = MakePool("Single", {Entry("a", ColorType::Red, red, 3), Entry("b", ColorType::Blue, blue, 2)});
  EXPECT_EQ(pool->singleKey(), "Cars");
  EXPECT_FALSE(pool->poolDictionary.has_value());

  pool->StartRoutine(pool->CreatePool());
  EXPECT_TRUE(pool->poolDictionary.has_value());
  EXPECT_TRUE(pool->poolDictionary->empty());  // the shared queue is added at the very end
  Step();
  EXPECT_EQ(Lines("Dictionary Length: 1"), 0);
  Step();
  EXPECT_EQ(Lines("Dictionary Length: 1"), 1);
  ASSERT_EQ(pool->GetSinglePoolSize(), 5);

  std::vector<SceneObject*> copies = Drain(*pool, "Cars");
  // Copies are named after the entry's color and a number, not after the template: "RedCar" gives
  // names such as "Red1234". Indexes 0 to 2 must be red, 3 and 4 blue.
  const std::regex redName("Red(\\d{4})"), blueName("Blue(\\d{4})");
  for (size_t i = 0; i < copies.size(); ++i) {
    ASSERT_NE(copies[i], nullptr);
    EXPECT_FALSE(copies[i]->activeSelf());
    std::smatch m;
    const std::string name = copies[i]->GetName();
    ASSERT_TRUE(std::regex_match(name, m, i < 3 ? redName : blueName)) << name;  // template order
    int number = std::stoi(m[1]);
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 5000);
  }
}

// Each copy takes a frame here, so 3 + 2 copies need five Steps before the length line. The cones
// queue can already be used after frame 3, while the routine is still making tyres.
TEST_F(ObjectPoolTest, SeparateModeMakesOneQueuePerTagOneFramePerCopy) {
  SceneObject* a = Template("Cone");
  SceneObject* b = Template("Tyre");
  auto* pool = MakePool("Separate", {Entry("cones", ColorType::Red, a, 3), Entry("tyres", ColorType::None, b, 2)});
  pool->StartRoutine(pool->CreatePool());
  for (int frame = 1; frame <= 4; ++frame) {
    Step();
    EXPECT_EQ(Lines("Dictionary Length: 2"), 0) << frame;
    if (frame == 3) {
      EXPECT_EQ(pool->GetPoolSize("cones"), 3);  // added with its last copy
    }
  }
  Step();
  EXPECT_EQ(Lines("Dictionary Length: 2"), 1);
  EXPECT_EQ(pool->GetPoolSize("tyres"), 2);
  // Separate mode leaves the engine's clone name alone, even though this entry has a color.
  for (SceneObject* c : Drain(*pool, "cones")) EXPECT_EQ(c->GetName(), "Cone(Clone)");
}

TEST_F(ObjectPoolTest, NoneBuildsNothingAndAnEmptyTemplateAddsAnEmptyQueueAtOnce) {
  auto* none = MakePool("None", {Entry("x", ColorType::Red, Template("T"), 2)});
  none->StartRoutine(none->CreatePool());
  Step(3);
  EXPECT_FALSE(none->poolDictionary.has_value());

  auto* empty = MakePool("Separate", {Entry("zero", ColorType::None, Template("Z"), 0)});
  // With no copies to make there is no frame to wait for, so the routine finishes inside
  // StartRoutine and no Step is needed.
  empty->StartRoutine(empty->CreatePool());
  EXPECT_TRUE(log().Contains("Dictionary Length: 1"));
  EXPECT_EQ(empty->GetPoolSize("zero"), 0);
}

// Goes through the three ways to spawn: the plain call leaves the copy inactive, while the flag
// and the placing call both activate it. The queue shrinks 3, 2, 1, 0.
TEST_F(ObjectPoolTest, SpawnsAndReturnsMoveCopiesInAndOutOfTheirQueue) {
  auto* pool = MakePool("Separate", {Entry("t", ColorType::None, Template("T"), 3)});
  pool->StartRoutine(pool->CreatePool());
  Step(3);
  ASSERT_EQ(pool->GetPoolSize("t"), 3);

  SceneObject* first = pool->SpawnFromPool("t");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool->GetPoolSize("t"), 2);

  SceneObject* second = pool->SpawnFromPool("t", true);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->activeSelf());

  const engine::Vector3 where(1, 2, 3);
  const engine::Quaternion turn = engine::Quaternion::Euler(engine::Vector3(0, 0, 90));
  SceneObject* third = pool->SpawnFromPool("t", where, turn);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->activeSelf());
  EXPECT_EQ(third->transform().position(), where);
  EXPECT_EQ(pool->GetPoolSize("t"), 0);

  // Goes back in the reverse of the order taken, so that the two spawns below can tell a queue
  // from a stack. An active copy is switched off on return.
  pool->EnqueueObject("t", second);
  pool->EnqueueObject("t", first);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(pool->GetPoolSize("t"), 2);
  EXPECT_EQ(pool->SpawnFromPool("t"), second);  // first in, first out
  EXPECT_EQ(pool->SpawnFromPool("t"), first);
}

TEST_F(ObjectPoolTest, UnknownTagsAndEmptyQueuesWarnAndGiveNothing) {
  auto* pool = MakePool("Single", {Entry("a", ColorType::Green, Template("T"), 1)});
  // Before the build there is no map at all.
  EXPECT_EQ(pool->GetPoolSize("Cars"), 0);
  // These calls must cope with a dictionary that does not exist yet.
  EXPECT_EQ(pool->SpawnFromSinglePool(true), nullptr);
  pool->ShuffleQueue("Cars");
  pool->StartRoutine(pool->CreatePool());
  Step();

  log().Clear();
  EXPECT_EQ(pool->SpawnFromPool("nope"), nullptr);
  EXPECT_EQ(pool->SpawnFromPool("nope", true), nullptr);
  EXPECT_EQ(pool->SpawnFromPool("nope", engine::Vector3(), engine::Quaternion()), nullptr);
  EXPECT_EQ(pool->GetPoolSize("nope"), 0);
  SceneObject* stray = CreateObject("Stray");
  pool->EnqueueObject("nope", stray);
  EXPECT_TRUE(stray->activeSelf());  // left alone
  pool->ShuffleQueue("nope");
  // Six calls give six warnings in call order: three spawns, the size query with its own wording,
  // the return and the shuffle.
  EXPECT_EQ(log().Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"Pool with tag nope doesn't exist.", "Pool with tag nope doesn't exist.",
                                      "Pool with tag nope doesn't exist.", "Pool with tag 'nope' does not exist.",
                                      "Pool with tag nope doesn't exist.", "Pool with tag nope doesn't exist."}));

  // Takes the only copy, which leaves the queue in place but empty. That case has a different
  // warning from an unknown tag.
  ASSERT_NE(pool->SpawnFromSinglePool(false), nullptr);
  log().Clear();
  EXPECT_EQ(pool->SpawnFromSinglePool(true), nullptr);
  EXPECT_EQ(log().Messages(engine::LogLevel::Warning), std::vector<std::string>{"Pool with tag Cars is empty."});
}

TEST_F(ObjectPoolTest, CopiesDestroyedElsewhereAreSkipped) {
  auto* pool = MakePool("Single", {Entry("a", ColorType::Red, Template("T"), 2)});
  pool->StartRoutine(pool->CreatePool());
  Step();
  SceneObject* a = pool->SpawnFromSinglePool(false);
  // The queue is now the untouched copy followed by a, so the dead entry is reached second and
  // must give null.
  pool->EnqueueObject("Cars", a);
  SceneObject::Destroy(a);
  Step();
  SceneObject* b = pool->SpawnFromSinglePool(true);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(pool->SpawnFromSinglePool(true), nullptr);  // the destroyed copy is not handed out
}

TEST_F(ObjectPoolTest, ShuffledSingleQueueKeepsEveryCopy) {
  auto* plain =
      MakePool("Single", {Entry("a", ColorType::Red, Template("R"), 4), Entry("b", ColorType::Blue, Template("B"), 4)});
  auto* mixed = MakePool(
      "Single", {Entry("a", ColorType::Red, Template("R"), 4), Entry("b", ColorType::Blue, Template("B"), 4)}, true);
  plain->StartRoutine(plain->CreatePool());
  mixed->StartRoutine(mixed->CreatePool());
  Step(2);
  std::vector<std::string> names;
  // Three characters drop the random number and leave "Red" or "Blu" to count.
  for (SceneObject* o : Drain(*mixed, "Cars")) names.push_back(o->GetName().substr(0, 3));
  EXPECT_EQ(std::count(names.begin(), names.end(), "Red"), 4);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Blu"), 4);
  // Four of each color can be arranged in 70 ways, so an unlucky seed could give back the grouped
  // order. The check relies on a fixed one.
  EXPECT_NE(names, (std::vector<std::string>{"Red", "Red", "Red", "Red", "Blu", "Blu", "Blu", "Blu"}));  // seed 12345
}

TEST(QueueExtensionsTest, ShuffleKeepsTheElements) {
  std::queue<int> none;
  QueueExtensions::Shuffle(none);
  EXPECT_TRUE(none.empty());
  std::queue<int> one;
  one.push(7);
  QueueExtensions::Shuffle(one);
  EXPECT_EQ(one.size(), 1u);
  EXPECT_EQ(one.front(), 7);

  engine::Random::InitState(99);
  std::set<std::vector<int>> orders;
  // With 24 possible orders, 200 rounds miss a given one with a chance of about 0.0002. The fixed
  // seed makes the outcome repeatable.
  for (int round = 0; round < 200; ++round) {
    std::queue<int> q;
    for (int i = 0; i < 4; ++i) q.push(i);
    QueueExtensions::Shuffle(q);
    std::vector<int> v;
    while (!q.empty()) {
      v.push_back(q.front());
      q.pop();
    }
    // The temporary vector lives until the end of the full expression, so its iterator stays valid
    // during the call.
    EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), std::vector<int>{0, 1, 2, 3}.begin()));
    orders.insert(v);
  }
  EXPECT_EQ(orders.size(), 24u);  // every order of four can come out
}

}  // namespace
