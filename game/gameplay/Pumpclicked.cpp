/*
 * A press restarts the "pumping" tween and starts a routine of its own, which plays the pump
 * sound, waits, and then raises the shared pumpcounter. The new count picks the tyre look, and the
 * routine that reaches 3 waits once more before sending the parent out.
 */
#include "game/gameplay/Pumpclicked.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/LevelTasks.h"

GLOSSMEND_DEFINE(Pumpclicked);

namespace {
constexpr const char* kWho = "Pumpclicked";
constexpr double kPumpSeconds = 0.77;
constexpr int kTyrePart = 2;  // the entry of CarManager.Carparts that shows the tyre
}  // namespace

void Pumpclicked::Start() { pumpcounter = 0; }

void Pumpclicked::OnMouseDown() { Pumping(); }

void Pumpclicked::Pumping() {
  engine::Tweens::Restart(sceneObject(), "pumping");
  StartRoutine(Pump());
}

engine::Routine Pumpclicked::Pump() {
  if (engine::SceneObject* pump = gameplay::FindNamed("airpump", kWho))
    if (auto* source = pump->GetComponent<engine::AudioSource>()) source->Play();
  co_await engine::WaitSeconds(kPumpSeconds);
  // Counting after the wait keeps overlapping presses apart: presses at 0 and 0.3 seconds become
  // counts 1 and 2 at about 0.77 and 1.07 seconds.
  pumpcounter += 1;
  // A fourth press still plays the tween and the sound, but ends here without touching the tyre or
  // the parent.
  if (pumpcounter < 1 || pumpcounter > 3) co_return;
  CarManager* cars = CarManager::instance.Get();
  engine::SceneObject* tyre = cars ? gameplay::Entry(cars->Carparts, kTyrePart, "Carparts", kWho) : nullptr;
  if (!cars) gameplay::ReportMissing(kWho, "CarManager");
  auto* renderer = tyre ? tyre->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Counts start at 1 and the list at 0, so count 3 takes tyres[2]. A shorter list leaves the tyre
  // as it is and logs an error.
  const size_t look = static_cast<size_t>(pumpcounter - 1);
  if (renderer && look < tyres.size()) renderer->sprite = tyres[look];
  else if (tyre) gameplay::ReportMissing(kWho, "tyre look " + std::to_string(pumpcounter));
  if (pumpcounter != 3) co_return;
  co_await engine::WaitSeconds(kPumpSeconds);
  if (engine::Transform* parent = transform().parent()) engine::Tweens::Restart(parent->GetSceneObject(), "s1");
}
