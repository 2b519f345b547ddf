// Types that declare their fields and methods inside their class.
#include <gtest/gtest.h>

#include "SceneFixtures.h"

namespace scenetest {

// Private fields, a renamed one, a property, an overloaded method: no workaround for any.
class Gauge : public Component {
  // The block stands inside the class, so it can name private members directly.
  GLOSSMEND_DECLARE(Gauge) {
    // Takes fields and methods alike. A trailing underscore is left out of the scene name, so
    // steps_ is written as "steps" in a scene file.
    GLOSSMEND_MEMBERS(label, steps_, target_, Reset);
    // The name is given outright here. The word is reserved in C++, so the member itself could not
    // be called that.
    type.Field("template", &Gauge::template_)
        .Property("level", &Gauge::level, &Gauge::SetLevel)
        .Method<void(int)>("Add", &Gauge::Add)
        .Method<void(const std::string&)>("AddNamed", &Gauge::Add);
  }

 public:
  std::string label;
  float level() const { return level_; }
  void SetLevel(float v) {
    level_ = Mathf::Clamp01(v);
    // Lets a test see that loading a level went through the setter, and how often.
    ++sets;
  }
  void Add(int n) { steps_ += n; }
  void Add(const std::string& name) { label += name; }
  void Reset() { steps_ = 0; }
  int steps() const { return steps_; }
  SceneObject* target() const { return target_.Get(); }
  SceneObject* templ() const { return template_.Get(); }
  int sets = 0;

 private:
  int steps_ = 0;
  Handle<SceneObject> target_;
  Handle<SceneObject> template_;
  float level_ = 0.0f;
};

// Inherits every declaration of Gauge without naming it.
class BigGauge : public Gauge {
  // Lists only what this class adds; steps, level and Reset come from Gauge.
  GLOSSMEND_DECLARE(BigGauge) { GLOSSMEND_MEMBERS(scale); }

 public:
  int scale = 1;
};

// An undeclared class in between: the subclass still reaches Gauge.
class PlainGauge : public Gauge {};
// Its direct base has no declaration, so the link to Gauge has to be found past that base. The
// empty block still makes this a type that scenes can name.
class TinyGauge : public PlainGauge {
  GLOSSMEND_DECLARE(TinyGauge) {}
};

// A scene name of its own does not stop the inheriting.
class NamedGauge : public Gauge {
  // Scene files must use "Gauges.Named" for this class, and TypeName() returns it as well.
  GLOSSMEND_DECLARE_AS(NamedGauge, "Gauges.Named") { GLOSSMEND_MEMBERS(named); }

 public:
  bool named = false;
};

struct Reading {
  std::string unit;
  float value = 0;
  GLOSSMEND_DECLARE_RECORD(Reading) { GLOSSMEND_MEMBERS(unit, value); }
};

// A record derived from a declared record inherits its fields, as a component does.
struct DialReading : Reading {
  // The plain form is enough here because the base is already a record.
  GLOSSMEND_DECLARE(DialReading) { GLOSSMEND_MEMBERS(dial); }

 public:
  int dial = 0;
};

class Meter : public Component {
  GLOSSMEND_DECLARE(Meter) { GLOSSMEND_MEMBERS(readings, last); }

