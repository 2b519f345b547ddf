// The gameplay's own typewriter text.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Typingtext.h"

using namespace engine;

namespace {

class TypingTest : public gameplay::test::LevelTest {
 protected:
  Typingtext* Typist(const std::string& shown) {
    label = Create<Text>("Label");
    label->SetText(shown);
    SceneObject* obj = CreateObject("Intro", nullptr, false);
    auto* source = obj->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    auto* t = obj->AddComponent<Typingtext>();
    t->textMeshPro = label;
    obj->SetActive(true);
    return t;
  }
  AudioSource* Own() const { return SceneObject::Find("Intro")->GetComponent<AudioSource>(); }

  Text* label = nullptr;
};

// With the default speed every wait ends on the next frame: one 16-bit unit per frame, each
// with the key sound; a character outside the basic plane takes two frames.
TEST_F(TypingTest, TypesOneUnitPerFrameWithTheKeySound) {
  AudioSource* key = SoundObject("typing").GetComponent<AudioSource>();
  Typist("Hi \xF0\x9F\x9A\x97!");  // "Hi 🚗!" is 6 units
  Step();
  EXPECT_EQ(label->text(), "H");
  EXPECT_TRUE(key->isPlaying());
  Step(2);
  EXPECT_EQ(label->text(), "Hi ");
  Step();
  EXPECT_EQ(label->text(), "Hi \xF0\x9F\x9A\x97");
  Step();
  EXPECT_EQ(label->text(), "Hi \xF0\x9F\x9A\x97");
  Step();
  EXPECT_EQ(label->text(), "Hi \xF0\x9F\x9A\x97!");
  Step(5);
  EXPECT_EQ(label->text(), "Hi \xF0\x9F\x9A\x97!");
}

TEST_F(TypingTest, TextSetByAnotherScriptStaysAndTheRestFollows) {
  Typist("abc");
  Step();
  label->SetText("X");
  Step(2);
  EXPECT_EQ(label->text(), "Xbc");
}

TEST_F(TypingTest, AnEmptyTextTypesNothingAndTheStartSoundStillPlays) {
  AudioSource* key = SoundObject("typing").GetComponent<AudioSource>();
  Typist("");
  AdvanceSeconds(2.9);
  EXPECT_FALSE(key->isPlaying());
  EXPECT_FALSE(Own()->isPlaying());
  AdvanceSeconds(0.2);
  EXPECT_TRUE(Own()->isPlaying());
  EXPECT_EQ(label->text(), "");
}

}  // namespace
