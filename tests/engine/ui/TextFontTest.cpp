/*
 * Loads scenes whose text names a font and checks both outcomes: a bad font stops the load with an
 * error that locates the problem, a good one is used for drawing. The fixture writes a scratch
 * content folder with one usable font, one corrupt font and four scenes, then starts the engine on
 * it. Tests load a scene through LoadLabel and inspect the Text it returns or the SceneLoadError
 * it throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A canvas holding one text whose "font" field is `fontJson` (raw JSON).
std::string SceneWithFont(const std::string& fontJson) {
  // The font value is pasted in unescaped, so callers pass complete JSON, quotes included. That
  // lets the scenes use both the plain string and the {"asset": ...} form.
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 60}}},
      {"type": "Text", "fields": {"text": "Hello", "fontSize": 24, "font": )" +
         fontJson + R"(}}]}]}]})";
}

class TextFont : public test::EngineTest {
 protected:
  // MakeConfig is static because it runs before the base class is constructed, when there is no
  // fixture object to call it on.
  TextFont() : test::EngineTest(MakeConfig()) {}
  static test::TestEngine::Config MakeConfig() {
    return test::ScratchContent("text_fonts", [](const fs::path& d) {
      fs::create_directories(d / "fonts");
      fs::create_directories(d / "scenes");
      const fs::path dejavu = fs::path(GLOSSMEND_SOURCE_DIR) / "content" / "fonts" / "DejaVuSans.ttf";
      fs::copy_file(dejavu, d / "fonts" / "Good.ttf");
      // The TrueType version tag, then no table directory.
      const char junk[] = "\0\1\0\0 not a font at all";
      // The length is given explicitly because the data starts with a zero byte and would count as
      // empty if treated as a C string. The - 1 leaves out the literal's closing zero.
      std::ofstream(d / "fonts" / "corrupt.ttf", std::ios::binary).write(junk, sizeof junk - 1);
      auto scene = [&](const char* name, const std::string& font) {
        std::ofstream(d / "scenes" / name) << SceneWithFont(font);
      };
      scene("missing.json", R"("fonts/missing.ttf")");
      scene("corrupt.json", R"({"asset": "fonts/corrupt.ttf"})");
      scene("good.json", R"("fonts/Good.ttf")");
      scene("default.json", R"("")");
    });
  }
  // Each test starts with an empty cache, so its fonts are loaded anew and not taken over from an
  // earlier test.
  void SetUp() override { Assets::ClearCache(); }
  void TearDown() override {
    Assets::ClearCache();
    EngineTest::TearDown();
  }
  // Returns the first Text found under the scene's roots, or null if there is none. A failed load
  // leaves as an exception, which the bad font test relies on.
  Text* LoadLabel(const std::string& scene) {
    engine().sceneManager().LoadSceneFileNow(scene);
    for (SceneObject* root : engine().activeScene().GetRootObjects())
      if (Text* t = root->GetComponentInChildren<Text>()) return t;
    return nullptr;
  }
};

TEST_F(TextFont, BadFontFailsTheSceneLoadNamingTheFont) {
  struct Case {
    const char* scene;
    std::string mustName;
  };
  for (const Case& c : {Case{"scenes/missing.json", "fonts/missing.ttf: no such file"},
                        Case{"scenes/corrupt.json", "fonts/corrupt.ttf: cannot load font"}}) {
    try {
      LoadLabel(c.scene);
      // Reached only if the load did not throw.
      ADD_FAILURE() << c.scene << " loaded";
    } catch (const SceneLoadError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.mustName), std::string::npos) << what;
      EXPECT_NE(what.find(c.scene), std::string::npos) << what;
      EXPECT_NE(what.find("/font"), std::string::npos) << "names the field: " << what;
    }
  }
}

class CaptureSurface : public RenderSurface {
 public:
  // Keeps the commands, not the vertices, since the texture a draw uses is recorded there.
  void Present(const DrawList& list) override { commands = list.commands; }
  std::vector<DrawCommand> commands;
};

TEST_F(TextFont, GoodFontDrawsFromItsOwnGlyphsAndEmptyMeansDefault) {
  CaptureSurface surface;
  Engine::FindModule<RenderModule>()->Attach(&surface);
  Text* label = LoadLabel("scenes/good.json");
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->font);
  EXPECT_EQ(label->font->path, "fonts/Good.ttf");
  EXPECT_NE(label->font, Font::Default());
  Step();
  Engine::FindModule<RenderModule>()->Detach(&surface);
  // 24 is the label's fontSize in the scene and H a letter of its "Hello", so this lookup leads to
  // an atlas the frame above must have drawn from.
  const auto atlas = label->font->Glyph(24, U'H').atlas;
  ASSERT_TRUE(atlas);
  bool drewFromAtlas = false;
  for (const DrawCommand& c : surface.commands) drewFromAtlas |= c.texture == atlas && c.indexCount > 0;
  EXPECT_TRUE(drewFromAtlas) << "the text draws with the font it names";

  Text* plain = LoadLabel("scenes/default.json");
  ASSERT_NE(plain, nullptr);
  // The field itself stays null; it is not filled in with Font::Default().
  EXPECT_EQ(plain->font, nullptr);
}

}  // namespace
}  // namespace engine
