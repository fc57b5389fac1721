#include "engine/app/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

std::unique_ptr<Display> Display::Open(const Spec& spec, std::string& error) {
  auto d = std::make_unique<Display>(Key{});
  Uint32 flags = spec.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_AUDIO);
  if (SDL_Init(flags | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  d->sdl_ = true;
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  Store::Open(Store::DefaultFile());
  d->store_ = true;

  if (spec.headless) {
    d->frame_ = SDL_CreateRGBSurfaceWithFormat(0, spec.width, spec.height, 32, SDL_PIXELFORMAT_ARGB8888);
    d->renderer_ = d->frame_ ? SDL_CreateSoftwareRenderer(d->frame_) : nullptr;
  } else {
    d->window_ = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, spec.width,
                                  spec.height, SDL_WINDOW_RESIZABLE);
    if (!d->window_) {
      error = std::string("No window could be opened (") + SDL_GetError() + "); run with --headless";
      return nullptr;
    }
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!d->renderer_) {
    error = std::string("No renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  Renderer::Bind(d->renderer_, spec.width, spec.height);
  d->bound_ = true;
  return d;
}

Display::~Display() {
  if (bound_) Renderer::Unbind();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (frame_) SDL_FreeSurface(frame_);
  if (window_) SDL_DestroyWindow(window_);
  // The sound device is opened by the systems the content installs; it closes with the display.
  Audio::Shutdown();
  if (store_) Store::Close();
  if (sdl_) {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
}

void Display::Present() {
  if (window_) SDL_RenderPresent(renderer_);
}

void Display::Resized() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Screen::SetSize(w, h);
  Renderer::Bind(renderer_, w, h);
}

}  // namespace engine
