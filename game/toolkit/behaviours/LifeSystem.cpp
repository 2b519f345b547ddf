/*
 * Start fills the counter, and each later change goes through Clamp and then UpdateLivesText, so
 * the stored number and the text stay in step.
 */
#include "game/toolkit/behaviours/LifeSystem.h"

#include <algorithm>
#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

GLOSSMEND_DEFINE(LifeSystem);

int LifeSystem::Clamp(long long value) const {
  // std::clamp needs a low bound no higher than the high one, so a negative maximum is raised to 0
  // first.
  const long long top = std::max(numberOfLives, 0);
  return static_cast<int>(std::clamp(value, 0LL, top));
}

void LifeSystem::Start() {
  // Replaces whatever remainingLives was loaded with from the scene.
  remainingLives = Clamp(numberOfLives);
  UpdateLivesText();
  AddListener();
}

void LifeSystem::UpdateLivesText() {
  if (livesText) livesText->SetText(std::to_string(remainingLives));
}

void LifeSystem::AddListener() {
  if (!FailRewardedAds) return;
  FailRewardedAds->onClick.RemoveAllListeners();  // only code-added ones; the scene's stay
  FailRewardedAds->onClick.AddListener([] {});
}

// 64-bit sums, so that no count of extra lives can overflow past the clamp.
void LifeSystem::LoseLife() {
  remainingLives = Clamp(static_cast<long long>(remainingLives) - 1);
  UpdateLivesText();
}

void LifeSystem::AddLife() {
  remainingLives = Clamp(static_cast<long long>(remainingLives) + 1);
  UpdateLivesText();
}

void LifeSystem::AddLife(int extraLives) {
  // A negative count takes lives away: with 2 left, -5 sums to -3 and is stored as 0.
  remainingLives = Clamp(static_cast<long long>(remainingLives) + extraLives);
  UpdateLivesText();
}
