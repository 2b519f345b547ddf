/*
 * Runs a Selection panel through simulated time to pin when its choice buttons appear, what a
 * press changes, and what closing or reopening resets. MakePanel builds the panel and keeps
 * pointers to its buttons and highlight images, so a test can press a button, advance the clock
 * and read the outcome from the scene, the preferences or the log. Many waits end just before or
 * just after an expected moment, so changing the panel's timings means changing these numbers too.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "game/toolkit/screens/Selection.h"
#include "support/TestEngine.h"

using namespace engine;
using Prefs = Morvane::SaveManager::SaveManager::Prefs;

namespace {

class SelectionTest : public test::EngineTest {
 protected:
  // A panel with three choice buttons (each with its highlight image) and a "go on" button
  // that starts unusable.
  Selection* MakePanel() {
    // Created inactive so that the button list and the action entry are filled in before
    // activation lets the component run.
    SceneObject* panel = CreateObject("Panel", nullptr, false);
    auto* selection = panel->AddComponent<Selection>();
    for (int i = 0; i < 3; ++i) {
      SceneObject* b = CreateObject("Choice" + std::to_string(i), &panel->transform());
      choices_.push_back(b->AddComponent<Button>());
      images_.push_back(CreateObject("Highlight", &b->transform())->AddComponent<Image>());
      selection->Btns.emplace_back(choices_.back());
    }
    goOn_ = CreateObject("GoOn", &panel->transform())->AddComponent<Button>();
    Morvane::ButtonAction entry;
    entry.button = goOn_;
    entry.Interactable = false;
    selection->AddListenerss.AddButtons.push_back(entry);
    panel->SetActive(true);
    return selection;
  }
  bool Shown(int i) const { return choices_[static_cast<size_t>(i)]->sceneObject().activeSelf(); }
  Image* Highlight(int i) const { return images_[static_cast<size_t>(i)]; }
  // Filled in the same order as the panel's Btns, so one index names the button, its highlight and
  // the saved choice: pressing choices_[2] stores 2.
  std::vector<Button*> choices_;
  std::vector<Image*> images_;
  Button* goOn_ = nullptr;
};

TEST_F(SelectionTest, ButtonsPopInOneAfterAnother) {
  MakePanel();
  EXPECT_FALSE(goOn_->interactable);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
  AdvanceSeconds(0.95);
  EXPECT_FALSE(Shown(0));
  AdvanceSeconds(0.1);  // 1.05 s
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  // Visible but still growing; the loop at the end checks that the scale settles at exactly 1.
  EXPECT_LT(choices_[0]->transform().localScale().x, 0.9f);
  AdvanceSeconds(0.2);  // 1.25 s
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  AdvanceSeconds(0.5);
  EXPECT_TRUE(Shown(2));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(choices_[static_cast<size_t>(i)]->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(SelectionTest, AChoiceIsSavedHighlightedAndUnlocksTheFirstActionButton) {
  MakePanel();
  AdvanceSeconds(2);
  choices_[2]->Press();
  // The default of -1 is no button index, so a choice that was never saved cannot pass for button
  // 0.
  EXPECT_EQ(Prefs::GetInt(SharedVariables::SelectedCaseTypeID, -1), 2);
  EXPECT_TRUE(log().ContainsSubstring("ModeIndex: 2"));
  AdvanceSeconds(0.25);
  // Unlocking is delayed: it falls between 0.25 and 0.35 s after the press.
  EXPECT_FALSE(goOn_->interactable);
  AdvanceSeconds(0.1);
  EXPECT_TRUE(goOn_->interactable);
  EXPECT_EQ(Highlight(2)->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(Highlight(2)->transform().localScale(), (Vector3{1.3f, 1.3f, 1.3f}));

  choices_[0]->Press();
  AdvanceSeconds(0.35);
  EXPECT_EQ(Prefs::GetInt(SharedVariables::SelectedCaseTypeID, -1), 0);
  EXPECT_EQ(Highlight(0)->color, (Color{0, 1, 0, 1}));
  // Moving the choice from button 2 to button 0 has to undo both the green and the 1.3 scale of
  // the old highlight.
  EXPECT_EQ(Highlight(2)->color, Color::White());
  EXPECT_EQ(Highlight(2)->transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(Highlight(1)->color, Color::White());  // never chosen: left alone
}

TEST_F(SelectionTest, ClosingHidesAndUnwiresAndTheLastChoiceStaysHighlighted) {
  Selection* selection = MakePanel();
  AdvanceSeconds(2);
  choices_[1]->Press();
  AdvanceSeconds(0.5);
  selection->sceneObject().SetActive(false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
  EXPECT_EQ(choices_[1]->onClick.ListenerCount(), 0u);
  selection->sceneObject().SetActive(true);
  AdvanceSeconds(2);
  EXPECT_TRUE(Shown(2));
  // Closing removes the listeners but not the highlight, so the earlier choice is still marked.
  EXPECT_EQ(Highlight(1)->color, (Color{0, 1, 0, 1}));
}

TEST_F(SelectionTest, ReopeningDuringThePopInStartsClean) {
  Selection* selection = MakePanel();
  AdvanceSeconds(1.1);  // button 0 is popping in
  ASSERT_TRUE(Shown(0));
  // Toggles only the component, with no frame in between, so a pop-in left over from the first
  // opening would show up in the checks below.
  selection->SetEnabled(false);
  selection->SetEnabled(true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
  EXPECT_FALSE(Tweens::IsTweening(choices_[0]->sceneObject()));
  AdvanceSeconds(0.5);  // the first opening would have shown buttons 1 and 2 by now
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  AdvanceSeconds(0.5);  // 1.0 s after reopening
  // The wait starts over on reopening: 2.1 s after the first opening, button 1 is still hidden.
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
}

}  // namespace
