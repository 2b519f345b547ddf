/*
 * Implements the shared set-up of the scene tests: the journal, the registration of the test
 * types, and an engine that is built anew for each test. SetUp and TearDown also empty what
 * outlives a single engine, namely the journal and the asset cache.
 */
#include "SceneFixtures.h"

#include <unistd.h>
#include <fstream>
#include <sstream>

namespace scenetest {

// A static inside the function exists from the first call on, whatever the initialization order of
// the source files.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

GLOSSMEND_ENUM(TestMode, "TestMode", {{"Off", TestMode::Off}, {"Slow", TestMode::Slow}, {"Fast", TestMode::Fast}});
GLOSSMEND_ENUM(TestFlags, "TestFlags",
               {{"None", TestFlags::None}, {"A", TestFlags::A}, {"B", TestFlags::B}, {"C", TestFlags::C}});

GLOSSMEND_DEFINE(TestPoint);
GLOSSMEND_DEFINE(TestSettings);
GLOSSMEND_DEFINE(TestRecorder);
GLOSSMEND_DEFINE(TestDerived);
GLOSSMEND_DEFINE(TestNeedsRecorder);
GLOSSMEND_DEFINE(TestAbstract);

std::string FixtureContent() { return std::string(GLOSSMEND_SOURCE_DIR) + "/tests/engine/scene/fixtures/content"; }

void SceneTest::SetUp() {
  Journal().clear();
  Assets::ClearCache();
  // Takes the whole file as the sprite's text. It throws nothing itself if the file can't be
  // opened.
  Assets::RegisterLoader(typeid(TestSprite), [](const std::string& full, const std::string&) {
    std::ifstream in(full);
    std::stringstream ss;
    ss << in.rdbuf();
    auto s = std::make_shared<TestSprite>();
    s->text = ss.str();
    return s;
  });
  test::TestEngine::Config config;
  config.createScene = false;
  config.contentDir = FixtureContent();
  te_ = std::make_unique<test::TestEngine>(config);
  // Both pointers borrow from te_, so they are set after it and cleared with it.
  engine_ = &te_->engine();
  log_ = &te_->log();
}

void SceneTest::TearDown() {
  // The engine goes first, while temp_ still exists, and the cache is emptied after it.
  te_.reset();
  engine_ = nullptr;
  log_ = nullptr;
  Assets::ClearCache();
}

std::string SceneTest::WriteFile(const std::string& name, const std::string& text) {
  auto p = temp_ / name;
  std::filesystem::create_directories(p.parent_path());
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // path is returned. An existing file of that name is overwritten.
  std::ofstream(p) << text;
  return p.string();
}

// For "Rig/Gauge/Fill" it looks for a root called Rig, then finds Gauge and Fill one level at a
// time. Only the first root with a matching name is searched; null means there is no such object.
SceneObject* SceneTest::Named(const std::string& path) {
  std::string first = path.substr(0, path.find('/'));
  for (SceneObject* root : engine_->activeScene().GetRootObjects()) {
    if (root->GetName() != first) continue;
    if (first.size() == path.size()) return root;
    Transform* t = &root->transform();
    std::stringstream ss(path.substr(first.size() + 1));
    std::string part;
    while (t && std::getline(ss, part, '/')) t = t->Find(part);
    return t ? &t->GetSceneObject() : nullptr;
  }
  return nullptr;
}

}  // namespace scenetest
