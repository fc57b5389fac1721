#include "engine/core/Time.hpp"

namespace engine {

void Time::BeginFrame(float unscaledDt) {
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDt;
  deltaTime_ = unscaledDt * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDt;
}

void Time::SetInFixedStep(bool inFixed, float fixedDt) {
  // Inside a fixed step, deltaTime reads the fixed step, as physics code expects.
  if (inFixed && !inFixedStep_) {
    savedDeltaTime_ = deltaTime_;
    deltaTime_ = fixedDt;
  } else if (!inFixed && inFixedStep_) {
    deltaTime_ = savedDeltaTime_;
  }
  inFixedStep_ = inFixed;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = savedDeltaTime_ = 0;
  time_ = unscaledTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  frameCount_ = 0;
  timeScale_ = 1;
  targetFrameRate_ = -1;
  vSyncCount_ = 1;
  inFixedStep_ = false;
}

}  // namespace engine
