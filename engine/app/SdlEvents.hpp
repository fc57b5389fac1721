#pragma once
// Turns SDL's events into the engine's input and into what happens to the window.
#include <SDL_events.h>

#include <optional>

#include "engine/input/Input.hpp"

namespace engine {

class Display;

// The input event an SDL event stands for, with y turned upwards on a screen `screenHeight` pixels high;
// none for events that are not input (window events, other mouse buttons, key repeats).
std::optional<PointerEvent> ToInputEvent(const SDL_Event& e, int screenHeight);

class SdlEvents {
 public:
  // Handles every pending event: input is queued, a resize rebinds the display, losing and regaining the
  // window pauses and resumes the behaviours. Answers false once the window was asked to close.
  bool Poll(Display& display);

 private:
  bool paused_ = false;
};

}  // namespace engine
