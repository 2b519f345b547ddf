/*
 * Checks that ParticleColors collects the active particle systems on its object and below it at
 * start, and that SetColor then recolours just those. The four systems differ in where they sit,
 * whether they are active and when they were added.
 */
#include "game/toolkit/colors/ParticleColors.h"

#include "engine/anim/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

class ParticleColorsTest : public engine::test::EngineTest {};

TEST_F(ParticleColorsTest, RecoloursTheActiveSystemsFoundAtStartAndDimsTheGlowTrail) {
  engine::SceneObject* fx = CreateObject("Sparks");
  auto* own = fx->AddComponent<engine::ParticleSystem>();
  auto* glow = CreateObject("GlowTrail", &fx->transform())->AddComponent<engine::ParticleSystem>();
  auto* hidden = CreateObject("Hidden", &fx->transform(), false)->AddComponent<engine::ParticleSystem>();
  auto* colors = fx->AddComponent<ParticleColors>();
  Step();
  auto* late = CreateObject("Late", &fx->transform())->AddComponent<engine::ParticleSystem>();

  const engine::Color c{0.2f, 0.4f, 0.6f, 1};
  colors->SetColor(c);
  EXPECT_EQ(own->startColor, c);
  // The trail keeps the colour's channels but gets alpha 35 / 255, about 0.137, whatever alpha was
  // passed.
  EXPECT_EQ(glow->startColor, c.WithAlpha(35 / 255.0f));
  EXPECT_EQ(hidden->startColor, engine::Color::White()) << "inactive at start: not collected";
  EXPECT_EQ(late->startColor, engine::Color::White()) << "added after start: not collected";
}

}  // namespace
