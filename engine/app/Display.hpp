#pragma once
// What the program draws into and keeps open while it runs: SDL with its image and font libraries, the
// store, and a window with its renderer or, headless, an off-screen frame. Opened whole or not at all;
// the destructor closes whatever was opened, in reverse order, on every way out.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Display {
 public:
  struct Spec {
    std::string title;
    int width = 540, height = 960;
    bool headless = false;
  };
  // None, with `error` saying what could not be had, when SDL, the window or the renderer fails.
  static std::unique_ptr<Display> Open(const Spec& spec, std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return !window_; }
  // Shows the drawn frame in the window (nothing headless).
  void Present();
  // The window's drawable size changed: the screen and the renderer follow it.
  void Resized();

 private:
  struct Key {};

 public:
  explicit Display(Key) {}

 private:
  bool sdl_ = false, store_ = false, bound_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
