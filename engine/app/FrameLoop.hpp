#pragma once
// One frame of the engine, in a fixed order. Systems (physics, tweens, audio, pointer events) hook in at
// named points so that the loop does not depend on them.
#include <functional>
#include <string>

namespace engine {

enum class FramePoint {
  AfterInput,    // pointer events to the interface and world objects
  PhysicsStep,   // once per fixed step, after FixedUpdate; gets the fixed step length
  AfterUpdate,   // tweens
  BeforeRender,  // layout
  AfterRender,   // visibility events
  EndOfFrame,    // audio bookkeeping
};

struct FrameTimings {
  double updateMs = 0;   // input, scripts, sequences, tweens, late update, layout
  double physicsMs = 0;  // fixed steps with their physics
  double renderMs = 0;
  // The processor time this thread spent on the render and on the whole frame: what the frame costs
  // one core, however busy the machine is with other work.
  double renderCpuMs = 0;
  double frameCpuMs = 0;
  // SVG pictures rasterised in the frame (each at one size): loading work, which playing frames avoid.
  unsigned long long rasterised = 0;
  // The frame showed the last one's pixels again (a scene built behind a loading screen that covers it).
  bool kept = false;
};

class FrameLoop {
 public:
  using Hook = std::function<void(float dt)>;
  static void AddHook(FramePoint point, std::string name, Hook hook);
  static void ClearHooks();
  // Runs one frame of `dt` seconds (unscaled). Rendering is skipped when `render` is false.
  static FrameTimings Frame(float dt, bool render);
  // Physics steps are fixed; the remainder carries into the next frame.
  static void ResetAccumulator();
  // Pause and resume (window minimised or focus lost) and quit, delivered to every behaviour.
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();
};

}  // namespace engine
