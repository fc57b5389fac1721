#pragma once
// One software frame for a whole test run, drawn into as the headless program draws: frames kept
// between draws, pixels written into the frame directly.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace hubtest {

class SoftwareFrame {
 public:
  // Binds the frame to the renderer (made once, at 540 x 960); false when SDL could not make it.
  static bool Bind() {
    static SoftwareFrame f = [] {
      SoftwareFrame made;
      SDL_Init(0);
      made.surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
      if (made.surface_) made.renderer_ = SDL_CreateSoftwareRenderer(made.surface_);
      return made;
    }();
    if (!f.renderer_) return false;
    engine::Renderer::Bind(f.renderer_, 540, 960);
    engine::Renderer::SetDirectTarget(f.surface_);
    engine::Renderer::SetRetained(true);
    return true;
  }
  static void Unbind() {
    engine::Renderer::SetRetained(false);
    engine::Renderer::Unbind();
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// A frame of its own size bound to the renderer for one test: written into directly or left to SDL's
// software renderer, frames kept between draws or drawn whole.
struct BoundFrame {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  BoundFrame(int w, int h, bool direct, bool retained) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    engine::Renderer::Bind(renderer, w, h);
    if (direct) engine::Renderer::SetDirectTarget(surface);
    engine::Renderer::SetRetained(retained);
  }
  ~BoundFrame() {
    engine::Renderer::SetRetained(false);
    engine::Renderer::Unbind();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  BoundFrame(const BoundFrame&) = delete;
  BoundFrame& operator=(const BoundFrame&) = delete;
  std::vector<std::uint32_t> Pixels() const { return engine::Renderer::ReadPixels()->pixels(); }
};

}  // namespace hubtest