 public:
  std::vector<Reading> readings;
  DialReading last;
};

// One definition for each declared type. PlainGauge declares nothing and has none.
GLOSSMEND_DEFINE(Gauge);
GLOSSMEND_DEFINE(BigGauge);
GLOSSMEND_DEFINE(TinyGauge);
GLOSSMEND_DEFINE(NamedGauge);
GLOSSMEND_DEFINE(Reading);
GLOSSMEND_DEFINE(DialReading);
GLOSSMEND_DEFINE(Meter);

namespace {

class DeclarationTest : public SceneTest {
 protected:
  // Builds a scene with "Other" as a target for references and "G" carrying one component. The
  // fields text is pasted in as it is, so it must be a complete JSON object. The result is null
  // when the component is not a T.
  template <class T>
  T* LoadOne(const std::string& type, const std::string& fields) {
    const std::string file = WriteFile("Decl.json", R"({"objects": [
      {"name": "Other"},
      {"name": "G", "components": [{"type": ")" + type + R"(", "fields": )" +
                                                        fields + R"(}]}]})");
    LoadNow(file);
    return Named("G")->GetComponent<T>();
  }
  // Returns the message of a failed load, or an empty string when the load succeeds. Searching the
  // empty string finds nothing, so a test that expects an error then fails. Component serves as T
  // because only the error matters.
  std::string LoadError(const std::string& type, const std::string& fields) {
    try {
      LoadOne<Component>(type, fields);
    } catch (const SceneLoadError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(DeclarationTest, MemberNamesAreSceneNamesPrivateOnesWithoutTheUnderscore) {
  auto* g = LoadOne<Gauge>("Gauge", R"({"label": "oil", "steps": 4, "target": {"ref": "Other"},
                                        "template": {"ref": "Other"}})");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->label, "oil");
  EXPECT_EQ(g->steps(), 4);
  EXPECT_EQ(g->target(), Named("Other"));
  EXPECT_EQ(g->templ(), Named("Other"));
  // The C++ spelling is no second name for the field; it is rejected like any unknown one.
  EXPECT_NE(LoadError("Gauge", R"({"steps_": 1})").find("unknown field \"steps_\""), std::string::npos);
}

TEST_F(DeclarationTest, APropertyGoesThroughTheSetterBothWays) {
  auto* g = LoadOne<Gauge>("Gauge", R"({"level": 3.5})");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->level(), 1.0f) << "the setter's clamp applies to scene values";
  EXPECT_EQ(g->sets, 1);
  g->SetLevel(0.25f);
  // The copy must carry 0.25, the value set after loading, and not the 1 that came from the scene.
  SceneObject* copy = SceneObject::Instantiate(g->sceneObject());
  EXPECT_EQ(copy->GetComponent<Gauge>()->level(), 0.25f);
}

TEST_F(DeclarationTest, OverloadsAreCalledByTheirSignature) {
  auto* g = LoadOne<Gauge>("Gauge", R"({"steps": 1})");
  const TypeInfo& t = TypeOf<Gauge>();
  ASSERT_NE(t.FindMethod("Add"), nullptr);
  ASSERT_NE(t.FindMethod("Reset"), nullptr) << "a method named in the member list";
  EXPECT_EQ(t.FindMethod("Add")->arg, MethodInfo::ArgKind::Int);
  EXPECT_EQ(t.FindMethod("AddNamed")->arg, MethodInfo::ArgKind::String);
  // The scene gave steps = 1, so adding 5 makes the 6 checked below. The method is found by name
  // and called on a plain object pointer.
  t.FindMethod("Add")->callObject(g, 5);
  t.FindMethod("AddNamed")->callObject(g, std::string("!"));
  EXPECT_EQ(g->steps(), 6);
  EXPECT_EQ(g->label, "!");
  // Reset takes no argument, so an empty one is passed.
  t.FindMethod("Reset")->callObject(g, {});
  EXPECT_EQ(g->steps(), 0);
}

TEST_F(DeclarationTest, SubclassesInheritTheirAncestorsDeclarations) {
  struct Case {
    const char* type;
    const char* fields;
  };
  // The three ways to inherit: directly, past an undeclared class, and under a scene name that
  // differs from the class name. All of them load through a Gauge pointer.
  for (const Case& c : {Case{"BigGauge", R"({"steps": 2, "scale": 3, "level": 0.5})"},
                        Case{"TinyGauge", R"({"steps": 2, "level": 0.5})"},
                        Case{"Gauges.Named", R"({"steps": 2, "named": true, "level": 0.5})"}}) {
    auto* g = LoadOne<Gauge>(c.type, c.fields);
    ASSERT_NE(g, nullptr) << c.type;
    EXPECT_EQ(g->steps(), 2) << c.type;
    EXPECT_EQ(g->level(), 0.5f) << c.type;
    ASSERT_NE(TypeOf<Gauge>().FindMethod("Reset"), nullptr);
    EXPECT_TRUE(TypeRegistry::Get().Find(c.type)->IsA(TypeOf<Gauge>())) << c.type;
    EXPECT_NE(TypeRegistry::Get().Find(c.type)->FindMethod("Reset"), nullptr) << c.type;
  }
  EXPECT_EQ(LoadOne<BigGauge>("BigGauge", R"({"scale": 3})")->scale, 3);
}

TEST_F(DeclarationTest, TheRegisteredNameIsTheOneName) {
  // Held as a Gauge, yet both the object and the registry must report the type it was created as.
  auto* g = LoadOne<Gauge>("BigGauge", "{}");
  EXPECT_STREQ(g->TypeName(), "BigGauge");
  EXPECT_EQ(TypeRegistry::Get().TypeOf(*g)->name, "BigGauge");
  // A given name wins over the C++ one in log lines too.
  auto* o = LoadOne<Gauge>("Gauges.Named", "{}");
  EXPECT_STREQ(o->TypeName(), "Gauges.Named");
}

TEST_F(DeclarationTest, RecordsDeclaredInTheirStruct) {
  auto* m = LoadOne<Meter>("Meter", R"({"readings": [{"unit": "bar", "value": 2}]})");
  ASSERT_EQ(m->readings.size(), 1u);
  EXPECT_EQ(m->readings[0].unit, "bar");
  EXPECT_EQ(m->readings[0].value, 2.0f);
  // The error names the record that lacks the field, not the Meter that holds the list.
  EXPECT_NE(LoadError("Meter", R"({"readings": [{"units": "bar"}]})").find("unknown field \"units\" of Reading"),
            std::string::npos);
  // Fields of the base record and of the derived one sit side by side in the same JSON object.
  auto* d = LoadOne<Meter>("Meter", R"({"last": {"unit": "psi", "value": 3, "dial": 2}})");
  EXPECT_EQ(d->last.unit, "psi");
  EXPECT_EQ(d->last.value, 3.0f);
  EXPECT_EQ(d->last.dial, 2);
}

}  // namespace
}  // namespace scenetest
