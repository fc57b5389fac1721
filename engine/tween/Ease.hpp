#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to its shaped progress.

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Every tween eases with this unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Answers exactly 0 for t <= 0 and exactly 1 for t >= 1, so a finished tween lands on its end value.
// Back and elastic curves overshoot in between.
float Evaluate(Ease ease, float t);

// The ease's name as written in the enum ("OutQuad"); "Linear" for an unknown value.
const char* EaseName(Ease ease);

}  // namespace engine
