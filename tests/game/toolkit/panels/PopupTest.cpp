/*
 * Follows the generic popup and the hint popup through simulated time. ShowPopup opens the popup
 * over the current panel, types the message, then shows the enabled buttons and calls OnComplete;
 * a button, auto-close or HideCurrentPanel ends it. The checks sit just before and just after the
 * moments when something is due, so a change of the default durations would break them. The hint
 * popup runs on its own timer and leaves currentPanel alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "game/toolkit/animation/DoFadeCanvas.h"

namespace panelstest {
namespace {

class GenericPopupTest : public PanelsTest {
 protected:
  // Gameplay is shown first, so the popup has a panel below it to return to when it closes.
  UIManager* Ready() {
    UIManager* m = MakeManager();
    Step();
    m->ShowPanel(PanelType::Gameplay);
    return m;
  }
  bool ButtonShown(const Handle<Button>& b) const { return b->sceneObject().activeSelf(); }
};

TEST_F(GenericPopupTest, TheMessageTypesOutBeforeTheButtonsShow) {
  UIManager* m = Ready();
  int completed = 0;
  PopupSetting s;
  s.Title = "Garage";
  s.Message = "Hello";
  s.OnComplete = [&] { ++completed; };
  m->ShowPopup(s);
  EXPECT_TRUE(Shown(PanelType::Popup));
  EXPECT_TRUE(Shown(PanelType::Gameplay));  // opened over it
  EXPECT_EQ(m->popup.Title->text(), "Garage");
  EXPECT_FALSE(ButtonShown(m->popup.FirstBtn));
  // The message takes about 1 s whatever its length: five letters come 0.2 s apart, at about 0,
  // 0.2 and 0.4 s, so three are out by now.
  AdvanceSeconds(0.5);
  EXPECT_EQ(m->popup.Message->text().size(), 3u);
  EXPECT_FALSE(ButtonShown(m->popup.FirstBtn));
  EXPECT_EQ(completed, 0);
  AdvanceSeconds(0.65);  // each letter's pause ends on a frame: a few frames late at most
  EXPECT_EQ(m->popup.Message->text(), "Hello");
  EXPECT_TRUE(ButtonShown(m->popup.FirstBtn));
  EXPECT_EQ(Label(m->popup.FirstBtn.Get()), "OK");
  EXPECT_FALSE(ButtonShown(m->popup.SecondBtn));
  EXPECT_EQ(completed, 1);
  AdvanceSeconds(5);  // no auto-close by default
  EXPECT_TRUE(Shown(PanelType::Popup));
}

TEST_F(GenericPopupTest, AutoCloseComesTheDelayPlusTheTypingTimeAfterTyping) {
  UIManager* m = Ready();
  PopupSetting s;
  s.Message = "Saved";
  s.AutoClosePopup = true;
  m->ShowPopup(s);
  // The 2 s are a delay of 1 s plus the typing time of 1 s, so the popup closes near 3 s: still
  // open at 2.95 s and gone at 3.15 s.
  AdvanceSeconds(2.95);  // typed at about 1 s, closes 2 s later
  EXPECT_TRUE(Shown(PanelType::Popup));
  AdvanceSeconds(0.2);
  EXPECT_FALSE(Shown(PanelType::Popup));
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::Gameplay));
}

TEST_F(GenericPopupTest, AButtonPlaysItsSoundRunsItsActionsAndClosesThePopup) {
  AudioPlayer* player = MakeAudioPlayer();
  UIManager* m = Ready();
  std::vector<std::string> journal;
  PopupSetting s(
      "Sure?", "Quit", "Yes", [&] { journal.push_back("first " + std::to_string(ButtonSounds(player))); }, true, "No",
      [&] { journal.push_back("second"); }, false, {});
  s.m_FirstBtnAction.OnClickButton = [&] { journal.push_back("simple " + std::to_string(ButtonSounds(player))); };
  m->ShowPopup(s);
  AdvanceSeconds(1.1);
  EXPECT_EQ(Label(m->popup.FirstBtn.Get()), "Yes");
  EXPECT_EQ(Label(m->popup.SecondBtn.Get()), "No");
  ASSERT_TRUE(ButtonShown(m->popup.SecondBtn));
  m->popup.FirstBtn->Press();
  // Both actions already count one sound, so the handler plays its own before it runs them; the
  // second sound follows after the simple record's extra action.
  EXPECT_THAT(journal, ::testing::ElementsAre("first 1", "simple 1"));
  EXPECT_EQ(ButtonSounds(player), 2);  // the handler's and the dispatcher's
  EXPECT_FALSE(Shown(PanelType::Popup));
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::Gameplay));
}

TEST_F(GenericPopupTest, WithoutButtonsOrAutoCloseItStaysUntilClosed) {
  UIManager* m = Ready();
  PopupSetting s;
  s.Message = "Wait";
  s.EnableFirstBtn = false;
  m->ShowPopup(s);
  AdvanceSeconds(6);
  EXPECT_TRUE(Shown(PanelType::Popup));
  EXPECT_FALSE(ButtonShown(m->popup.FirstBtn));
  EXPECT_FALSE(ButtonShown(m->popup.SecondBtn));
  // The popup counts as the current panel, which is why this call closes it and not Gameplay.
  m->HideCurrentPanel();
  EXPECT_FALSE(Shown(PanelType::Popup));
}

TEST_F(GenericPopupTest, ShownAgainWhileOpenItStillClosesBackToThePanelBelow) {
  UIManager* m = Ready();
  PopupSetting s;
  s.Message = "One";
  m->ShowPopup(s);
  AdvanceSeconds(0.5);
  s.Message = "Two";
  // The second call comes while the popup is itself the current panel. The panel to return to must
  // stay Gameplay, or closing would lead back to the popup.
  m->ShowPopup(s);
  // Typing starts afresh with the second message, so the button needs another full second from
  // here.
  AdvanceSeconds(1.1);
  m->popup.FirstBtn->Press();
  EXPECT_FALSE(Shown(PanelType::Popup));
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::Gameplay));
}

TEST_F(GenericPopupTest, ThePopupSequenceEndsWithItsManager) {
  UIManager* m = Ready();
  PopupSetting s;
  s.Message = "Bye";
  s.AutoClosePopup = true;
  int completed = 0;
  s.OnComplete = [&] { ++completed; };
  m->ShowPopup(s);
  AdvanceSeconds(0.5);
  // At 0.5 s the message is half typed. Switching the manager off ends the sequence, so
  // OnComplete, the buttons and auto-close never come, while the popup, a separate root, stays up.
  m->sceneObject().SetActive(false);
  AdvanceSeconds(4);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(ButtonShown(m->popup.FirstBtn));
  EXPECT_TRUE(Shown(PanelType::Popup));  // no timer is left to close it
}

TEST_F(GenericPopupTest, AnAnimatedPopupTypesOnceItsMessageIsShown) {
  UIManager* m = MakeManager();
  // The animation is added before the first Step, so it is in place when the manager starts.
  Panel(PanelType::Popup)->AddComponent<CanvasGroup>();
  Panel(PanelType::Popup)->AddComponent<DoFadeCanvas>();
  Step();
  PopupSetting s;
  s.Message = "Hi";
  s.TextDuration = 0.5f;
  m->ShowPopup(s);
  // "Hi" in 0.5 s means 0.25 s a letter, so typing is over by 0.6 s even with the fade running.
  AdvanceSeconds(0.6);
  EXPECT_EQ(m->popup.Message->text(), "Hi");
  EXPECT_TRUE(ButtonShown(m->popup.FirstBtn));
}

class HintPopupTest : public PanelsTest {};

TEST_F(HintPopupTest, ShowsThePictureAndTitleForAWhileWithoutTouchingTheCurrentPanel) {
  UIManager* m = MakeManager();
  SceneObject* hint = Panel(PanelType::HintPopup);
  hint->AddComponent<CanvasGroup>();
  hint->AddComponent<DoFadeCanvas>();
  Step();
  m->ShowPanel(PanelType::Gameplay);
  auto sprite = std::make_shared<Sprite>();
  m->ShowHintPopup(sprite, 1.0f, "Use the brush");
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(m->hintPopup.Title->text(), "Use the brush");
  EXPECT_EQ(m->hintPopup.HintImage->sprite, sprite);
  EXPECT_EQ(m->currentPanel.Get(), Panel(PanelType::Gameplay));
  AdvanceSeconds(0.95);
  EXPECT_TRUE(hint->activeSelf());
  AdvanceSeconds(0.4);  // hidden at 1 s, through its 0.3 s fade
  EXPECT_FALSE(hint->activeSelf());

  m->ShowHintPopup(std::make_shared<Sprite>(), 1.0f, "");
  EXPECT_EQ(m->hintPopup.Title->text(), "Use the brush");  // an empty title keeps the old one
  // 1 s of showing plus the 0.3 s fade make 1.3 s, so the hint is hidden again before the next
  // call.
  AdvanceSeconds(1.5);
  // Without a picture the call is dropped as a whole: the panel stays hidden and the given title
  // is not taken over either.
  m->ShowHintPopup(nullptr, 1.0f, "No picture");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(m->hintPopup.Title->text(), "Use the brush");
}

}  // namespace
}  // namespace panelstest
