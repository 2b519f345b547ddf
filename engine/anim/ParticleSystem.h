#pragma once
// Simple sprite particles, simulated in world space after Update (module order 45) and drawn
// as coloured, textured quads through Graphics over the world when a surface is attached.
//
// States: Play starts emitting (from time 0, or goes on when already playing). A system that
// does not loop stops emitting after `duration` and stays playing until its last particle has
// died. Stop ends emission at once (isPlaying false); the particles alive live out their
// lifetime unless StopEmittingAndClear. Each time the object becomes active, playOnAwake
// starts the system; deactivating it stops and clears it. Particles leave the emitter along
// its transform's up, spread within ±shapeAngle degrees about its z axis.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {

class Sprite;

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle of `duration`
  int count = 30;
  GLOSSMEND_DECLARE_RECORD(ParticleBurst) { GLOSSMEND_MEMBERS(time, count); }
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 0.0f;
  float remainingLifetime = 0.0f;
  float size = 1.0f;
  Color color = Color::White();
};

class ParticleSystem final : public Component {
  GLOSSMEND_DECLARE(ParticleSystem) {
    GLOSSMEND_MEMBERS(duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor, gravityModifier,
                      rateOverTime, bursts, maxParticles, shapeAngle, sprite, sortingOrder, useUnscaledTime, Clear)
        .Method<void(bool)>("Play", &ParticleSystem::Play)
        .Method<void(bool)>("Stop", &ParticleSystem::Stop);
  }

 public:
  float duration = 5.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;  // seconds
  float startSpeed = 5.0f;     // world units per second
  float startSize = 1.0f;      // world units
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  // × the 2D gravity
  float rateOverTime = 10.0f;    // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float shapeAngle = 25.0f;
  std::shared_ptr<Sprite> sprite;  // nullptr: plain colour squares
  int sortingOrder = 0;
  bool useUnscaledTime = false;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);  // StopEmitting
  void Stop(bool withChildren, ParticleSystemStopBehavior behavior);
  void Clear(bool withChildren = true);  // removes the particles alive
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return static_cast<float>(time_); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Particle module: one frame of `deltaSeconds`.
  void Simulate(double deltaSeconds);
  void Draw() const;

  ParticleSystem();
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void PlayOne();
  void StopOne(ParticleSystemStopBehavior behavior);
  void ClearOne();
  void Spawn(int count);

  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0.0;       // seconds into the current cycle
  double emitCarry_ = 0.0;  // fractional particles owed by the rate
  std::vector<Particle> particles_;
  std::minstd_rand rng_;
};

}  // namespace engine
