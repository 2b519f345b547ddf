// Panels as scene files declare them: fields by name, records, enums and child references,
// and Show/Hide bound to another panel's event.
#include "PanelFixture.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "game/toolkit/animation/DoDirectional.h"
#include "game/toolkit/animation/DoScale.h"

namespace {

TEST_F(PanelTest, PanelsLoadFromASceneFileAndDriveEachOtherThroughEvents) {
  engine::SceneDocument doc{"panels.json", engine::Json::parse(R"({"objects": [
    {"name": "Menu", "active": false, "components": [
      {"type": "RectTransform"},
      {"type": "DoDirectional", "fields": {
        "OnShowDirection": "BottomRight", "multiplier": 0.5, "ShowDuration": 0.2, "ShowEase": "Linear",
        "DisableOnHide": false, "isTimeIndependent": true,
        "InitialDelay": {"InitialDelay": true, "DelayValue": "FromChild", "AddIn": "Show|Hide"},
        "Callings": {"CallThis": 3, "ShowCall": {"CallingTime": "OnStart", "Call": "RunOneByOne"}},
        "SelectShowEvents": {"AddEvents": "OnComplete", "m_OnComplete": {"calls": [
          {"target": {"ref": "Badge"}, "component": "DoScale", "method": "Hide"}]}},
        "ChildList": [{"ref": "Badge", "component": "DoScale"}]}}]},
    {"name": "Badge", "components": [{"type": "RectTransform"},
      {"type": "DoScale", "fields": {"HideDuration": 0.1, "LoopType": "Yoyo", "Loops": 3}}]}
  ]})")};
  auto built = engine::BuildScene(doc, scene());
  // Badge becomes active here, while Menu is declared inactive and waits for its own Show below.
  engine::ActivateRoots(built);
  auto* menu = built.roots[0]->GetComponent<DoDirectional>();
  auto* badge = built.roots[1]->GetComponent<DoScale>();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(menu->OnShowDirection, DoDirectional::Direction::BottomRight);
  // The file writes this flag set as "Show|Hide" and CallThis as the number 3; both forms are
  // accepted.
  EXPECT_EQ(menu->InitialDelay.AddIn, Delays(3));
  EXPECT_EQ(menu->Callings.ShowCall.Call, RunBy::RunOneByOne);
  EXPECT_EQ(badge->LoopType, engine::LoopType::Yoyo);
  ASSERT_EQ(menu->ChildList.size(), 1u);
  EXPECT_EQ(menu->ChildList[0].Get(), badge);
  // FromChild sums the hide durations of the listed children, here only Badge's 0.1.
  EXPECT_FLOAT_EQ(menu->GetDelays(), 0.1f);

  menu->Show();
  // Half a screen to the bottom right of a panel resting at (0, 0): 540 × 0.5 and -960 × 0.5.
  EXPECT_EQ(menu->rectTransform()->anchoredPosition(), engine::Vector2(270, -480));
  // 0.1 s delay and 0.2 s of slide, in real time; then the bound call hides the badge.
  Step(17);
  // Delay and slide make 18 frames, so at frame 17 the completion event has not fired yet and
  // Badge has not been told to hide.
  EXPECT_TRUE(badge->sceneObject().activeSelf());
  Step();
  EXPECT_EQ(menu->rectTransform()->anchoredPosition(), engine::Vector2(0, 0));
  // Badge's 0.1 s hide is 6 frames. Its 3 loops do not lengthen it, and the show that Menu's
  // cascade gave it does not keep it active.
  Step(6);
  EXPECT_FALSE(badge->sceneObject().activeSelf());
}

}  // namespace
