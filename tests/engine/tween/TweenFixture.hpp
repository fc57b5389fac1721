#pragma once
// A tween manager stepped by hand, and a linear move of a float, for the tween tests.
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.hpp"

namespace engine::tweentest {

class TweenFixture : public ::testing::Test {
 protected:
  Tween Move(float& value, float end, float duration) {
    return tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }

  TweenManager tweens;
  float x = 0, y = 0;
};

}  // namespace engine::tweentest
