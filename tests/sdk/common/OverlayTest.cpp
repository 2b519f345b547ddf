/*
 * Exercises the panels that stand in for SDK dialogs. An overlay is answered by a pointer click,
 * by Press, or by the sandbox after a real-time delay, and an answer closes it. Whether the
 * sandbox may answer depends on an attached surface that shows the game to a player.
 */
#include "sdk/common/Overlay.h"

#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "sdk/Sandbox.h"
#include "support/TestEngine.h"

namespace sdk {
namespace {

class OverlayTest : public engine::test::EngineTest {
 protected:
  // The button callbacks capture the fixture and append to its answers, so an overlay from here
  // must not be answered after the fixture is gone.
  OverlaySpec Question() {
    OverlaySpec look;
    look.name = "Question";
    look.title = "Title";
    look.body = "Body";
    look.buttons = {{"No", [this] { answers.push_back("no"); }}, {"Yes", [this] { answers.push_back("yes"); }}};
    return look;
  }
  // Buttons are found by object name, such as "Button Yes" under "Panel", so renaming those
  // objects breaks the click test.
  engine::Vector2 CentreOf(const Overlay& o, const std::string& buttonObject) {
    engine::Transform* panel = o.root()->transform().Find("Panel");
    return panel->Find(buttonObject)->GetSceneObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  std::vector<std::string> answers;
};

TEST_F(OverlayTest, AClickOnAButtonAnswersOnceAndClosesTheOverlayEvenAcrossASceneChange) {
  Overlay o = Overlay::Show(Question());
  EXPECT_EQ(o.Texts(), (std::vector<std::string>{"Title", "Body", "No", "Yes"}));
  // The panel sits in the persistent scene, which is what lets it survive a scene change.
  EXPECT_EQ(&o.root()->scene(), &engine().persistentScene());
  ASSERT_EQ(Overlay::OpenOverlays().size(), 1u);
  const engine::Vector2 yes = CentreOf(o, "Button Yes");
  PressPointer(yes);
  // The press and the release each get a frame of their own, so that the UI sees both halves of
  // the click.
  Step();
  ReleasePointer(yes);
  Step();
  EXPECT_EQ(answers, std::vector<std::string>{"yes"});
  EXPECT_FALSE(o.IsOpen());
  EXPECT_FALSE(o.Press("no"));  // a closed overlay takes no second answer
  // The overlay counts as closed at once, but its object is looked for only after another frame.
  Step();
  EXPECT_EQ(o.root(), nullptr);
  EXPECT_TRUE(Overlay::OpenOverlays().empty());
}

TEST_F(OverlayTest, WithoutAPlayerTheSandboxAnswersAfterItsRealLatency) {
  EXPECT_FALSE(Overlay::PlayerPresent());
  struct Case {
    const char* answer;
    const char* expected;
  };
  // Labels match without regard to case, and an answer that fits no button, like "maybe", ends as
  // "yes".
  for (const Case& c : {Case{"no", "no"}, Case{"YES", "yes"}, Case{"maybe", "yes"}}) {
    answers.clear();
    Overlay o = Overlay::Show(Question());
    Overlay::AnswerFor(o, c.answer, 0.5);
    SetTimeScale(0);  // real time: answers come while the game is paused
    AdvanceSeconds(0.49);
    EXPECT_TRUE(answers.empty()) << c.answer;
    AdvanceSeconds(0.02);
    EXPECT_EQ(answers, std::vector<std::string>{c.expected}) << c.answer;
    SetTimeScale(1);
  }
}

// A surface that answers the headless question as a window does, without opening one.
struct WindowLikeSurface : engine::RenderSurface {
  void Present(const engine::DrawList&) override {}
  bool headless() const override { return false; }
};

TEST_F(OverlayTest, ASurfaceThatShowsAPlayerLeavesTheAnswerToThePlayer) {
  WindowLikeSurface window;
  engine::RenderModule* render = engine::Engine::FindModule<engine::RenderModule>();
  ASSERT_NE(render, nullptr);
  render->Attach(&window);
  EXPECT_TRUE(Overlay::PlayerPresent());
  Overlay o = Overlay::Show(Question());
  // The last argument lets a present player take precedence; with false, as below, the sandbox
  // answers anyway.
  Overlay::AnswerFor(o, "yes", 0.1, true);
  AdvanceSeconds(0.2);
  EXPECT_TRUE(answers.empty());  // the player answers, not the sandbox
  EXPECT_TRUE(o.IsOpen());
  Overlay::AnswerFor(o, "no", 0.1, false);  // a forced answer comes all the same
  AdvanceSeconds(0.2);
  EXPECT_EQ(answers, std::vector<std::string>{"no"});
  // The surface is a local of this test, so it is detached before it goes out of scope and the
  // module is left with no pointer to it.
  render->Detach(&window);
}

TEST_F(OverlayTest, ASandboxAnswerForAnOverlayClosedMeanwhileDoesNothing) {
  Overlay o = Overlay::Show(Question());
  Overlay::AnswerFor(o, "yes", 0.1);
  o.Close();
  AdvanceSeconds(0.2);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(o.root(), nullptr);
}

TEST_F(OverlayTest, APanelIsDrawnOverTheGameAndAHeadlessSurfaceIsNoPlayer) {
  auto backend = engine::SdlBackend::Create({.headless = true, .width = 200, .height = 400});
  backend->Attach();
  EXPECT_FALSE(Overlay::PlayerPresent());
  OverlaySpec look = Question();
  // Pure green makes the panel easy to tell from the dark veil by one colour channel.
  look.panelColor = engine::Color(0, 1, 0, 1);
  Overlay o = Overlay::Show(look);
  Step();
  const engine::Color32 inside = backend->ReadPixel(30, 200);  // the panel's left margin
  EXPECT_EQ(inside.g, 255);
  EXPECT_EQ(inside.r, 0);
  const engine::Color32 outside = backend->ReadPixel(5, 5);  // the veil
  EXPECT_LT(outside.g, 60);
  o.Close();
  Step();
  EXPECT_TRUE(Overlay::OpenOverlays().empty());
  // The backend is a local and would be destroyed before the framework's own TearDown. That one
  // still runs afterwards, so TearDown must bear a second call.
  TearDown();  // the engine goes before the surface it draws into
}

}  // namespace
}  // namespace sdk
