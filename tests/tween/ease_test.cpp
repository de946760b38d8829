// The easing curves: exact ends for every ease, and known values in between.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::EvaluateEase;

namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int i = static_cast<int>(Ease::Unset); i <= static_cast<int>(Ease::InOutFlash); ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
    // Out of range times are held at the ends.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
  }
}

TEST(Ease, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
    float overshoot = engine::kEaseDefault;
    float period = engine::kEaseDefault;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710677f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoot 1.70158 goes past the end
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.25f, 3.0f},  // (−0.5)² × (4 × −0.5 + 3) + 1
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.075f, 1.0f},        // a quarter period in it crosses the end …
      {Ease::OutElastic, 0.15f, 1.35355339f},  // … and peaks 2^−1.5 past it
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::Flash, 0.5f, 0.5f},
      {Ease::Flash, 0.5f, 1.0f, 2.0f},  // two swings: at the far end half-way …
      {Ease::Flash, 1.0f, 0.0f, 2.0f},  // … and back on the start at the end
      {Ease::OutFlash, 0.5f, 0.85355339f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.overshoot, c.period), c.expected, 2e-6f);
  }
}

TEST(Ease, ElasticAndFlashShapeParametersChangeTheCurve) {
  // A larger amplitude swings further; a decaying flash swings less.
  float plain = EvaluateEase(Ease::OutElastic, 0.1f);
  float wide = EvaluateEase(Ease::OutElastic, 0.1f, 2.0f);
  EXPECT_GT(std::abs(wide - 1.0f), std::abs(plain - 1.0f));
  float full = EvaluateEase(Ease::Flash, 0.5f, 2.0f, 0.0f);
  float decayed = EvaluateEase(Ease::Flash, 0.5f, 2.0f, 1.0f);
  EXPECT_LT(decayed, full);
  EXPECT_EQ(EvaluateEase(Ease::Flash, 1.0f, 2.0f, 1.0f), 0.0f);
}

}  // namespace
