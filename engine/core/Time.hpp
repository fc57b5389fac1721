/*
 * Keeps one process-wide set of clock values in static members. BeginFrame advances a scaled and
 * an unscaled clock by the same frame length, and SetInFixedStep swaps deltaTime_ for the fixed
 * step and later puts the frame's value back.
 */
#pragma once
// The game clock. The frame loop advances it; games read it.

namespace engine {

class Time {
 public:
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
  static long long frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  // A negative scale becomes 0, which stops time_. The new scale reaches deltaTime_ only at the
  // next BeginFrame.
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static int vSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int count) { vSyncCount_ = count; }
  static bool inFixedTimeStep() { return inFixedStep_; }
  // Seconds since the app started, by the frame loop's clock (unscaled).
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }

  // Frame loop side.
  static void BeginFrame(float unscaledDt);
  // Only a change of state swaps the value: with a frame delta of 0.016 and a fixed step of 0.02,
  // deltaTime() reads 0.02 until the call with false restores 0.016.
  static void SetInFixedStep(bool inFixed, float fixedDt);
  static void Reset();

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float savedDeltaTime_ = 0;
  // Summed as double, since a small frame step added to a large float total would lose precision.
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline long long frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline int targetFrameRate_ = -1;
  static inline int vSyncCount_ = 1;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
