#include "game/toolkit/screens/Logo.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"

using namespace engine;

GLOSSMEND_DEFINE(Logo);

namespace {
// The hop goes to this local height, not by it: a logo resting on the line barely moves.
constexpr float kHopHeight = 0.1f;
constexpr float kHopSeconds = 0.5f;
constexpr double kBetweenLogos = 0.2;
constexpr double kBetweenPasses = 2.0;
}  // namespace

void Logo::OnEnable() { StartRoutine(HopLoop()); }

Routine Logo::HopLoop() {
  while (true) {
    for (size_t i = 0; i < logos.size(); ++i) {
      if (SceneObject* logo = logos[i].Get()) {
        Transform& t = logo->transform();
        const float restY = t.localPosition().y;
        Handle<SceneObject> target(logo);
        Tweens::LocalMoveY(t, kHopHeight, kHopSeconds).OnComplete([target, restY] {
          if (SceneObject* o = target.Get()) Tweens::LocalMoveY(o->transform(), restY, kHopSeconds);
        });
      }
      co_await WaitSeconds(kBetweenLogos);
    }
    co_await WaitSeconds(kBetweenPasses);
  }
}
