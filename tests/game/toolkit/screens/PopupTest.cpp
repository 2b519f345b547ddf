/*
 * Checks a toast message and the manager that spawns such toasts. SetupMessage shows the text,
 * then the toast rises on game time, fades out, and destroys itself when its life is over. The
 * manager copies a template under a given rect at a steady pace, with a number as each text.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/toolkit/screens/Popup.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class ToastTest : public test::EngineTest {
 protected:
  // A toast template: background image on the root, its text on an inactive child.
  Popup* MakeToast(const std::string& name = "Toast", bool active = true) {
    SceneObject* o = CreateObject(name, nullptr, active);
    // The image starts disabled and the text object inactive, so a visible toast proves that
    // SetupMessage switched both on.
    o->AddComponent<Image>()->SetEnabled(false);
    SceneObject* line = CreateObject("Line", &o->transform(), false);
    line->AddComponent<Text>();
    return o->AddComponent<Popup>();
  }
  static float Alpha(Popup* toast) { return toast->GetComponent<Image>()->color.a; }
};

TEST_F(ToastTest, RisesFadesFromAQuarterOfItsLifeAndIsGoneAtTheEnd) {
  Popup* toast = MakeToast();
  Handle<SceneObject> obj(&toast->sceneObject());
  toast->SetupMessage("Nice!");
  Text* line = toast->Message.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Nice!");
  EXPECT_TRUE(line->sceneObject().activeInHierarchy());
  EXPECT_TRUE(toast->image->enabled());

  // With no life given the toast lasts 5 s and rises 50 units a second: 60 after 1.2 s and 245
  // after 4.9 s. The fade begins at a quarter of the life, 1.25 s.
  AdvanceSeconds(1.2);
  EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
  EXPECT_NEAR(toast->transform().position().y, 60.0f, 1.0f);
  AdvanceSeconds(0.55);  // 1.75 s: fading
  EXPECT_GT(Alpha(toast), 0.0f);
  EXPECT_LT(Alpha(toast), 1.0f);
  AdvanceSeconds(0.55);  // 2.3 s
  EXPECT_FLOAT_EQ(Alpha(toast), 0.0f);
  AdvanceSeconds(2.6);  // 4.9 s
  // Invisible since 2.3 s at the latest, the toast still lives and rises until its 5 s are over.
  ASSERT_TRUE(obj);
  EXPECT_NEAR(toast->transform().position().y, 245.0f, 1.0f);
  AdvanceSeconds(0.2);
  EXPECT_FALSE(obj);
}

TEST_F(ToastTest, RisesAlongItsOwnUpAxis) {
  Popup* toast = MakeToast();
  // A quarter turn about z points the toast's up axis along negative x, so one second of rising
  // ends at x = -50 with y unchanged.
  toast->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  toast->SetupMessage("x", 2.0f);
  AdvanceSeconds(1.0);
  EXPECT_NEAR(toast->transform().position().x, -50.0f, 1.0f);
  EXPECT_NEAR(toast->transform().position().y, 0.0f, 1e-3f);
}

TEST_F(ToastTest, NoLifeMeansGoneAtOnceWithoutRising) {
  // Zero and negative lives behave alike: the text is still set, but the object is gone after one
  // frame.
  for (float life : {0.0f, -1.0f}) {
    Popup* toast = MakeToast();
    Handle<SceneObject> obj(&toast->sceneObject());
    toast->SetupMessage("gone", life);
    EXPECT_EQ(toast->Message->text(), "gone");
    Step();
    EXPECT_FALSE(obj) << life;
  }
}

TEST_F(ToastTest, StoppedTimeHoldsTheToastButNotAFadeAlreadyRunning) {
  Popup* toast = MakeToast();
  toast->SetupMessage("wait");
  SetTimeScale(0);
  AdvanceSeconds(3);
  EXPECT_FLOAT_EQ(toast->transform().position().y, 0.0f);
  EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);  // the fade is not started either
  SetTimeScale(1);
  AdvanceSeconds(1.5);  // the fade starts at 1.25 s of game time
  SetTimeScale(0);
  // The fade was 0.25 s old when time stopped and finishes on real time, while the height stays at
  // 1.5 * 50 = 75.
  AdvanceSeconds(1.2);
  EXPECT_FLOAT_EQ(Alpha(toast), 0.0f);
  EXPECT_NEAR(toast->transform().position().y, 75.0f, 1.0f);
}

TEST_F(ToastTest, WaitsForABackgroundBeforeShowing) {
  SceneObject* o = CreateObject("Bare");
  CreateObject("Line", &o->transform())->AddComponent<Text>();
  auto* toast = o->AddComponent<Popup>();
  // Without an image the call is held back, not lost: the text stays empty until the frame after
  // an image is assigned.
  toast->SetupMessage("late");
  AdvanceSeconds(1);
  EXPECT_EQ(toast->Message->text(), "");
  toast->image = o->AddComponent<Image>();
  Step();
  EXPECT_EQ(toast->Message->text(), "late");
}

TEST_F(ToastTest, ManagerShowsNumberToastsUnderItsRectEverySevenTenths) {
  Popup* prefab = MakeToast("Template", false);
  SceneObject* parent = CreateObject("Parent");
  auto* rect = parent->AddComponent<RectTransform>();
  auto* manager = Create<PopupManager>("Toasts");
  manager->Prefab = prefab;
  manager->ParentRect = rect;
  Step();
  // The first toast is due at 1.0 s, so there is none at 0.95 s and one at 1.05 s.
  AdvanceSeconds(0.95);
  EXPECT_EQ(parent->transform().childCount(), 0);
  AdvanceSeconds(0.1);
  ASSERT_EQ(parent->transform().childCount(), 1);
  AdvanceSeconds(1.4);  // 2.45 s: toasts at 1.0, 1.7, 2.4
  ASSERT_EQ(parent->transform().childCount(), 3);
  for (Transform* child : parent->transform().children()) {
    const std::string text = child->GetSceneObject().GetComponent<Popup>()->Message->text();
    ASSERT_FALSE(text.empty());
    // Allows digits only, which also rules out a minus sign. The empty check before it is needed,
    // since an empty text would pass here and make stoi throw.
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
    EXPECT_LE(std::stoi(text), 10000);
  }
  EXPECT_FALSE(prefab->sceneObject().activeSelf());  // the template itself stays put
}

}  // namespace
