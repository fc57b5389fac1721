#include "engine/app/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/DirtyRegions.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The renderer's name and, for OpenGL, the device that rasterises ("opengl on llvmpipe (LLVM 15...)").
// `software`: that device is the processor itself (Mesa's llvmpipe, softpipe or swrast, or SDL's own
// software renderer), so that the frames it draws cost what drawing them in memory costs, and more.
std::string DescribeRenderer(SDL_Renderer* renderer, bool& software) {
  SDL_RendererInfo info{};
  software = true;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return "unknown";
  std::string name = info.name ? info.name : "unknown";
  if (info.flags & SDL_RENDERER_SOFTWARE) return name;
  software = false;
  if (name.rfind("opengl", 0) != 0) return name;
  // SDL made the renderer's context current as it created it.
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* device = getString ? getString(GL_RENDERER) : nullptr;
  if (!device) return name;
  const std::string text = reinterpret_cast<const char*>(device);
  const std::string lower = Lower(text);
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(rasteriser) != std::string::npos) software = true;
  return name + " on " + text;
}

// What the accelerated renderer of this machine is, asked of a short-lived copy of this process
// before SDL starts here: the OpenGL driver it loads to tell (Mesa's llvmpipe brings LLVM, some 90 MiB
// of it resident) then never enters this one when it is not to be used. "1" and its description when
// it rasterises in software, "0" and its description when it is a device, "-" when there is none;
// empty when the copy could not tell.
std::string ProbeAccelerated() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (pid == 0) {
    close(fds[0]);
    std::string answer = "-";
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
      if (SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr) {
        bool software = true;
        const std::string description = DescribeRenderer(r, software);
        answer = (software ? "1" : "0") + description;
      }
    }
    const ssize_t written = write(fds[1], answer.data(), answer.size());
    // Nothing of this process is torn down in the copy: no exit handlers, no SDL_Quit.
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
      answer.clear();  // no answer in time: it is not waited for
      kill(pid, SIGKILL);
      break;
    }
    char buffer[256];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return answer;
}

}  // namespace

std::unique_ptr<Display> Display::Open(const Spec& spec, std::string& error) {
  auto d = std::make_unique<Display>(Key{});
  // Asked before SDL starts in this process: the copy must not share its connection to the display.
  const char* choice = SDL_getenv("HUB_WINDOW_RENDERER");
  if (!spec.headless && !choice) d->probed_ = ProbeAccelerated();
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
    d->rendererName_ = "software, off-screen";
  } else {
    d->window_ = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, spec.width,
                                  spec.height, SDL_WINDOW_RESIZABLE);
    if (!d->window_) {
      error = std::string("No window could be opened (") + SDL_GetError() + "); run with --headless";
      return nullptr;
    }
    d->OpenWindowRenderer();
  }
  if (!d->renderer_) {
    error = std::string("No renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  Screen::SetWindow(spec.width, spec.height);
  if (d->inMemory_) {
    // The window may have been given another size than asked for.
    if (SDL_Surface* surface = SDL_GetWindowSurface(d->window_)) Screen::SetWindow(surface->w, surface->h);
  }
  Renderer::Bind(d->renderer_, Screen::width(), Screen::height());
  // The off-screen frame, and a window's surface drawn in memory, are ours: copies and fills write into
  // them without SDL's general blitters.
  if (d->frame_) Renderer::SetDirectTarget(d->frame_);
  if (d->inMemory_) Renderer::SetDirectTarget(SDL_GetWindowSurface(d->window_));
  // An off-screen frame and a window drawn in memory keep their pixels from one frame to the next, so only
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
    Fonts::Clear();  // the open fonts (and their shaping data) are closed while the font library is up
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
}

// An accelerated renderer where the machine has a graphics device. Where its OpenGL is itself a
// software rasteriser, or there is none, SDL's software renderer draws into the window's surface
// instead: that surface keeps its pixels, so frames are drawn only where they changed, and only those
// rectangles are shown; an OpenGL renderer on a software rasteriser would draw and show every frame
// whole at several times the cost. HUB_WINDOW_RENDERER=accelerated or =software takes one or the
// other on any machine (to measure or compare them).
void Display::OpenWindowRenderer() {
  const char* choice = SDL_getenv("HUB_WINDOW_RENDERER");
  std::string chosen = choice ? choice : "";
  std::string accelerated;
  // The copy's answer: the accelerated renderer is made here only when it is to be used.
  if (!probed_.empty() && probed_[0] != '0') {
    chosen = "software";
    accelerated = probed_.substr(1);
  }
  if (chosen != "software") {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) {
      bool software = false;
      accelerated = DescribeRenderer(renderer_, software);
      if (!software || chosen == "accelerated") {
        rendererName_ = accelerated + ", every frame drawn whole";
        return;
      }
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  // The window's surface in memory, shown by the windowing system's own calls: not through a texture
  // of another accelerated renderer, which SDL would otherwise take for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return;
  inMemory_ = true;
  rendererName_ = "software, drawn in memory and shown where it changed";
  if (!accelerated.empty()) rendererName_ += " (the accelerated one is " + accelerated + ")";
  Log::Info("Display: " + rendererName_);
}

void Display::Present() {
  shown_.clear();
  if (!window_) return;
  const PixelRect window{0, 0, Screen::windowWidth(), Screen::windowHeight()};
  if (!inMemory_) {
    PaintBars();
    SDL_RenderPresent(renderer_);
    shown_.push_back(window);
    return;
  }
  // What SDL still holds of the frame lands in the surface first.
  SDL_RenderFlush(renderer_);
  const std::vector<PixelRect> changed = Renderer::TakeChanged();
  if (wholeOwed_) {
    wholeOwed_ = false;
    PaintBars();
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurface(window_);
    shown_.push_back(window);
    return;
  }
  const PixelRect frame{0, 0, Screen::width(), Screen::height()};
  for (const PixelRect& c : changed) {
    const PixelRect r = c.Intersect(frame);
    if (!r.empty()) shown_.push_back({r.x0 + Screen::frameX(), r.y0, r.x1 + Screen::frameX(), r.y1});
  }
  // Nothing changed: nothing is shown, and the window keeps what it shows.
  if (shown_.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(shown_.size());
  for (const PixelRect& r : shown_) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void Display::Resized() {
  int w = 0, h = 0;
  SDL_Surface* surface = inMemory_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (surface) {
    w = surface->w;
    h = surface->h;
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  Screen::SetWindow(w, h);
  Renderer::Bind(renderer_, Screen::width(), Screen::height());
  // The window's surface is made anew at its new size.
  if (surface) Renderer::SetDirectTarget(surface);
  wholeOwed_ = true;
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
