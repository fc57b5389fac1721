/*
 * Maps linear progress to shaped progress with one closed formula per curve, and gives each curve
 * its printable name. Evaluate settles progress at or beyond the ends first, so the formulas run
 * only strictly between 0 and 1 and need not be exact at either end. The InOut curves are split at
 * 0.5 into two half-height pieces that meet there. Nothing here keeps state, so a result depends
 * on the arguments alone.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Elastic period 0.3 (0.45 for in-out), amplitude 1, as the common tween libraries use.
constexpr float kElasticC4 = 2.f * kPiF / 3.f;
constexpr float kElasticC5 = 2.f * kPiF / 4.5f;

// Four parabolas of equal curvature. Since n = d * d, the first reaches exactly 1 at t = 1 / d;
// each later one is centred on its low point and returns to 1 at its edges, so the pieces join
// without a jump. The lows are 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  // Needed because some formulas miss their end: OutExpo at 1 would give 1 - 2^-10, about 0.999.
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPiF / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPiF / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPiF * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.5^2 / 2 =
      // 0.875.
      return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.f - std::pow(1.f - t, 4.f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.f - std::pow(1.f - t, 5.f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
    case Ease::InExpo:
      return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
      return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case Ease::InBack:
      // Negative until t is about 0.63, with a low of about -0.1 near t = 0.42, so callers must
      // accept values outside 0 to 1.
      return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot);
    }
    case Ease::InOutBack: {
      constexpr float s = kBackInOutOvershoot;
      if (t < 0.5f) return (4.f * t * t * ((s + 1.f) * 2.f * t - s)) / 2.f;
      const float u = 2.f * t - 2.f;
      return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
    }
    case Ease::InElastic:
      // The power term lets the swing grow toward the end; at t = 1 the sine's argument is -0.75 *
      // kElasticC4, a quarter turn back, which makes the result 1.
      return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElasticC4);
    case Ease::OutElastic:
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * kElasticC4) + 1.f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticC5)) / 2.f
                      : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticC5)) / 2.f + 1.f;
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's value, so the order must match the declaration of Ease exactly.
  static constexpr const char* kNames[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
  // As unsigned, a negative value becomes a large one, so the single bound check below covers both
  // sides.
  const auto i = static_cast<unsigned>(ease);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Linear";
}

}  // namespace engine
