/*
 * Tests EvaluateEase, which maps a fraction of elapsed time to a fraction of the way covered. One
 * test puts every listed curve through the same checks of end points, out-of-range input and
 * bounds. The others pin single values, the overshoot of some curves and the steady rise of the
 * rest.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// A curve gets the shared checks only if it is listed here, so a new Ease value has to be added by
// hand.
constexpr Ease kAll[] = {
    Ease::Unset,      Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,
    Ease::OutExpo,    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,
    Ease::OutBounce,  Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndStaysFiniteAndNear) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
    // Input outside 0 to 1 is clamped to the nearer end, and NaN counts as 0, so a bad time cannot
    // spread into the animated value.
    EXPECT_EQ(EvaluateEase(e, -3.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 7.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(e, std::nanf("")), 0.0f);
    // No jumps at the ends (the expo curves stop within 0.1%, the circular ones are steep).
    EXPECT_NEAR(EvaluateEase(e, 1e-6f), 0.0f, 2e-3f);
    // The tolerance has to admit the circular curves: InCirc at 1 - 1e-6 is about 1 - sqrt(2e-6),
    // or 0.9986, which is 0.0014 away from the end.
    EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-6f), 1.0f, 2e-3f);
    for (int i = 1; i < 100; ++i) {
      float v = EvaluateEase(e, i / 100.0f);
      EXPECT_TRUE(std::isfinite(v));
      // The bounds are wider than 0 to 1 because the back and elastic curves overshoot on purpose.
      EXPECT_GT(v, -0.6f);
      EXPECT_LT(v, 1.6f);
    }
  }
}

TEST(Ease, UnsetIsTheLibraryDefaultOutQuad) {
  static_assert(DefaultEase == Ease::OutQuad);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_EQ(EvaluateEase(Ease::Unset, t), EvaluateEase(Ease::OutQuad, t));
}

struct Point {
  Ease ease;
  float t, value;
};

TEST(Ease, KnownValues) {
  // InOutQuad is 2 * 0.25 * 0.25 = 0.125 in its first half, and 0.75 mirrors that to 0.875. InExpo
  // at 0.5 is 2^-5 = 0.03125. OutBounce first touches 1 at 1 / 2.75, where its first arc ends.
  const Point table[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
  };
  for (const auto& p : table) EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.value, 1e-5f) << static_cast<int>(p.ease);
}

TEST(Ease, BackAndElasticOvershoot) {
  float maxOutBack = 0, minInBack = 0;
  for (int i = 1; i < 100; ++i) {
    maxOutBack = std::max(maxOutBack, EvaluateEase(Ease::OutBack, i / 100.0f));
    // InBack is OutBack turned around, so a peak of 1.1 on one side matches a dip of -0.1 on the
    // other.
    minInBack = std::min(minInBack, EvaluateEase(Ease::InBack, i / 100.0f));
  }
  EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);  // the classic 10% overshoot
  EXPECT_NEAR(minInBack, -0.1f, 0.01f);
  EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Ease, MonotoneCurvesNeverGoBack) {
  // The elastic, back and bounce curves are left out because they turn back on the way.
  const Ease monotone[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                           Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
                           Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,
                           Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
                           Ease::OutCirc,    Ease::InOutCirc};
  for (Ease e : monotone) {
    float prev = 0;
    for (int i = 1; i <= 200; ++i) {
      float v = EvaluateEase(e, i / 200.0f);
      // The small slack absorbs float rounding where a curve is nearly flat and neighbouring
      // samples are almost equal.
      EXPECT_GE(v, prev - 1e-6f) << static_cast<int>(e) << " at " << i;
      prev = v;
    }
  }
}

}  // namespace
}  // namespace engine
