#pragma once
// Turns SDL's events into the engine's input and into what happens to the window.
#include <SDL_events.h>

#include <optional>
#include <vector>

#include "engine/input/Input.hpp"

namespace engine {

class Display;

// The input event an SDL event stands for, with y turned upwards on a screen `screenHeight` pixels high;
// none for events that are not input (window events, other mouse buttons, key repeats).
std::optional<PointerEvent> ToInputEvent(const SDL_Event& e, int screenHeight);

// SDL's finger events as touches. SDL also reports the first finger as the mouse, which is pointer 0,
// so that finger is left to the mouse events; every further finger down at the same time gets a
// pointer id of its own, from 1 up, for as long as it is down. Positions are normalised to the window.
class FingerMap {
 public:
  std::optional<PointerEvent> ToInputEvent(const SDL_Event& e, int windowWidth, int windowHeight);

 private:
  struct Finger {
    SDL_FingerID sdl;
    int pointer;  // 0: the one SDL reports as the mouse
  };
  std::vector<Finger> down_;
};

class SdlEvents {
 public:
  // Handles every pending event: input is queued, a resize rebinds the display, losing and regaining the
  // window pauses and resumes the behaviours. Answers false once the window was asked to close.
  bool Poll(Display& display);

 private:
  bool paused_ = false;
  FingerMap fingers_;
};

}  // namespace engine
