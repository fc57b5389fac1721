#include "engine/app/SdlEvents.hpp"

#include <SDL.h>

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
  auto at = [screenHeight](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(screenHeight - y)}; };
  using T = PointerEvent::Type;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? T::Press : T::Release, at(e.button.x, e.button.y)};
    case SDL_MOUSEMOTION:
      return PointerEvent{T::Move, at(e.motion.x, e.motion.y)};
    case SDL_MOUSEWHEEL:
      return PointerEvent{T::Wheel, Input::mousePosition(), Key::Other, static_cast<float>(e.wheel.y)};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return std::nullopt;
      return PointerEvent{e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, {}, KeyOf(e.key.keysym.sym)};
    default:
      return std::nullopt;
  }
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
      } else if (w == SDL_WINDOWEVENT_MINIMIZED || w == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (!paused_) FrameLoop::SendApplicationPause(paused_ = true);
      } else if (w == SDL_WINDOWEVENT_RESTORED || w == SDL_WINDOWEVENT_FOCUS_GAINED) {
        if (paused_) FrameLoop::SendApplicationPause(paused_ = false);
      }
    } else if (auto input = ToInputEvent(e, Screen::height())) {
      Input::Queue(*input);
    }
  }
  return open;
}

}  // namespace engine
