#pragma once
// What the program draws into and keeps open while it runs: SDL with its image and font libraries, the
// store, and a window with its renderer or, headless, an off-screen frame. Opened whole or not at all;
// the destructor closes whatever was opened, in reverse order, on every way out.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DirtyRegions.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Texture2D;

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
  SDL_Window* window() const { return window_; }
  // Shows the drawn frame in the window (nothing headless). In a window drawn in memory only the
  // rectangles drawn since the last call are shown, and nothing when none were.
  void Present();
  // The window's drawable size changed: the screen, the frame and the renderer follow it.
  void Resized();
  // The window was uncovered or shown again: the next Present shows all of it.
  void Exposed() { wholeOwed_ = true; }
  // The rectangles of the window (pixels, y down) the last Present showed anew: none when nothing had
  // changed, the whole window when all of it was shown.
  const std::vector<PixelRect>& shown() const { return shown_; }
  // What draws the frame and how it reaches the window, in a few words (for timings and benches).
  const std::string& rendererName() const { return rendererName_; }
  // The whole window as drawn, the bars beside the frame included.
  std::shared_ptr<Texture2D> Capture();

 private:
  struct Key {};
  void OpenWindowRenderer();
  // Drawing goes to the frame; the bars beside it are painted before the window is shown or read.
  void ApplyFrame();
  void PaintBars();

 public:
  explicit Display(Key) {}

 private:
  // The window's frame is drawn by SDL's software renderer into the window's surface, in memory, and
  // shown a rectangle at a time (a machine whose OpenGL rasterises in software, or none).
  bool inMemory_ = false;
  bool wholeOwed_ = true;  // the next Present shows the whole window
  bool sdl_ = false, store_ = false, bound_ = false;
  std::string rendererName_;
  std::vector<PixelRect> shown_;
  std::string probed_;  // what a copy of the process found the accelerated renderer to be
  SDL_Window* window_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
