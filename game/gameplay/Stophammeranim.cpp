/*
 * The three cracksound methods each pass their own GameSounds index, 5 to 7, to Strike.
 * Stopanimation switches the animator off and sends tool 5 out.
 */
#include "game/gameplay/Stophammeranim.h"

#include "engine/anim/Animator.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/LevelTasks.h"
#include "game/gameplay/SoundController.h"

GLOSSMEND_DEFINE(Stophammeranim);

void Stophammeranim::Stopanimation() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  gameplay::FinishTool(5, "Stophammeranim");
}

void Stophammeranim::cracksound1play() { Strike(5); }
void Stophammeranim::cracksound1play1() { Strike(6); }
void Stophammeranim::cracksound1play2() { Strike(7); }

void Stophammeranim::Strike(int sound) {
  // A missing "Square" is reported and costs only the flash; the crack sound still plays.
  if (engine::SceneObject* square = gameplay::FindNamed("Square", "Stophammeranim"))
    engine::Tweens::Restart(*square, "hiteffect");
  SoundController::Play(sound);
}
