/*
 * Drives a dialogue session from the container through the manager to the text field and checks it
 * against simulated time. Play asks the container for a session, the manager types its lines, and
 * the callbacks write names into journal_, which shows both that a callback ran and in what order.
 * Time moves through Step and AdvanceSeconds, so a check made straight after Play sees what
 * happened inside the call itself. The trigger tests add a collider zone and a walker, and reach
 * the same container by physics contact instead of a call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/toolkit/behaviours/NPCAnimator.h"
#include "game/toolkit/dialogue/DialogueContainer.h"
#include "game/toolkit/dialogue/DialogueManager.h"
#include "game/toolkit/dialogue/DialogueTrigger.h"
#include "support/TestEngine.h"

using namespace engine;
using namespace Morvane::Dialogue;
using ::testing::ElementsAre;

namespace {

const std::string kGap = ": \n      ";

class DialogueTest : public test::EngineTest {
 protected:
  // A manager with its panel, text field and Next button, and a container with it.
  void SetUp() override {
    // The root is created inactive so that the manager and the container have their references
    // before SetActive(true) wakes them.
    SceneObject* root = CreateObject("Dialogue", nullptr, false);
    panel_ = CreateObject("Panel", &root->transform());
    text_ = CreateObject("Text", &panel_->transform())->AddComponent<Text>();
    next_ = CreateObject("Next", &panel_->transform())->AddComponent<Button>();
    manager_ = root->AddComponent<DialogueManager>();
    manager_->DialoguePanel = panel_;
    manager_->DialogueText = text_;
    manager_->NextButton = next_;
    container_ = root->AddComponent<DialogueContainer>();
    container_->dialogueManager = manager_;
    root->SetActive(true);
    // One frame lets the components start; the first test relies on the panel being hidden by
    // then.
    Step();
  }
  DialogueSystem& AddSession(DialogueSession s, bool buttons, std::vector<Dialogues> lines) {
    DialogueSystem d;
    d.dialogueSession = s;
    d.enableButtons = buttons;
    d.dialogues = std::move(lines);
    container_->dialogueSystem.push_back(d);
    // push_back stores a copy of d, so the listener must go on the stored element. Added to d at
    // this point, it would never fire.
    DialogueSystem& added = container_->dialogueSystem.back();
    added.OnComplete.AddListener([this] { journal_.push_back("OnComplete"); });
    return added;
  }
  // Passes no figure, so sessions played this way run without an NPCAnimator. The two callbacks
  // share journal_ with the session's own OnComplete, which makes their relative order visible.
  void Play(DialogueSession s) {
    container_->PlayDialogue(
        s, nullptr, [this] { journal_.push_back("onStart"); }, [this] { journal_.push_back("onFinish"); });
  }
  // Next, pressed as a player would: only while the button shows.
  void PressNext() { next_->Press(); }

  SceneObject* panel_ = nullptr;
  Text* text_ = nullptr;
  Button* next_ = nullptr;
  DialogueManager* manager_ = nullptr;
  DialogueContainer* container_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(DialogueTest, ALineShowsItsSpeakerAtOnceThenOneLetterEveryThreeHundredths) {
  EXPECT_FALSE(panel_->activeSelf());
  AddSession(DialogueSession::Session_01, false, {{DialoguePlayer::Boss, "Hello"}});
  Play(DialogueSession::Session_01);
  EXPECT_TRUE(panel_->activeSelf());
  // No frame has passed since Play: the speaker and the gap are there, but no letter yet.
  EXPECT_EQ(text_->text(), "Boss" + kGap);
  AdvanceSeconds(0.075, 0.001);  // fine frames: a letter's pause ends close to its time
  // Letters come at about 0, 0.03 and 0.06 s, so three are out at 0.075 s and the fourth is due
  // near 0.09 s.
  EXPECT_EQ(text_->text(), "Boss" + kGap + "Hel");
  AdvanceSeconds(0.08, 0.001);
  EXPECT_EQ(text_->text(), "Boss" + kGap + "Hello");
}

TEST_F(DialogueTest, WithoutButtonsEachLineStaysTwoSecondsAfterTyping) {
  AddSession(DialogueSession::Session_02, false,
             {{DialoguePlayer::Player, "Hi"}, {DialoguePlayer::NPC, "Yo"}, {DialoguePlayer::Gang_Member, "Go"}});
  Play(DialogueSession::Session_02);
  EXPECT_FALSE(next_->sceneObject().activeSelf());
  // Two letters at 0.03 s plus the 2 s pause make 2.06 s a line, so the first line must still
  // stand at 2.0 s.
  AdvanceSeconds(2.0);
  EXPECT_EQ(text_->text(), "Player" + kGap + "Hi");
  AdvanceSeconds(0.15);  // 2.06 s of the first line over
  EXPECT_EQ(text_->text().substr(0, 3), "NPC");
  // 4.25 s in total: the second line ended near 4.12 s, and the third is typed out by about 4.18
  // s.
  AdvanceSeconds(2.1);
  EXPECT_EQ(text_->text(), "Gang_Member" + kGap + "Go");
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_THAT(journal_, ElementsAre("onStart"));
  // 6.35 s in total, past the third line's end near 6.18 s.
  AdvanceSeconds(2.1);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_THAT(journal_, ElementsAre("onStart", "OnComplete", "onFinish"));
}

TEST_F(DialogueTest, NextDuringTypingShowsTheWholeLineAndTheNextPressGoesOn) {
  AddSession(DialogueSession::Session_01, true,
             {{DialoguePlayer::Boss, "A long line"}, {DialoguePlayer::Player, "Ok"}});
  Play(DialogueSession::Session_01);
  EXPECT_TRUE(next_->sceneObject().activeSelf());
  // Eleven letters need about 0.33 s, so at 0.05 s the press falls in the middle of typing.
  AdvanceSeconds(0.05);
  PressNext();
  Step();
  EXPECT_EQ(text_->text(), "Boss" + kGap + "A long line");
  AdvanceSeconds(1.0);  // waits for the player
  EXPECT_EQ(text_->text(), "Boss" + kGap + "A long line");
  PressNext();
  Step();
  EXPECT_EQ(text_->text(), "Player" + kGap);
  AdvanceSeconds(0.2);  // typed out: one press ends the line
  PressNext();
  Step();
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_THAT(journal_, ElementsAre("onStart", "OnComplete", "onFinish"));
}

TEST_F(DialogueTest, TheFigureTalksForOthersAndRestsForThePlayer) {
  // Built inactive so that the controller and its states are in place when the animator wakes.
  SceneObject* npc = CreateObject("Npc", nullptr, false);
  auto* animator = npc->AddComponent<Animator>();
  animator->controller = std::make_shared<AnimatorController>();
  animator->controller->states = {{"Idle", nullptr, 1.0f}, {"Talking_1", nullptr, 1.0f}};
  animator->controller->parameters = {{"NextClicked", true}};
  auto* figure = npc->AddComponent<NPCAnimator>();
  figure->animator = animator;
  npc->SetActive(true);
  Step();
  AddSession(DialogueSession::Session_01, false, {{DialoguePlayer::Boss, "Hey"}, {DialoguePlayer::Player, "Hi"}});
  container_->PlayDialogue(DialogueSession::Session_01, figure, {}, {});
  EXPECT_EQ(manager_->npcAnimator.Get(), figure);  // kept for later sessions
  EXPECT_FALSE(animator->GetBool("NextClicked"));  // talking
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Talking_1"));
  // "Hey" takes 3 x 0.03 + 2 = 2.09 s, so at 2.2 s the Player line is on.
  AdvanceSeconds(2.2);
  EXPECT_TRUE(animator->GetBool("NextClicked"));  // the player speaks: the figure rests
}

TEST_F(DialogueTest, AnEmptySessionShowsAndHidesThePanelAtOnce) {
  // Buttons are enabled, yet without a line there is no press to wait for: the whole session runs
  // inside Play, and the checks need no Step.
  AddSession(DialogueSession::Session_03, true, {});
  Play(DialogueSession::Session_03);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_THAT(journal_, ElementsAre("onStart", "OnComplete", "onFinish"));
}

TEST_F(DialogueTest, ASessionTheContainerDoesNotHoldPlaysNothing) {
  AddSession(DialogueSession::Session_01, false, {{DialoguePlayer::Boss, "x"}});
  Play(DialogueSession::Session_04);
  // A frame passes so that a session begun late would show up too. The empty journal means that
  // not even onStart ran.
  Step();
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_TRUE(journal_.empty());
}

TEST_F(DialogueTest, ASpeakerOutsideTheListIsShownByItsNumber) {
  AddSession(DialogueSession::Session_01, false,
             {{static_cast<DialoguePlayer>(9), "?"}, {DialoguePlayer::Mechanic, "!"}});
  Play(DialogueSession::Session_01);
  EXPECT_EQ(text_->text(), "9" + kGap);
  // "?" lasts 0.03 + 2 = 2.03 s, which leaves about 0.07 s to type the single letter of the next
  // line.
  AdvanceSeconds(2.1);
  EXPECT_EQ(text_->text(), "Mechanic" + kGap + "!");
}

TEST_F(DialogueTest, TheLastSessionIsNamedAtTheEndOfEachSessionWhenAsked) {
  struct Case {
    int sessions;
    std::string line;
  };
  // The logged name comes from how many sessions the container holds, not from the id of the last
  // entry. With seven entries the ids run 1 to 5, then 1 and 2, so the last entry is Session_02
  // while the line says 7, a number without a name.
  for (const Case& c : {Case{3, "Session: Session_03"}, Case{1, "Session: Session_01"}, Case{7, "Session: 7"}}) {
    container_->dialogueSystem.clear();
    container_->LevelCompleteAtLastSession = true;
    for (int i = 0; i < c.sessions; ++i) AddSession(static_cast<DialogueSession>(1 + i % 5), false, {});
    // Earlier messages must go, since ElementsAre wants exactly one line. With seven entries
    // Session_01 is held twice, and still one line is logged.
    log().Clear();
    Play(DialogueSession::Session_01);
    EXPECT_THAT(log().Messages(), ElementsAre(c.line));
  }
  container_->LevelCompleteAtLastSession = false;
  log().Clear();
  Play(DialogueSession::Session_01);
  EXPECT_TRUE(log().Messages().empty());
}

TEST_F(DialogueTest, ASessionEndsWithTheManagersObject) {
  AddSession(DialogueSession::Session_01, false, {{DialoguePlayer::Boss, "Hello"}});
  Play(DialogueSession::Session_01);
  // "Hello" is typed by about 0.15 s, so the object goes off during the 2 s pause.
  AdvanceSeconds(0.5);
  manager_->sceneObject().SetActive(false);
  // Switching the object on again does not resume the session: 3 s would cover the rest of the
  // pause, yet neither OnComplete nor onFinish is recorded.
  manager_->sceneObject().SetActive(true);
  AdvanceSeconds(3);
  EXPECT_THAT(journal_, ElementsAre("onStart"));
}

class DialogueTriggerTest : public DialogueTest {
 protected:
  // A trigger volume under the container with two slots, and a tagged walker outside it.
  DialogueTrigger* MakeTrigger(CallDialogue call, bool disableOnTrigger) {
    // A child of the container's object, so the trigger can find the container among its parents.
    // It stays inactive until its fields are set, because an AtStart trigger acts on them as soon
    // as it starts.
    SceneObject* zone = CreateObject("Zone", &container_->transform(), false);
    zone->transform().SetPosition({10, 0, 0});
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto* trigger = zone->AddComponent<DialogueTrigger>();
    trigger->CallDialogue = call;
    trigger->_CompareTag = "Player";
    trigger->DisableGameobjectOnTrigger = disableOnTrigger;
    // SessionCount is the index of the slot that the next entry plays, so it starts at the first
    // of these two.
    trigger->Sessions = {{false, DialogueSession::Session_01}, {false, DialogueSession::Session_02}};
    trigger->OnStart.AddListener([this] { journal_.push_back("trigger start"); });
    trigger->OnFinish.AddListener([this] { journal_.push_back("trigger finish"); });
    zone->SetActive(true);
    walker_ = CreateObject("Walker");
    walker_->tag = "Player";
    walker_->transform().SetPosition({0, 0, 0});
    walker_->AddComponent<BoxCollider>();
    return trigger;
  }
  void WalkIn() {
    walker_->transform().SetPosition({10, 0, 0});
    // Two frames give the physics time to see the new position and deliver the contact before a
    // test reads the result.
    Step(2);
  }
  void WalkOut() {
    walker_->transform().SetPosition({0, 0, 0});
    Step(2);
  }
  SceneObject* walker_ = nullptr;
};

TEST_F(DialogueTriggerTest, EachEntryPlaysTheNextSlotOnceTheLastHasEnded) {
  AddSession(DialogueSession::Session_01, false, {});
  AddSession(DialogueSession::Session_02, false, {{DialoguePlayer::NPC, "Two"}});
  DialogueTrigger* trigger = MakeTrigger(CallDialogue::None, false);
  Step();
  EXPECT_EQ(trigger->container.Get(), container_);  // found in its parents
  WalkIn();
  EXPECT_THAT(journal_, ElementsAre("trigger start", "OnComplete", "trigger finish"));
  EXPECT_EQ(trigger->SessionCount, 1);
  // Leaving makes the next move a fresh entry, and clearing the journal leaves it with the second
  // session alone.
  WalkOut();
  journal_.clear();
  WalkIn();
  EXPECT_EQ(text_->text().substr(0, 3), "NPC");
  AdvanceSeconds(2.5);
  EXPECT_THAT(journal_, ElementsAre("trigger start", "OnComplete", "trigger finish"));
  EXPECT_TRUE(trigger->Sessions[0].Completed);
  EXPECT_TRUE(trigger->Sessions[1].Completed);
  EXPECT_EQ(trigger->SessionCount, 2);
  EXPECT_TRUE(trigger->sceneObject().activeSelf());

  // No slot left: a further entry plays nothing.
  WalkOut();
  journal_.clear();
  WalkIn();
  AdvanceSeconds(1);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(trigger->SessionCount, 2);

  // Takes the trigger back to slot 0 and clears that slot's completed mark, so the sessions can be
  // played again.
  trigger->Reset();
  EXPECT_EQ(trigger->SessionCount, 0);
  EXPECT_FALSE(trigger->Sessions[0].Completed);
}

TEST_F(DialogueTriggerTest, AnAtStartTriggerPlaysItsFirstSlotAndAContactTurnsItOff) {
  AddSession(DialogueSession::Session_01, false, {{DialoguePlayer::Boss, "Welcome"}});
  AddSession(DialogueSession::Session_02, false, {});
  // "Welcome" lasts 7 x 0.03 + 2 = 2.21 s, so a walk in right after the start meets slot 0 still
  // running. SessionCount moves on when a run ends, not when it begins, so the contact picks slot
  // 0 a second time.
  DialogueTrigger* trigger = MakeTrigger(CallDialogue::AtStart, true);
  Step();
  EXPECT_THAT(journal_, ElementsAre("trigger start"));
  WalkIn();  // during the first session: the same slot again
  EXPECT_FALSE(trigger->sceneObject().activeSelf());
  AdvanceSeconds(3);
  // Both runs of slot 0 end; the trigger's object being off does not stop them.
  EXPECT_EQ(trigger->SessionCount, 2);
  // Two finished runs raise SessionCount to 2, although slot 1 was never played.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "trigger finish"), 2);
}

TEST_F(DialogueTriggerTest, TheEnteringBodyGetsTheTriggersConstraints) {
  AddSession(DialogueSession::Session_01, false, {});
  DialogueTrigger* trigger = MakeTrigger(CallDialogue::None, false);
  // The body must be on the walker before the walk in, since the trigger sets the constraints at
  // the moment of entry.
  auto* body = walker_->AddComponent<Rigidbody>();
  trigger->OnEnterRigidbodyConstraints = RigidbodyConstraints::FreezeAll;
  WalkIn();
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(DialogueTriggerTest, OnlyTheTaggedObjectCounts) {
  AddSession(DialogueSession::Session_01, false, {});
  DialogueTrigger* trigger = MakeTrigger(CallDialogue::None, false);
  // The tag no longer equals _CompareTag, so the contact must neither start a session nor use up a
  // slot.
  walker_->tag = "Untagged";
  WalkIn();
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(trigger->SessionCount, 0);
}

}  // namespace
