// Types declared in their class under a scene name of their own (namespaced, or clashing with
// another type's bare name).
#include <gtest/gtest.h>

#include "SceneFixtures.h"

namespace scenetest::named {

struct Banner {
  std::string caption;
  int lines = 1;
  GLOSSMEND_DECLARE_RECORD_AS(Banner, "Named.Toolkit.Banner") { GLOSSMEND_MEMBERS(caption, lines); }
};

// Shares its bare C++ name with the component below: only its dotted name reaches scenes.
class Notice : public Component {
  GLOSSMEND_DECLARE_AS(Notice, "Named.Toolkit.Notice") { GLOSSMEND_MEMBERS(banner, shown_); }

 public:
  Banner banner;
  int shown() const { return shown_; }

 private:
  int shown_ = 0;
};

// A subclass of a named type, declared under its bare name, still inherits.
class LoudNotice : public Notice {
  GLOSSMEND_DECLARE(LoudNotice) { GLOSSMEND_MEMBERS(volume); }

 public:
  float volume = 0;
};

GLOSSMEND_DEFINE(Banner);
GLOSSMEND_DEFINE(Notice);
GLOSSMEND_DEFINE(LoudNotice);

}  // namespace scenetest::named

namespace scenetest {
namespace {

class Notice : public Component {
  GLOSSMEND_DECLARE(Notice) { GLOSSMEND_MEMBERS(plain); }

 public:
  bool plain = false;
};
GLOSSMEND_DEFINE(Notice);

class NamedDeclarationTest : public SceneTest {
 protected:
  SceneObject* LoadComponent(const std::string& type, const std::string& fields) {
    LoadNow(WriteFile("Named.json", R"({"objects": [
      {"name": "N", "components": [{"type": ")" +
                                        type + R"(", "fields": )" + fields + R"(}]}]})"));
    return Named("N");
  }
};

TEST_F(NamedDeclarationTest, AComponentAndARecordLoadByTheirDottedNames) {
  SceneObject* o = LoadComponent("Named.Toolkit.Notice", R"({"shown": 2, "banner": {"caption": "hi", "lines": 3}})");
  auto* n = o->GetComponent<named::Notice>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->shown(), 2);
  EXPECT_EQ(n->banner.caption, "hi");
  EXPECT_EQ(n->banner.lines, 3);
  EXPECT_STREQ(n->TypeName(), "Named.Toolkit.Notice");
  EXPECT_EQ(TypeOf<named::Banner>().name, "Named.Toolkit.Banner");
  EXPECT_EQ(TypeRegistry::Get().Find("Named.Toolkit.Banner"), &TypeOf<named::Banner>());
}

TEST_F(NamedDeclarationTest, TheBareNameBelongsToTheOtherType) {
  SceneObject* o = LoadComponent("Notice", R"({"plain": true})");
  ASSERT_NE(o->GetComponent<Notice>(), nullptr);
  EXPECT_EQ(o->GetComponent<named::Notice>(), nullptr);
  EXPECT_TRUE(o->GetComponent<Notice>()->plain);
}

TEST_F(NamedDeclarationTest, ASubclassOfANamedTypeInheritsItsFields) {
  auto* n = LoadComponent("LoudNotice", R"({"shown": 4, "volume": 0.5})")->GetComponent<named::LoudNotice>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->shown(), 4);
  EXPECT_EQ(n->volume, 0.5f);
  EXPECT_TRUE(TypeOf<named::LoudNotice>().IsA(TypeOf<named::Notice>()));
}

}  // namespace
}  // namespace scenetest
