#include "SceneFixtures.h"

#include <fstream>
#include <sstream>
#include <unistd.h>


namespace scenetest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

GLOSSMEND_ENUM(TestMode, "TestMode", {{"Off", TestMode::Off}, {"Slow", TestMode::Slow}, {"Fast", TestMode::Fast}});
GLOSSMEND_ENUM(TestFlags, "TestFlags", {{"None", TestFlags::None}, {"A", TestFlags::A}, {"B", TestFlags::B}, {"C", TestFlags::C}});

GLOSSMEND_RECORD(TestPoint, "TestPoint") {
  type.Field("label", &TestPoint::label).Field("weight", &TestPoint::weight).Field("anchor", &TestPoint::anchor);
}

GLOSSMEND_RECORD(TestSettings, "TestSettings") {
  type.Field("title", &TestSettings::title)
      .Field("volume", &TestSettings::volume)
      .Field("levels", &TestSettings::levels)
      .Field("mode", &TestSettings::mode);
}

GLOSSMEND_COMPONENT(TestRecorder, "TestRecorder") {
  type.Field("count", &TestRecorder::count)
      .Field("speed", &TestRecorder::speed)
      .Field("precise", &TestRecorder::precise)
      .Field("flag", &TestRecorder::flag)
      .Field("label", &TestRecorder::label)
      .Field("small", &TestRecorder::small)
      .Field("v2", &TestRecorder::v2)
      .Field("v3", &TestRecorder::v3)
      .Field("rot", &TestRecorder::rot)
      .Field("color", &TestRecorder::color)
      .Field("color32", &TestRecorder::color32)
      .Field("mode", &TestRecorder::mode)
      .Field("flags", &TestRecorder::flags)
      .Field("point", &TestRecorder::point)
      .Field("points", &TestRecorder::points)
      .Field("numbers", &TestRecorder::numbers)
      .Field("target", &TestRecorder::target)
      .Field("peer", &TestRecorder::peer)
      .Field("anyComponent", &TestRecorder::anyComponent)
      .Field("targets", &TestRecorder::targets)
      .Field("sprite", &TestRecorder::sprite)
      .Field("settings", &TestRecorder::settings)
      .Field("onFire", &TestRecorder::onFire)
      .Field("onValue", &TestRecorder::onValue)
      .Field("onMode", &TestRecorder::onMode)
      .Field("onObject", &TestRecorder::onObject)
      .Method("Ping", &TestRecorder::Ping)
      .Method("TakeInt", &TestRecorder::TakeInt)
      .Method("TakeFloat", &TestRecorder::TakeFloat)
      .Method("TakeString", &TestRecorder::TakeString)
      .Method("TakeBool", &TestRecorder::TakeBool)
      .Method("TakeMode", &TestRecorder::TakeMode)
      .Method("TakeObject", &TestRecorder::TakeObject)
      .Method("TakeRecorder", &TestRecorder::TakeRecorder)
      .Method("Boom", &TestRecorder::Boom);
}

GLOSSMEND_COMPONENT(TestDerived, "TestDerived") { type.Inherits<TestRecorder>().Field("extra", &TestDerived::extra); }
GLOSSMEND_COMPONENT(TestNeedsRecorder, "TestNeedsRecorder") {}
GLOSSMEND_COMPONENT(TestAbstract, "TestAbstract") {}

std::string FixtureContent() { return std::string(GLOSSMEND_SOURCE_DIR) + "/tests/engine/scene/fixtures/content"; }

void SceneTest::SetUp() {
  Journal().clear();
  Assets::ClearCache();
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
  engine_ = &te_->engine();
  log_ = &te_->log();
}

void SceneTest::TearDown() {
  te_.reset();
  engine_ = nullptr;
  log_ = nullptr;
  Assets::ClearCache();
}

std::string SceneTest::WriteFile(const std::string& name, const std::string& text) {
  auto p = temp_ / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
  return p.string();
}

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
