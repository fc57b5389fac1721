#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.hpp"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float half;     // value at t = 0.5
  float quarter;  // value at t = 0.25
};

// Values worked out by hand from the closed forms (overshoot 1.70158, elastic period 0.3).
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.5f, 0.25f},
    {Ease::InSine, 0.29289322f, 0.07612047f},
    {Ease::OutSine, 0.70710678f, 0.38268343f},
    {Ease::InOutSine, 0.5f, 0.14644661f},
    {Ease::InQuad, 0.25f, 0.0625f},
    {Ease::OutQuad, 0.75f, 0.4375f},
    {Ease::InOutQuad, 0.5f, 0.125f},
    {Ease::InCubic, 0.125f, 0.015625f},
    {Ease::OutCubic, 0.875f, 0.578125f},
    {Ease::InOutCubic, 0.5f, 0.0625f},
    {Ease::InQuart, 0.0625f, 0.00390625f},
    {Ease::OutQuart, 0.9375f, 0.68359375f},
    {Ease::InOutQuart, 0.5f, 0.03125f},
    {Ease::InQuint, 0.03125f, 0.0009765625f},
    {Ease::OutQuint, 0.96875f, 0.76269531f},
    {Ease::InOutQuint, 0.5f, 0.015625f},
    {Ease::InExpo, 0.03125f, 0.00552427f},
    {Ease::OutExpo, 0.96875f, 0.82322330f},
    {Ease::InOutExpo, 0.5f, 0.015625f},
    {Ease::InCirc, 0.13397460f, 0.03175416f},
    {Ease::OutCirc, 0.86602540f, 0.66143783f},
    {Ease::InOutCirc, 0.5f, 0.0669873f},
    {Ease::InBack, -0.0876975f, -0.06413656f},
    {Ease::OutBack, 1.0876975f, 0.81740969f},
    {Ease::InOutBack, 0.5f, -0.09968184f},
    {Ease::InElastic, -0.015625f, -0.00552427f},
    {Ease::OutElastic, 1.015625f, 0.91161165f},
    {Ease::InOutElastic, 0.5f, 0.01196944f},
    {Ease::InBounce, 0.234375f, 0.02734375f},
    {Ease::OutBounce, 0.765625f, 0.47265625f},
    {Ease::InOutBounce, 0.5f, 0.1171875f},
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, HitsKnownValuesAndEndsExactly) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
  EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 2e-6f);
  EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 2e-6f);
  // Outside the range the curve holds its ends.
  EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f);
  EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return EaseName(info.param.ease); });

TEST(Ease, TableCoversEveryEase) { EXPECT_EQ(kCases.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1); }

// Each Out curve is its In curve turned half round, and each InOut curve is the In curve
// squeezed into the first half and the Out curve into the second.
TEST(Ease, FamiliesAreMirrorImages) {
  for (int family = 0; family < 10; ++family) {
    const auto in = static_cast<Ease>(1 + 3 * family);
    const auto out = static_cast<Ease>(2 + 3 * family);
    const auto inOut = static_cast<Ease>(3 + 3 * family);
    // Back and elastic in-out forms use their own constants (overshoot x 1.525, period 0.45).
    const bool ownInOut = in == Ease::InBack || in == Ease::InElastic;
    for (float t = 0.05f; t < 1.f; t += 0.05f) {
      SCOPED_TRACE(std::string(EaseName(in)) + " t=" + std::to_string(t));
      EXPECT_NEAR(Evaluate(out, t), 1.f - Evaluate(in, 1.f - t), 2e-5f);
      if (ownInOut) continue;
      const float expected = t < 0.5f ? Evaluate(in, 2 * t) / 2 : 0.5f + Evaluate(out, 2 * t - 1) / 2;
      EXPECT_NEAR(Evaluate(inOut, t), expected, 2e-5f);
    }
  }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace engine
