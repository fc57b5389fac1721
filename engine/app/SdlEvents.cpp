/*
 * Drains SDL's event queue and sorts each event into window handling or engine input. Poll tries
 * an event as a quit request, then as a window event, then as mouse or keyboard input, and last as
 * a finger; whatever converts is queued on Input in the order SDL delivered it. Mouse and finger
 * positions both come out relative to the frame's left edge with y growing upwards. The fingers
 * that are down and the paused flag carry over from one call to the next.
 */
#include "engine/app/SdlEvents.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Display.hpp"
#include "engine/app/FrameLoop.hpp"
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

Key KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Other;
  }
}

}  // namespace

std::optional<PointerEvent> ToInputEvent(const SDL_Event& e, int screenHeight) {
  // Window pixels to frame pixels: the frame may sit between bars at the sides.
  auto at = [screenHeight](int x, int y) {
    // With frameX 100 and a height of 720, a click at window position (150, 20) becomes (50, 700).
    return Vec2{static_cast<float>(x - Screen::frameX()), static_cast<float>(screenHeight - y)};
  };
  using T = PointerEvent::Type;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? T::Press : T::Release, at(e.button.x, e.button.y)};
    case SDL_MOUSEMOTION:
      return PointerEvent{T::Move, at(e.motion.x, e.motion.y)};
    case SDL_MOUSEWHEEL:
      // wheel.y is the scroll amount, not a position, so the position is taken from Input.
      return PointerEvent{T::Wheel, Input::mousePosition(), Key::Other, static_cast<float>(e.wheel.y)};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return std::nullopt;
      return PointerEvent{e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, {}, KeyOf(e.key.keysym.sym)};
    default:
      return std::nullopt;
  }
}

std::optional<PointerEvent> FingerMap::ToInputEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return std::nullopt;
  // Finger coordinates run from 0 to 1 with y downwards. In a window of 1000 by 500 with frameX
  // 100, a touch at (0.5, 0.2) becomes (400, 400).
  const Vec2 at{e.tfinger.x * static_cast<float>(windowWidth) - static_cast<float>(Screen::frameX()),
                static_cast<float>(windowHeight) - e.tfinger.y * static_cast<float>(windowHeight)};
  auto it = std::find_if(down_.begin(), down_.end(), [&](const Finger& f) { return f.sdl == e.tfinger.fingerId; });
  using T = PointerEvent::Type;
  if (e.type == SDL_FINGERDOWN) {
    // A second entry for the same finger would outlive its release, which erases just one.
    if (it != down_.end()) return std::nullopt;
    // Pointer 0 is given out only while no finger is down. Three fingers get 0, 1 and 2; if the
    // first lifts, the others keep their ids and the next one down gets 3.
    int pointer = 0;
    if (!down_.empty()) {
      // The smallest id from 1 that no finger holds.
      pointer = 1;
      while (std::any_of(down_.begin(), down_.end(), [&](const Finger& f) { return f.pointer == pointer; })) ++pointer;
    }
    down_.push_back({e.tfinger.fingerId, pointer});
    if (pointer == 0) return std::nullopt;  // the mouse events carry it
    return PointerEvent{T::Press, at, Key::Other, 0, pointer};
  }
  if (it == down_.end()) return std::nullopt;
  // Copied out first, because the erase invalidates the iterator.
  const int pointer = it->pointer;
  if (e.type == SDL_FINGERUP) down_.erase(it);
  if (pointer == 0) return std::nullopt;
  return PointerEvent{e.type == SDL_FINGERUP ? T::Release : T::Move, at, Key::Other, 0, pointer};
}

bool SdlEvents::Poll(Display& display) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
    } else if (e.type == SDL_WINDOWEVENT) {
      Uint8 w = e.window.event;
      if (w == SDL_WINDOWEVENT_SIZE_CHANGED) {
        display.Resized();
      } else if (w == SDL_WINDOWEVENT_EXPOSED || w == SDL_WINDOWEVENT_SHOWN) {
        display.Exposed();  // what the window showed may be gone
      } else if (w == SDL_WINDOWEVENT_MINIMIZED || w == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Minimising can bring a focus loss as well; the flag lets only the first of them send a
        // pause, and likewise for the resume. The assignment also supplies the argument.
        if (!paused_) FrameLoop::SendApplicationPause(paused_ = true);
      } else if (w == SDL_WINDOWEVENT_RESTORED || w == SDL_WINDOWEVENT_FOCUS_GAINED) {
        if (paused_) FrameLoop::SendApplicationPause(paused_ = false);
      }
    } else if (auto input = ToInputEvent(e, Screen::height())) {
      Input::Queue(*input);
    } else if (auto touch = fingers_.ToInputEvent(e, Screen::windowWidth(), Screen::windowHeight())) {
      Input::Queue(*touch);
    }
  }
  return open;
}

}  // namespace engine
