/*
 * Checks that images, fonts, meshes and materials load from content files, are shared through the
 * cache, and fail with messages that name the file. Loads go through the static Assets calls,
 * whose cache outlives a single test, so both fixtures clear it before and after. A sprite and its
 * texture are separate cache entries, with the sprite holding the texture. The material tests
 * write their own content folder and point the engine at it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// Runs a load and returns the message of its SceneLoadError. Any other exception passes through
// and fails the test, so the type of the error is checked as well. A load that succeeds gives a
// text that none of the expected messages match.
std::string LoadError(const std::function<void()>& load) {
  try {
    load();
  } catch (const SceneLoadError& e) {
    return e.what();
  }
  return "(no error)";
}

class RenderAssetsTest : public test::EngineTest {
 protected:
  void SetUp() override { Assets::ClearCache(); }
  void TearDown() override {
    Assets::ClearCache();
    EngineTest::TearDown();
  }
};

TEST_F(RenderAssetsTest, PngLoadsWithRowZeroAtTheBottom) {
  auto sprite = Assets::Load<Sprite>("sprites/fixtures/render_quadrants.png");
  // A plain reference is enough because sprite keeps the texture alive for the whole test.
  const Texture2D& t = *sprite->texture();
  ASSERT_EQ(t.width(), 4);
  ASSERT_EQ(t.height(), 4);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 255, 255})) << "bottom-left of the picture is blue";
  EXPECT_EQ(t.GetPixel32(3, 0), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(t.GetPixel32(0, 3), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(t.GetPixel32(3, 3), (Color32{0, 255, 0, 255}));
  EXPECT_TRUE(t.isReadable());
  EXPECT_EQ(t.name, "render_quadrants");
  // The whole image, centred, 100 texels per unit; the texture is the same asset.
  EXPECT_EQ(sprite->rect().width, 4);
  EXPECT_EQ(sprite->normalizedPivot(), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 100);
  // Compares pointers: asking for the texture by path must give the very object the sprite uses,
  // not a second decoded copy.
  EXPECT_EQ(sprite->texture(), Assets::Load<Texture2D>("sprites/fixtures/render_quadrants.png"));
}

TEST_F(RenderAssetsTest, SvgLoads) {
  auto t = Assets::Load<Texture2D>("sprites/fixtures/render_square.svg");
  ASSERT_EQ(t->width(), 8);
  ASSERT_EQ(t->height(), 8);
  // Low y is the bottom here as well, so blue is the lower part of the drawing and green the
  // upper.
  EXPECT_EQ(t->GetPixel32(2, 1), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(t->GetPixel32(2, 6), (Color32{0, 255, 0, 255}));
}

// The cache keeps what scenes let go of, up to its budget of idle bytes: past it the least
// recently loaded idle sprite goes with its texture; what is still held never goes.
TEST_F(RenderAssetsTest, TheCacheKeepsIdleAssetsUpToItsBudgetAndNeverWhatIsHeld) {
  // The budget is shared by the whole process. Restoring it in a destructor also covers a test
  // that ends early, and the old value is read before the test sets its own.
  struct RestoreBudget {
    size_t was = Assets::idleBudget();
    ~RestoreBudget() { Assets::SetIdleBudget(was); }
  } restore;
  const std::string quadrants = "sprites/fixtures/render_quadrants.png";  // 4 x 4: 64 bytes
  const std::string square = "sprites/fixtures/render_square.svg";        // 8 x 8: 256 bytes
  Assets::SetIdleBudget(300);
  // A weak pointer lets the test watch the texture without holding it, which would stop it from
  // being idle.
  std::weak_ptr<Texture2D> quadrantsTexture = Assets::Load<Sprite>(quadrants)->texture();
  Assets::Load<Sprite>(square);
  // Idle are 64 + 256 = 320 bytes against a budget of 300. Dropping the older 64 leaves 256, which
  // fits, so the square stays.
  Assets::Trim();  // as after a scene change
  EXPECT_TRUE(Assets::IsCached(typeid(Sprite), square));
  EXPECT_FALSE(Assets::IsCached(typeid(Sprite), quadrants)) << "320 idle bytes: the older sprite goes";
  EXPECT_TRUE(quadrantsTexture.expired()) << "and its texture with it";

  auto held = Assets::Load<Sprite>(quadrants);  // decoded again, and kept in use
  // With a budget of zero everything idle goes, and no Trim call is needed for that. What held
  // refers to, directly or through the sprite, must survive.
  Assets::SetIdleBudget(0);
  EXPECT_FALSE(Assets::IsCached(typeid(Texture2D), square));
  EXPECT_EQ(Assets::Load<Sprite>(quadrants), held) << "a sprite in use stays cached";
  EXPECT_EQ(Assets::Load<Texture2D>(quadrants), held->texture()) << "and so does its texture";
}

// A scene's images decoded ahead, side by side or in the background, are what a load would
// have given; a file that cannot be decoded is left for its own load to report.
TEST_F(RenderAssetsTest, ImagesDecodedAheadAreTheOnesLoadsGet) {
  // Paths sit at different depths, in objects and in arrays. The missing file, the path leading
  // outside and the plain words must be passed over without an error.
  const Json doc = Json::parse(R"({"a": "sprites/fixtures/render_quadrants.png", "b": [{"c":
      "sprites/fixtures/render_square.svg"}, "sprites/fixtures/render_not_an_image.png",
      "sprites/fixtures/render_gone.png", "../outside.png", "not a path"]})");
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "side by side");
    // Without this the second round would find the images of the first and prove nothing.
    Assets::ClearCache();
    if (background) {
      // No cache check follows here, since the work may still be going on. The loads below must
      // give the right result whether or not it has finished.
      Assets::PreloadInBackground(doc);
    } else {
      Assets::Preload(doc);
      EXPECT_TRUE(Assets::IsCached(typeid(Texture2D), "sprites/fixtures/render_square.svg"));
      EXPECT_FALSE(Assets::IsCached(typeid(Texture2D), "sprites/fixtures/render_not_an_image.png"));
    }
    auto t = Assets::Load<Texture2D>("sprites/fixtures/render_quadrants.png");
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t->name, "render_quadrants");
    EXPECT_EQ(Assets::Load<Sprite>("sprites/fixtures/render_quadrants.png")->texture(), t);
    EXPECT_EQ(Assets::Load<Texture2D>("sprites/fixtures/render_square.svg")->width(), 8);
    // A failed decode ahead of time must not hide the problem: the load itself still reports it.
    EXPECT_NE(LoadError([] {
                Assets::Load<Sprite>("sprites/fixtures/render_not_an_image.png");
              }).find("sprites/fixtures/render_not_an_image.png: cannot decode image"),
              std::string::npos);
  }
}

TEST_F(RenderAssetsTest, BadFilesFailNamingTheAsset) {
  struct Case {
    std::function<void()> load;
    std::string mustName;
  };
  // One file that is not an image goes through three loaders, and each must fail in its own words.
  // For missing files just the path is required, so the rest of the message may change.
  const std::vector<Case> cases = {
      {[] { Assets::Load<Sprite>("sprites/fixtures/render_missing.png"); }, "sprites/fixtures/render_missing.png"},
      {[] { Assets::Load<Sprite>("sprites/fixtures/render_not_an_image.png"); },
       "sprites/fixtures/render_not_an_image.png: cannot decode image"},
      {[] { Assets::Load<Font>("fonts/render_missing.ttf"); }, "fonts/render_missing.ttf"},
      {[] { Assets::Load<Font>("sprites/fixtures/render_not_an_image.png"); },
       "sprites/fixtures/render_not_an_image.png: cannot load font"},
      {[] { Assets::Load<Mesh>("sprites/fixtures/render_not_an_image.png"); },
       "sprites/fixtures/render_not_an_image.png: not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string err = LoadError(c.load);
    EXPECT_NE(err.find(c.mustName), std::string::npos) << err;
  }
}

TEST_F(RenderAssetsTest, FontAndMeshAssets) {
  auto font = Assets::Load<Font>("fonts/DejaVuSans.ttf");
  EXPECT_GT(font->LineHeight(24), 24);
  EXPECT_GT(font->Glyph(24, U'W').advance, 10);
  // A null atlas means there is nothing to draw, so code that draws glyphs has to allow for it.
  EXPECT_EQ(font->Glyph(24, U' ').atlas, nullptr) << "a space has no ink";
  auto quad = Assets::Load<Mesh>("meshes/Quad.json");
  EXPECT_EQ(quad->vertexCount(), 4);
  // Equal index order means the file's quad faces the same way as the built one.
  EXPECT_EQ(quad->triangles(), Mesh::CreateQuad()->triangles());
}

// Materials reference textures by path; a content folder of the test's own shows the errors.
class MaterialAssetTest : public test::EngineTest {
 protected:
  // Static, because it is called to build the argument for the base class, before the fixture's
  // own part exists.
  static test::TestEngine::Config Config() {
    test::TestEngine::Config c;
    c.contentDir = Dir().string();
    return c;
  }
  // One folder per process: ctest runs the cases of this fixture side by side.
  static std::filesystem::path Dir() {
    // The process id stays the same during a run, so repeated calls give the same folder.
    return std::filesystem::temp_directory_path() / ("glossmend_render_materials-" + std::to_string(::getpid()));
  }
  MaterialAssetTest() : EngineTest(Config()) {}
  void SetUp() override {
    Assets::ClearCache();
    // The engine was given this path in the constructor, before the folder existed. The files need
    // to be there by the first load, not earlier.
    std::filesystem::create_directories(Dir() / "materials");
    std::filesystem::create_directories(Dir() / "sprites");
    std::filesystem::copy_file(std::string(GLOSSMEND_SOURCE_DIR) + "/content/sprites/fixtures/render_quadrants.png",
                               Dir() / "sprites/q.png", std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    Assets::ClearCache();
    // The engine is shut down before its content folder is deleted.
    EngineTest::TearDown();
    std::filesystem::remove_all(Dir());
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a load reads it. The subfolder must already exist.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(Dir() / rel) << text; }
};

TEST_F(MaterialAssetTest, LoadsShaderColourAndTextures) {
  Write(
      "materials/car.json",
      R"({"shader": "Unlit/Transparent", "color": {"r": 0.5, "g": 1, "b": 1, "a": 1}, "textures": {"_MainTex": "sprites/q.png"}})");
  auto m = Assets::Load<Material>("materials/car.json");
  EXPECT_EQ(m->shader(), "Unlit/Transparent");
  EXPECT_FLOAT_EQ(m->color.r, 0.5f);
  // Stops the test here if the texture is missing, as the next line dereferences it.
  ASSERT_NE(m->mainTexture(), nullptr);
  EXPECT_EQ(m->mainTexture()->width(), 4);
}

TEST_F(MaterialAssetTest, BadMaterialsNameTheFileAndTheProblem) {
  Write("materials/a.json", R"({"shader": "Fancy/Glass"})");
  // Names no shader, so the missing texture is what must be reported.
  Write("materials/b.json", R"({"textures": {"_MainTex": "sprites/none.png"}})");
  // Both the shader and the file exist; the fault is that this shader takes no such texture.
  Write("materials/c.json", R"({"shader": "Unlit/Color", "textures": {"_MainTex": "sprites/q.png"}})");
  Write("materials/d.json", R"({"shader": )");
  EXPECT_EQ(LoadError([] { Assets::Load<Material>("materials/a.json"); }),
            "materials/a.json: unknown shader 'Fancy/Glass'");
  EXPECT_NE(LoadError([] { Assets::Load<Material>("materials/b.json"); }).find("sprites/none.png"), std::string::npos);
  EXPECT_EQ(LoadError([] { Assets::Load<Material>("materials/c.json"); }),
            "materials/c.json: shader 'Unlit/Color' has no texture property '_MainTex'");
  // Looks for the start of the message only, leaving room for details after it.
  EXPECT_NE(LoadError([] { Assets::Load<Material>("materials/d.json"); }).find("materials/d.json: not valid JSON"),
            std::string::npos);
}

}  // namespace
}  // namespace engine
