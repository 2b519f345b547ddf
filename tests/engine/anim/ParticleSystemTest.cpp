/*
 * Runs ParticleSystem in fixed steps of 0.1 s and checks playback state, particle counts, motion,
 * child systems, drawing and scene fields. Most tests take an idle system from Make, set its
 * fields, start it with Play or Emit and then Step. Lifetimes and burst times are chosen against
 * the step length, so the expected counts hold only for that step.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

class ParticleSystemTest : public test::EngineTest {
 protected:
  static constexpr double kDt = 0.1;
  // A system that is not started by itself.
  ParticleSystem* Make(const std::string& name = "Brush", Transform* parent = nullptr) {
    // Created inactive because activation is what starts a system with playOnAwake. The flag has
    // to be cleared before SetActive, or the system would already be playing.
    SceneObject* o = CreateObject(name, parent, false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    o->SetActive(true);
    return p;
  }
};

TEST_F(ParticleSystemTest, PlayStopAndIsPlaying) {
  ParticleSystem* p = Make();
  p->rateOverTime = 10;
  p->startLifetime = 0.45f;
  // A system that was never played emits nothing, even with a rate set.
  Step(3, kDt);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), 0);

  p->Play();
  EXPECT_TRUE(p->isPlaying());
  Step(10, kDt);  // 1 s at 10 per second, each living 4 frames and a half
  EXPECT_TRUE(p->isPlaying());
  EXPECT_NEAR(p->particleCount(), 5, 1);

  p->Stop();  // emission ends; the particles alive live out their lifetime
  // No longer playing is not the same as stopped: isStopped stays false while particles are alive.
  // Six more steps, 0.6 s, outlast the 0.45 s lifetime.
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isStopped());
  EXPECT_GT(p->particleCount(), 0);
  Step(6, kDt);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isStopped());

  p->Play();
  Step(3, kDt);
  // This variant removes the living particles at once, without a Step.
  p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeWithinTheDuration) {
  ParticleSystem* p = Make();
  p->looping = false;
  p->duration = 1.0f;
  p->rateOverTime = 0;
  p->bursts = {{0.0f, 4}, {0.5f, 6}, {2.0f, 100}};  // the last lies past the duration
  p->startLifetime = 0.35f;
  p->Play();
  Step(1, kDt);
  EXPECT_EQ(p->particleCount(), 4);
  // The clock is now at 0.5 s and the first four particles have outlived 0.35 s. The second burst
  // is still to come, because a step includes its start time but not its end.
  Step(4, kDt);
  EXPECT_EQ(p->particleCount(), 0);
  Step(1, kDt);  // [0.5, 0.6)
  EXPECT_EQ(p->particleCount(), 6);
  // Runs well beyond 2 s, so the count of 0 and the end of playback show that the burst past the
  // duration is not waited for.
  Step(30, kDt);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, WithoutLoopingItPlaysUntilTheLastParticleDies) {
  ParticleSystem* p = Make();
  p->looping = false;
  p->duration = 0.5f;
  p->rateOverTime = 0;
  p->bursts = {{0.0f, 2}};
  p->startLifetime = 1.0f;
  p->Play();
  // 0.7 s is past the 0.5 s duration, so emission has ended, but the particles live for 1 s and
  // keep the system playing.
  Step(7, kDt);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying()) << "particles still alive";
  EXPECT_EQ(p->particleCount(), 2);
  Step(5, kDt);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  p->Play();  // starts over
  Step(1, kDt);
  EXPECT_EQ(p->particleCount(), 2);
}

TEST_F(ParticleSystemTest, GameTimeStandsStillAtTimeScaleZero) {
  ParticleSystem* p = Make();
  p->rateOverTime = 0;
  p->bursts = {{0.0f, 3}};
  p->Play();
  SetTimeScale(0.0f);
  // Steps without game time cover no interval, so even the burst at time 0 does not fire yet.
  Step(3, kDt);
  EXPECT_EQ(p->particleCount(), 0);
  SetTimeScale(1.0f);
  Step(3, kDt);
  EXPECT_EQ(p->particleCount(), 3) << "the burst at 0 fires once";
  p->useUnscaledTime = true;
  p->Clear();
  // Stopping before Play rewinds the system; its burst at 0 has already fired and would not come
  // again otherwise.
  p->Stop();
  p->Play();
  SetTimeScale(0.0f);
  Step(1, kDt);
  EXPECT_EQ(p->particleCount(), 3);
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBursts) {
  ParticleSystem* p = Make();
  p->duration = 1.0f;
  p->rateOverTime = 0;
  p->bursts = {{0.0f, 3}};
  p->startLifetime = 10.0f;
  p->Play();
  // 2.5 s contains the start of three passes, at 0, 1 and 2 s, giving 3 × 3 = 9 particles. The 10
  // s lifetime keeps any of them from dying meanwhile.
  Step(25, kDt);
  EXPECT_EQ(p->particleCount(), 9);
  // Clear removes the particles but does not end playback.
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesMoveWithSpeedAndGravity) {
  ParticleSystem* p = Make();
  p->transform().SetPosition({2, 0, 0});
  // With no spread the particle leaves straight up, so x stays at 2 and the whole start speed is
  // in y.
  p->shapeAngle = 0;
  p->startSpeed = 3;
  p->startColor = Color(1, 0, 0, 0.5f);
  p->startSize = 0.25f;
  p->rateOverTime = 0;
  p->Emit(1);
  // Set after Emit, so gravity must be applied during each step and not fixed at birth. After 1 s
  // the velocity is 3 - 9.81 = -6.81, and y lies below the 3 it would reach without gravity.
  p->gravityModifier = 1;
  Step(10, kDt);
  ASSERT_EQ(p->particleCount(), 1);
  const Particle& q = p->particles()[0];
  EXPECT_FLOAT_EQ(q.position.x, 2.0f);
  EXPECT_NEAR(q.velocity.y, 3.0f - 9.81f, 1e-3);
  EXPECT_LT(q.position.y, 3.0f);
  EXPECT_EQ(q.color, Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(q.size, 0.25f);
}

TEST_F(ParticleSystemTest, WithChildrenAndPlayOnAwake) {
  ParticleSystem* parent = Make("Tool");
  ParticleSystem* child = Make("Spray", &parent->transform());
  // Passing false leaves child systems alone; without an argument Play and Stop include them.
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());

  SceneObject* o = CreateObject("Bubbles", nullptr, false);
  auto* awake = o->AddComponent<ParticleSystem>();
  EXPECT_FALSE(awake->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(awake->isPlaying());
  Step(5, kDt);
  EXPECT_GT(awake->particleCount(), 0);
  // Deactivating the object ends playback and drops its particles immediately.
  o->SetActive(false);
  EXPECT_FALSE(awake->isPlaying());
  EXPECT_EQ(awake->particleCount(), 0);
}

// Copies each presented draw list over the previous one, so the vertices can be examined after the
// step has finished.
struct CapturingSurface : RenderSurface {
  DrawList last;
  void Present(const DrawList& list) override { last = list; }
};

TEST_F(ParticleSystemTest, DrawnAsQuadsWhereTheCameraSeesThem) {
  SceneObject* camObj = CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = true;
  CapturingSurface surface;
  Engine::FindModule<RenderModule>()->Attach(&surface);

  ParticleSystem* p = Make();
  p->transform().SetPosition({1, 2, 0});
  p->startSpeed = 0;
  p->startSize = 0.5f;
  p->startColor = Color(0, 1, 0, 1);
  p->Emit(1);
  Step(1, kDt);
  // The surface is a local variable, so it must be detached before it goes out of scope.
  Engine::FindModule<RenderModule>()->Detach(&surface);

  const Vector3 centre = cam->WorldToScreenPoint({1, 2, 0});
  // Half of size 0.5 is 0.25 world units; projecting a point that far to the right of the centre
  // gives the same distance on screen.
  const float half = Vector3::Distance(cam->WorldToScreenPoint({1.25f, 2, 0}), centre);
  int found = 0;
  // The particle's pure green picks its vertices out of everything drawn. Each must be a corner,
  // half a side from the centre on both axes.
  for (const UIVertex& v : surface.last.vertices)
    if (v.color == Color(0, 1, 0, 1)) {
      ++found;
      EXPECT_NEAR(std::fabs(v.position.x - centre.x), half, 0.01f);
      EXPECT_NEAR(std::fabs(v.position.y - centre.y), half, 0.01f);
    }
  EXPECT_EQ(found, 4) << "one quad";
}

TEST_F(ParticleSystemTest, FieldsAsScenesWriteThem) {
  auto* p = CreateInactive<ParticleSystem>("Water");
  const TypeInfo* type = TypeRegistry::Get().TypeOf(*p);
  ASSERT_NE(type, nullptr);
  LoadContext ctx("scenes/test.json");
  detail::ReadRecordFields(*type, type->fromObject(p), Json::parse(R"({"duration": 2, "looping": false,
      "playOnAwake": false, "startLifetime": 0.5, "startSpeed": 1, "startSize": 0.2,
      "startColor": {"r": 0, "g": 0.5, "b": 1, "a": 1}, "gravityModifier": 0.3, "rateOverTime": 0,
      "bursts": [{"time": 0, "count": 7}]})"),
                           ctx, "");
  ASSERT_EQ(p->bursts.size(), 1u);
  EXPECT_EQ(p->bursts[0].count, 7);
  EXPECT_EQ(p->startColor, Color(0, 0.5f, 1, 1));
  p->sceneObject().SetActive(true);
  // Activation did not start it, so the playOnAwake value from the JSON was in place in time.
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  Step(1, kDt);
  EXPECT_EQ(p->particleCount(), 7);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSystem* p = Make();
  p->maxParticles = 5;
  // The request exceeds the limit, so only the first 5 particles are created and the other 15 are
  // dropped.
  p->Emit(20);
  EXPECT_EQ(p->particleCount(), 5);
}

}  // namespace
}  // namespace engine
