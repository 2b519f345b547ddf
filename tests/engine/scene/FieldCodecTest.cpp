// Values that scene files give to declared fields, read through the type declarations alone.
#include <gtest/gtest.h>

#include "SceneFixtures.h"

namespace scenetest {
namespace {

// Must stay in the unnamed namespace: DeclarationTest.cpp defines a different scenetest::Reading,
// and two definitions of one name would clash in a single program.
struct Reading {
  const char* fields;  // a JSON object of TestSettings / TestPoint fields
  const char* error;   // expected error after "file: ", or "" when it reads
};

TEST(FieldCodecTest, ScalarsEnumsAndListsReadOrFailWithThePlace) {
  const TypeInfo& t = TypeOf<TestSettings>();
  // The pairs mark the limits: 2.0 counts as an integer but 2.5 does not, and 2147483648 is one
  // more than an int holds. Places are written as JSON Pointers, where a slash inside a name
  // becomes ~1, hence /a~1b.
  for (const Reading& c : {
           Reading{R"({"title": "x", "volume": 2, "levels": [], "mode": 1})", ""},
           Reading{R"({"mode": "Slow"})", ""},
           Reading{R"({"levels": [1, 2.0]})", ""},
           Reading{R"({"title": 3})", "/title: expected a string, got the number 3"},
           Reading{R"({"volume": true})", "/volume: expected a number, got true"},
           Reading{R"({"levels": {"a": 1}})", "/levels: expected an array, got an object {\"a\":1}"},
           Reading{R"({"levels": [1, 2.5]})", "/levels/1: expected an integer, got the number 2.5"},
           Reading{R"({"levels": [2147483648]})", "/levels/0: number out of range: 2147483648"},
           Reading{R"({"mode": "fast"})", "/mode: unknown member \"fast\" of enum TestMode"},
           Reading{R"({"mode": [1]})", "/mode: expected a member of enum TestMode, got an array [1]"},
           Reading{R"({"a/b": 1})", "/a~1b: unknown field \"a/b\" of TestSettings"},
       }) {
    // A new record for every case, so no value is left over from the one before.
    auto s = std::static_pointer_cast<TestSettings>(t.createRecord());
    LoadContext ctx("f");
    try {
      detail::ReadRecordFields(t, s.get(), Json::parse(c.fields), ctx, "");
      // Reached only when nothing was thrown, so a case that expects an error fails here. A case
      // that expects none fails in the handler, as no message is just "f: ".
      EXPECT_STREQ(c.error, "") << c.fields;
    } catch (const SceneLoadError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("f: ") + c.error) << c.fields;
    }
  }
}

TEST(FieldCodecTest, FlagsAndColoursAcceptTheirShortForms) {
  const EnumInfo* flags = TypeRegistry::Get().FindEnum(typeid(TestFlags));
  ASSERT_NE(flags, nullptr);
  int v = -1;
  EXPECT_TRUE(flags->Parse("A | C", v));
  // A is 1 and C is 4, which makes 5, and spaces around the bar are allowed. B is 2, so 6 reads as
  // "B|C" below.
  EXPECT_EQ(v, 5);
  EXPECT_FALSE(flags->Parse("A|D", v));
  EXPECT_EQ(flags->NameOf(6), "B|C");
  EXPECT_EQ(flags->NameOf(0), "None");
  // 9 is A plus a bit without a name, so the whole value is given as a number instead of a partial
  // list.
  EXPECT_EQ(flags->NameOf(9), "9");

  LoadContext ctx("f");
  Color c;
  FieldCodec<Color>::Read(c, Json("#80FF0040"), ctx, "");
  // The digits are red, green, blue, alpha: 80 is 128, FF is 255 and 40 is 64.
  EXPECT_EQ(static_cast<Color32>(c), Color32(128, 255, 0, 64));
  FieldCodec<Color>::Read(c, Json::parse(R"({"r": 0.5, "g": 0.25, "b": 0})"), ctx, "");
  // The colour still held the alpha of the previous read, so 1 shows that a missing alpha is set
  // to opaque and not kept.
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_THROW(FieldCodec<Color>::Read(c, Json("red"), ctx, ""), SceneLoadError);
  Color32 c32;
  // 256 does not fit a byte and is refused instead of wrapping to 0.
  EXPECT_THROW(FieldCodec<Color32>::Read(c32, Json::parse(R"({"r": 256, "g": 0, "b": 0})"), ctx, ""), SceneLoadError);
  Quaternion q;
  FieldCodec<Quaternion>::Read(q, Json::parse(R"({"y": 90})"), ctx, "");
  // Angles are in degrees, and the axes left out count as 0.
  EXPECT_EQ(q, Quaternion::Euler(0, 90, 0));
}

TEST(FieldCodecTest, WrittenValuesReadBackTheSame) {
  const TypeInfo& t = TypeOf<TestSettings>();
  TestSettings s;
  s.title = "round";
  s.volume = 0.3f;
  s.levels = {4, 5};
  s.mode = TestMode::Slow;
  LoadContext ctx("f");
  Json j = detail::WriteRecordFields(t, &s, ctx);
  // Enums are written by member name, one of the two forms that reading accepts.
  EXPECT_EQ(j["mode"], "Slow");
  TestSettings back;
  detail::ReadRecordFields(t, &back, j, ctx, "");
  EXPECT_EQ(back.title, "round");
  // Compared exactly on purpose: the way through JSON must not lose a bit of the float.
  EXPECT_EQ(back.volume, 0.3f);
  EXPECT_EQ(back.levels, s.levels);
  EXPECT_EQ(back.mode, TestMode::Slow);
}

TEST(FieldCodecTest, DeclarationsKnowBasesMethodsAndAbstractTypes) {
  const TypeInfo* derived = TypeRegistry::Get().Find("TestDerived");
  ASSERT_NE(derived, nullptr);
  EXPECT_NE(derived->FindField("count"), nullptr);
  EXPECT_NE(derived->FindMethod("TakeMode"), nullptr);
  EXPECT_EQ(derived->FindMethod("TakeMode")->arg, MethodInfo::ArgKind::Enum);
  ASSERT_NE(derived->FindMethod("TakeMode")->Enum(), nullptr);
  EXPECT_EQ(derived->FindMethod("TakeMode")->Enum()->name, "TestMode");
  EXPECT_EQ(derived->FindMethod("TakeRecorder")->arg, MethodInfo::ArgKind::ObjectRef);
  EXPECT_EQ(derived->FindField("nope"), nullptr);
  EXPECT_TRUE(derived->IsA(TypeOf<TestRecorder>()));
  // The relation runs one way: a base is not one of its subclasses.
  EXPECT_FALSE(TypeOf<TestRecorder>().IsA(*derived));
  // An abstract type can be found by name but has no function to create it.
  EXPECT_FALSE(TypeRegistry::Get().Find("TestAbstract")->createComponent);
  // References cannot be kept where no scene is being loaded (settings files).
  LoadContext ctx("f");
  Handle<SceneObject> h;
  // The context here belongs to no scene load, so there is nothing that could resolve the
  // reference later, and reading it fails at once.
  EXPECT_THROW(FieldCodec<Handle<SceneObject>>::Read(h, Json::parse(R"({"ref": "A"})"), ctx, "/x"), SceneLoadError);
}

}  // namespace
}  // namespace scenetest
