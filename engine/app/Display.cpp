#include "engine/app/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"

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
  Screen::SetWindow(spec.width, spec.height);
  Renderer::Bind(d->renderer_, Screen::width(), Screen::height());
  // The off-screen frame is ours: copies and fills write into it without SDL's general blitters.
  if (d->frame_) Renderer::SetDirectTarget(d->frame_);
  // An off-screen frame and a software window keep their pixels from one frame to the next, so only
  // what changed is drawn again; a hardware renderer's back buffer does not, and it draws every frame.
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(d->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // HUB_RENDER_FULL=1 draws every frame whole (to measure or compare against).
  const char* full = SDL_getenv("HUB_RENDER_FULL");
  Renderer::SetRetained((spec.headless || software) && !(full && full[0] == '1'));
  d->bound_ = true;
  d->ApplyFrame();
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
  if (!window_) return;
  PaintBars();
  SDL_RenderPresent(renderer_);
}

void Display::Resized() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Screen::SetWindow(w, h);
  Renderer::Bind(renderer_, Screen::width(), Screen::height());
  ApplyFrame();
}

void Display::ApplyFrame() {
  if (Screen::frameX() == 0 && Screen::width() == Screen::windowWidth()) {
    SDL_RenderSetViewport(renderer_, nullptr);
    return;
  }
  SDL_Rect frame{Screen::frameX(), 0, Screen::width(), Screen::height()};
  SDL_RenderSetViewport(renderer_, &frame);
}

void Display::PaintBars() {
  int x = Screen::frameX(), w = Screen::width(), ww = Screen::windowWidth(), h = Screen::windowHeight();
  if (x == 0 && w == ww) return;
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_Rect bars[2] = {{0, 0, x, h}, {x + w, 0, ww - x - w, h}};
  SDL_RenderFillRects(renderer_, bars, 2);
  ApplyFrame();
}

std::shared_ptr<Texture2D> Display::Capture() {
  PaintBars();
  int w = Screen::windowWidth(), h = Screen::windowHeight();
  auto tex = std::make_shared<Texture2D>(w, h);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, tex->mutablePixels().data(), w * 4);
  ApplyFrame();
  if (rc != 0) return nullptr;
  tex->Apply();
  return tex;
}

}  // namespace engine
