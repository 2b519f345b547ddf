/*
 * Emits, moves and draws the particles of one component. Play, Stop and Clear fan out over the
 * family and act on each system through PlayOne, StopOne and ClearOne, while Emit acts on this
 * system alone. The module then calls Simulate, which ages, moves and spawns the entries of
 * particles_, and Draw, which projects them to the screen.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleModule.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GLOSSMEND_DEFINE(ParticleBurst);

GLOSSMEND_DEFINE(ParticleSystem);

namespace {
uint32_t gSeed = 12345;  // each system its own reproducible sequence; the game's Random is untouched
}

ParticleSystem::ParticleSystem() : rng_(gSeed++) {}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return GetComponentsInChildren<ParticleSystem>(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) p->StopOne(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->ClearOne();
}

void ParticleSystem::PlayOne() {
  // Comes before the early return, so a system that is already playing is registered too; Add
  // ignores duplicates.
  if (ParticleModule* m = Engine::FindModule<ParticleModule>()) m->Add(*this);
  if (playing_) return;
  playing_ = emitting_ = true;
  time_ = 0.0;
  emitCarry_ = 0.0;
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior behavior) {
  playing_ = emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Stop(bool withChildren) { Stop(withChildren, ParticleSystemStopBehavior::StopEmitting); }

void ParticleSystem::ClearOne() {
  particles_.clear();
  // Emission is over and no particle is left to wait for, so play ends here instead of at the next
  // Simulate.
  if (playing_ && !emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  // Simulate ages and moves particles even when the system is stopped, but only if the module
  // knows it.
  if (ParticleModule* m = Engine::FindModule<ParticleModule>()) m->Add(*this);
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  // Particles beyond the room are dropped, not deferred: with 990 of 1000 alive, a burst of 30
  // adds 10. Lowering maxParticles below the present count gives a room of 0.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  if (count <= 0) return;
  const Vector3 origin = transform().position();
  const Vector3 up = transform().up();
  // The distribution needs its lower bound not above the upper one, which fabs ensures for a
  // negative shapeAngle.
  std::uniform_real_distribution<float> spread(-std::fabs(shapeAngle), std::fabs(shapeAngle));
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    const Vector3 dir = Quaternion::AngleAxis(spread(rng_), Vector3::Forward()) * up;
    p.velocity = dir * startSpeed;
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(double dt) {
  if (dt < 0) dt = 0;
  const float fdt = static_cast<float>(dt);
  const Vector2 g = Physics2D::gravity() * gravityModifier;
  // Ageing and moving come before emission, so a particle spawned in this call keeps its full
  // lifetime and stays at the emitter until the next one.
  std::erase_if(particles_, [fdt](Particle& p) {
    p.remainingLifetime -= fdt;
    return p.remainingLifetime <= 0.0f;
  });
  for (Particle& p : particles_) {
    p.velocity += Vector3(g.x, g.y, 0.0f) * fdt;
    p.position += p.velocity * fdt;
  }
  if (playing_ && emitting_) {
    // The lower limit keeps a zero or negative duration from giving segments that never use up the
    // remaining time.
    const double cycle = std::max(static_cast<double>(duration), 1e-4);
    double remaining = dt;
    // One step may cross cycle ends, so it is cut into segments: with duration 5, time_ 4.9 and dt
    // 0.3, the passes cover 0.1 and then 0.2 of the next cycle. The guard bounds the work when the
    // duration is tiny against dt.
    for (int guard = 0; guard < 1000 && remaining > 0; ++guard) {
      if (time_ >= cycle) {  // also when the duration was shortened while playing
        if (!looping) {
          emitting_ = false;
          break;
        }
        time_ = 0.0;
      }
      const double seg = std::min(remaining, cycle - time_);
      const double a = time_, b = time_ + seg;
      // The interval includes its start but not its end, so a burst on the border of two segments
      // fires once.
      for (const ParticleBurst& burst : bursts)
        if (burst.time >= a && burst.time < b) Spawn(burst.count);
      // The fraction is carried over: a rate of 10 at 0.016 s owes 0.16 per step, so the seventh
      // step reaches 1.12, spawns one and keeps 0.12.
      emitCarry_ += std::max(0.0f, rateOverTime) * seg;
      const int n = static_cast<int>(std::floor(emitCarry_));
      emitCarry_ -= n;
      Spawn(n);
      time_ = b;
      remaining -= seg;
      if (time_ >= cycle) {
        if (!looping) {
          emitting_ = false;
          break;
        }
        time_ = 0.0;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw() const {
  if (particles_.empty() || !Graphics::active()) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  std::shared_ptr<Texture2D> tex = sprite ? sprite->texture() : nullptr;
  const Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
  for (const Particle& p : particles_) {
    Vector3 c = cam->WorldToScreenPoint(p.position);
    // Projecting a second point half a size to the camera's right gives the half width in screen
    // units, so the quad follows the camera's zoom.
    Vector3 e = cam->WorldToScreenPoint(p.position + cam->transform().right() * (p.size * 0.5f));
    const float half = Vector2::Distance(c.XY(), e.XY());
    Graphics::DrawQuad(Rect{c.x - half, c.y - half, 2 * half, 2 * half}, tex, p.color, uv);
  }
}

void ParticleSystem::OnEnable() {
  if (ParticleModule* m = Engine::FindModule<ParticleModule>()) m->Add(*this);
  if (playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() { StopOne(ParticleSystemStopBehavior::StopEmittingAndClear); }

}  // namespace engine
