/*
 * Builds tweens from typed calls and hands them to the TweenModule. Each property shorthand goes
 * through Make with a property, a target, a channel count and an end value; the start value is not
 * taken here but read by the module when the tween starts. The To overloads attach their getter
 * and setter afterwards, through the new handle. When no module is found, creation gives an empty
 * handle, and the calls that ask the module to kill, restart or search do nothing and give 0 or
 * false.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Channel count and target type must match what the module's Read and Apply expect for the
// property, as they cast without checking. A target already being destroyed gives an empty handle.
Tween Make(TweenProperty property, Object* target, uint8_t channels, std::array<float, 4> to, float duration,
           uint8_t axisMask = 0xF) {
  TweenModule* m = Engine::FindModule<TweenModule>();
  if (!m) return {};
  TweenData d;
  d.property = property;
  d.channels = channels;
  d.axisMask = axisMask;
  if (target) {
    if (target->IsDestroying()) return {};
    d.target = target;
    d.hasTarget = true;
  }
  d.to = to;
  d.duration = SecondsAsWritten(duration);
  return m->Create(std::move(d));
}

std::array<float, 4> V3(Vector3 v) { return {v.x, v.y, v.z, 0}; }
std::array<float, 4> C4(Color c) { return {c.r, c.g, c.b, c.a}; }
// Transform tweens target the scene object, which is the type Read and Apply cast to and the one
// Kill(Transform) looks up.
SceneObject* Owner(Transform& t) { return &t.GetSceneObject(); }

}  // namespace

Tween Tweens::AnchorPos(RectTransform& rt, Vector2 end, float d) {
  return Make(TweenProperty::AnchoredPosition, &rt, 2, {end.x, end.y, 0, 0}, d);
}
// The mask limits writing to x, so the 0 given for y is never applied. AnchorPosY uses bit 2 and
// puts its value in the second channel; the X and Y variants of Move and LocalMove work alike.
Tween Tweens::AnchorPosX(RectTransform& rt, float end, float d) {
  return Make(TweenProperty::AnchoredPosition, &rt, 2, {end, 0, 0, 0}, d, 0x1);
}
Tween Tweens::AnchorPosY(RectTransform& rt, float end, float d) {
  return Make(TweenProperty::AnchoredPosition, &rt, 2, {0, end, 0, 0}, d, 0x2);
}
Tween Tweens::Fade(Graphic& g, float a, float d) { return Make(TweenProperty::GraphicAlpha, &g, 1, {a, 0, 0, 0}, d); }
Tween Tweens::Fade(CanvasGroup& g, float a, float d) { return Make(TweenProperty::GroupAlpha, &g, 1, {a, 0, 0, 0}, d); }
Tween Tweens::ColorTo(Graphic& g, Color c, float d) { return Make(TweenProperty::GraphicColor, &g, 4, C4(c), d); }
// The end value is held to 0..1 and NaN becomes 0, so 1.4 ends at 1. The fades take their alpha as
// given.
Tween Tweens::Fill(Image& i, float a, float d) {
  return Make(TweenProperty::FillAmount, &i, 1, {std::isnan(a) ? 0.0f : Mathf::Clamp01(a), 0, 0, 0}, d);
}

Tween Tweens::Move(Transform& t, Vector3 e, float d) { return Make(TweenProperty::Position, Owner(t), 3, V3(e), d); }
Tween Tweens::MoveX(Transform& t, float e, float d) {
  return Make(TweenProperty::Position, Owner(t), 3, {e, 0, 0, 0}, d, 0x1);
}
Tween Tweens::MoveY(Transform& t, float e, float d) {
  return Make(TweenProperty::Position, Owner(t), 3, {0, e, 0, 0}, d, 0x2);
}
Tween Tweens::LocalMove(Transform& t, Vector3 e, float d) {
  return Make(TweenProperty::LocalPosition, Owner(t), 3, V3(e), d);
}
Tween Tweens::LocalMoveX(Transform& t, float e, float d) {
  return Make(TweenProperty::LocalPosition, Owner(t), 3, {e, 0, 0, 0}, d, 0x1);
}
Tween Tweens::LocalMoveY(Transform& t, float e, float d) {
  return Make(TweenProperty::LocalPosition, Owner(t), 3, {0, e, 0, 0}, d, 0x2);
}
Tween Tweens::Scale(Transform& t, Vector3 e, float d) { return Make(TweenProperty::LocalScale, Owner(t), 3, V3(e), d); }
Tween Tweens::Scale(Transform& t, float e, float d) { return Scale(t, Vector3{e, e, e}, d); }
Tween Tweens::Rotate(Transform& t, Vector3 e, float d) { return Make(TweenProperty::Rotation, Owner(t), 3, V3(e), d); }
Tween Tweens::LocalRotate(Transform& t, Vector3 e, float d) {
  return Make(TweenProperty::LocalRotation, Owner(t), 3, V3(e), d);
}

Tween Tweens::Fade(SpriteRenderer& s, float a, float d) {
  return Make(TweenProperty::SpriteAlpha, &s, 1, {a, 0, 0, 0}, d);
}
Tween Tweens::ColorTo(SpriteRenderer& s, Color c, float d) { return Make(TweenProperty::SpriteColor, &s, 4, C4(c), d); }

// Made without a target, so unless it is given one, no object's destruction ends the tween, and
// what the closures capture must outlive it. Attaching them after Create is in time, since the
// first read happens in Step. A missing getter starts from 0, and a missing setter writes nothing.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float d) {
  Tween h = Make(TweenProperty::Custom, nullptr, 1, {end, 0, 0, 0}, d);
  if (TweenData* t = Engine::FindModule<TweenModule>() ? Engine::FindModule<TweenModule>()->Resolve(h) : nullptr) {
    t->get = [g = std::move(getter)](float* out) { out[0] = g ? g() : 0.0f; };
    t->set = [s = std::move(setter)](const float* v) {
      if (s) s(v[0]);
    };
  }
  return h;
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float d) {
  Tween h = Make(TweenProperty::Custom, nullptr, 3, V3(end), d);
  if (TweenData* t = Engine::FindModule<TweenModule>() ? Engine::FindModule<TweenModule>()->Resolve(h) : nullptr) {
    t->get = [g = std::move(getter)](float* out) {
      Vector3 v = g ? g() : Vector3{};
      out[0] = v.x;
      out[1] = v.y;
      out[2] = v.z;
    };
    t->set = [s = std::move(setter)](const float* v) {
      if (s) s({v[0], v[1], v[2]});
    };
  }
  return h;
}

// All four channels are tweened, alpha included.
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float d) {
  Tween h = Make(TweenProperty::Custom, nullptr, 4, C4(end), d);
  if (TweenData* t = Engine::FindModule<TweenModule>() ? Engine::FindModule<TweenModule>()->Resolve(h) : nullptr) {
    t->get = [g = std::move(getter)](float* out) {
      Color c = g ? g() : Color{};
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
    };
    t->set = [s = std::move(setter)](const float* v) {
      if (s) s({v[0], v[1], v[2], v[3]});
    };
  }
  return h;
}

// Matches the exact object: a tween on a Graphic is not found through its scene object.
int Tweens::Kill(const Object& target, bool complete) {
  TweenModule* m = Engine::FindModule<TweenModule>();
  return m ? m->KillTarget(&target, complete) : 0;
}

int Tweens::Kill(const Transform& target, bool complete) { return Kill(target.GetSceneObject(), complete); }

int Tweens::KillById(const std::string& id, bool complete) {
  TweenModule* m = Engine::FindModule<TweenModule>();
  return m ? m->KillId(id, complete) : 0;
}

void Tweens::KillAll() {
  if (TweenModule* m = Engine::FindModule<TweenModule>()) m->KillAll();
}

int Tweens::RestartById(const std::string& id) {
  TweenModule* m = Engine::FindModule<TweenModule>();
  return m ? m->RestartId(id) : 0;
}

// A tween waiting out its delay counts, since playing is already true; paused and finished ones do
// not. The scan stops at the first match.
bool Tweens::IsTweening(const Object& target) {
  TweenModule* m = Engine::FindModule<TweenModule>();
  if (!m) return false;
  bool found = false;
  m->ForEach([&](Tween, TweenData& t) {
    found = t.hasTarget && t.target.Get() == &target && t.playing;
    return !found;
  });
  return found;
}

// Goes through the components rather than the module's ids, so a TweenAnimation whose tween was
// killed is included and makes a new one. The result counts the components on this object with
// that id.
int Tweens::Restart(SceneObject& obj, const std::string& id) {
  int n = 0;
  for (TweenAnimation* a : obj.GetComponents<TweenAnimation>()) {
    if (a->id != id) continue;
    a->Restart();
    ++n;
  }
  return n;
}

}  // namespace engine
