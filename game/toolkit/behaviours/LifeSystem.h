#pragma once
// A lives counter shown as text: starts at numberOfLives (the maximum), loses and gains lives
// within 0..numberOfLives. Kept in memory only.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LifeSystem : public engine::Component {
  GLOSSMEND_DECLARE(LifeSystem) {
    GLOSSMEND_MEMBERS(numberOfLives, livesText, FailRewardedAds, remainingLives, LoseLife, UpdateLivesText, AddListener)
        .Method<void()>("AddLife", &LifeSystem::AddLife)
        .Method<void(int)>("AddLife", &LifeSystem::AddLife);
  }

 public:
  int numberOfLives = 3;
  engine::Handle<engine::Text> livesText;
  engine::Handle<engine::Button> FailRewardedAds;
  int remainingLives = 0;

  void Start() override;
  void LoseLife();
  void AddLife();
  void AddLife(int extraLives);
  void UpdateLivesText();
  void AddListener();

 private:
  // `value` brought into 0..numberOfLives (a negative maximum counts as 0).
  int Clamp(long long value) const;
};
