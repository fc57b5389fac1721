// The renderer's binding to SDL, its statistics, uploads, clears and the clip stack. Drawing is in
// RendererQuads.cpp and RendererTurned.cpp, into the frame in memory in RendererPixels.cpp; preparing
// in RendererPrepare.cpp, retained frames in RendererRetained.cpp.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/RendererState.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

using namespace renderer_detail;

namespace renderer_detail {

State& S() {
  static State s;
  return s;
}

void ApplyClip() {
  auto& s = S();
  if (s.clips.empty()) {
    SDL_RenderSetClipRect(s.renderer, nullptr);
    s.sdlClip.reset();
    return;
  }
  Rect r = s.clips.back();
  SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(s.height - r.yMax())),
              std::max(0, static_cast<int>(std::ceil(r.width))), std::max(0, static_cast<int>(std::ceil(r.height)))};
  if (sr.w == 0 || sr.h == 0) sr = SDL_Rect{-10, -10, 1, 1};
  SDL_RenderSetClipRect(s.renderer, &sr);
  s.sdlClip = PixelRect{sr.x, sr.y, sr.x + sr.w, sr.y + sr.h};
}

}  // namespace renderer_detail

namespace {
unsigned long long gNextGeneration = 0;
}  // namespace

void Renderer::Bind(SDL_Renderer* renderer, int width, int height) {
  // Re-binding the same renderer (a resize) keeps its textures.
  if (renderer != S().renderer || gGeneration == 0) gGeneration = ++gNextGeneration;
  S().renderer = renderer;
  S().width = width;
  S().height = height;
  S().clips.clear();
  S().sdlClip.reset();
  S().invalid = true;  // a new or resized target holds nothing of the last frame
}
void Renderer::SetDirectTarget(SDL_Surface* frame) {
  const bool usable =
      frame && SDL_MUSTLOCK(frame) == 0 &&
      (frame->format->format == SDL_PIXELFORMAT_ARGB8888 || frame->format->format == SDL_PIXELFORMAT_RGB888);
  // Textures are made another way for it: upload anew, under a generation no binding has had.
  if (usable != (S().direct != nullptr)) gGeneration = ++gNextGeneration;
  S().direct = usable ? frame : nullptr;
  S().invalid = true;
}
bool Renderer::direct() { return S().direct != nullptr; }
void Renderer::Unbind() {
  S().renderer = nullptr;
  S().direct = nullptr;
  S().recording = false;
  S().invalid = true;
  S().frames[0].Clear();
  S().frames[1].Clear();
  S().keepAlive.clear();
  S().sizes.clear();
  S().turned.clear();
  S().turnedShown.clear();
  ScaledCache::Clear();
  gGeneration = 0;
}
unsigned long long Renderer::generation() { return gGeneration; }
bool Renderer::bound() { return S().renderer != nullptr; }
SDL_Renderer* Renderer::sdl() { return S().renderer; }
int Renderer::width() { return S().width; }
int Renderer::height() { return S().height; }
int Renderer::drawCalls() { return S().drawCalls; }
long long Renderer::stretches() { return S().stretches; }
void Renderer::ResetStats() {
  auto& s = S();
  ++s.frameNo;
  // Regions not drawn for a while are forgotten.
  if (s.frameNo % 64 == 0) {
    for (auto it = s.sizes.begin(); it != s.sizes.end();)
      it = s.frameNo - it->second.frame > 2 ? s.sizes.erase(it) : std::next(it);
    auto shown = [&s](std::uint64_t picture) {
      auto at = s.turnedShown.find(picture);
      return at == s.turnedShown.end() ? 0 : at->second;
    };
    for (auto it = s.turned.begin(); it != s.turned.end();)
      it = s.frameNo - std::max(it->second.used, shown(it->second.picture)) > 64 ? s.turned.erase(it) : std::next(it);
    for (auto it = s.turnedShown.begin(); it != s.turnedShown.end();)
      it = s.frameNo - it->second > 64 ? s.turnedShown.erase(it) : std::next(it);
  }
  S().drawCalls = 0;
  S().turnsMade = 0;
  S().keepAlive.clear();
  ScaledCache::EndFrame();
  Sprites::EndFrame();
}

namespace {
// The texture's pixels (0xAABBGGRR, top row first) written into its SDL texture as ARGB: straight into
// a texture that can be locked, else a band of rows at a time, so that no second whole copy of a large
// picture is ever held.
void UploadPixels(SDL_Texture* tex, const std::uint32_t* px, int width, int height) {
  auto convert = [](const std::uint32_t* from, std::uint32_t* to, int n) {
    for (int i = 0; i < n; ++i) {
      const std::uint32_t p = from[i];
      to[i] = SwapRedBlue(p);
    }
  };
  const std::size_t w = static_cast<std::size_t>(width);
  void* locked = nullptr;
  int pitch = 0;
  if (S().direct && SDL_LockTexture(tex, nullptr, &locked, &pitch) == 0) {
    for (int y = 0; y < height; ++y)
      convert(px + y * w, reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) + y * pitch), width);
    SDL_UnlockTexture(tex);
    return;
  }
  constexpr int kBandPixels = 1 << 18;
  const int band = std::clamp(kBandPixels / width, 1, height);
  auto& argb = S().uploadScratch;
  argb.resize(static_cast<std::size_t>(band) * w);
  for (int y = 0; y < height; y += band) {
    const int rows = std::min(band, height - y);
    convert(px + y * w, argb.data(), rows * width);
    const SDL_Rect r{0, y, width, rows};
    SDL_UpdateTexture(tex, &r, argb.data(), width * 4);
  }
}
// A packed picture whose pixels are not in memory written straight from its runs into a texture that
// can be locked, each run's pixel made ARGB once: no whole copy of its pixels is made. False when the
// texture cannot be locked.
bool UploadRuns(SDL_Texture* tex, const std::vector<std::uint32_t>& runs, int width, int height) {
  void* locked = nullptr;
  int pitch = 0;
  if (!S().direct || SDL_LockTexture(tex, nullptr, &locked, &pitch) != 0) return false;
  int x = 0, y = 0;
  for (std::size_t i = 0; i + 1 < runs.size() && y < height; i += 2) {
    const std::uint32_t p = runs[i + 1];
    const std::uint32_t argb = SwapRedBlue(p);
    for (std::uint32_t left = runs[i]; left > 0 && y < height;) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) + y * pitch);
      const int n = static_cast<int>(std::min<std::uint32_t>(left, static_cast<std::uint32_t>(width - x)));
      std::fill(row + x, row + x + n, argb);
      left -= static_cast<std::uint32_t>(n);
      if ((x += n) == width) x = 0, ++y;
    }
  }
  SDL_UnlockTexture(tex);
  return true;
}
}  // namespace

void* Renderer::Upload(const Texture2D* texture) {
  if (!texture) return nullptr;
  auto* t = const_cast<Texture2D*>(texture);
  SDL_Renderer* r = S().renderer;
  if (t->gpuHandle && t->gpuGeneration != gGeneration) {
    // Uploaded for a renderer that is gone or another one: make a fresh one.
    t->gpuHandle = nullptr;
  }
  if (!t->gpuHandle) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, t->filterPoint ? "0" : "1");
    // ARGB is the layout SDL's software blitters have fast paths for.
    // Drawn into a frame directly, its pixels are read back from SDL's copy: a texture that can be locked.
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                          S().direct ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
    if (!tex) {
      Log::Error(std::string("Cannot create texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    t->gpuHandle = tex;
    t->gpuGeneration = gGeneration;
    t->gpuVersion = ~0u;
  }
  std::vector<Texture2D::Region> regions;
  if (t->gpuVersion != t->version() && t->gpuVersion != ~0u && t->ChangedSince(t->gpuVersion, regions)) {
    // Only the regions changed since the last upload (a painted cell); what is known of the whole
    // (opaque, one colour) holds while the regions keep it.
    if (const std::vector<std::uint32_t>* px = t->pixelsForUpload()) {
      auto& argb = S().uploadScratch;
      const std::size_t w = static_cast<std::size_t>(t->width());
      for (const Texture2D::Region& g : regions) {
        const int cols = g.x1 - g.x0;
        argb.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(g.y1 - g.y0));
        std::uint32_t* to = argb.data();
        for (int y = g.y0; y < g.y1; ++y)
          for (int x = g.x0; x < g.x1; ++x) {
            const std::uint32_t p = (*px)[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
            *to++ = SwapRedBlue(p);
            t->gpuOpaque = t->gpuOpaque && (p >> 24) == 0xffu;
            t->gpuUniform = t->gpuUniform && p == t->gpuUniformPixel;
          }
        const SDL_Rect r{g.x0, g.y0, cols, g.y1 - g.y0};
        SDL_UpdateTexture(static_cast<SDL_Texture*>(t->gpuHandle), &r, argb.data(), cols * 4);
      }
    }
    t->gpuVersion = t->version();
    t->ReleaseUploadedPixels();
  } else if (t->gpuVersion != t->version() && t->packed() && !t->pixelsInMemory() &&
             UploadRuns(static_cast<SDL_Texture*>(t->gpuHandle), t->packedRuns(), t->width(), t->height())) {
    const auto& runs = t->packedRuns();
    t->gpuOpaque = t->gpuUniform = true;
    t->gpuUniformPixel = runs.size() > 1 ? runs[1] : 0u;
    for (std::size_t i = 1; i < runs.size(); i += 2) {
      t->gpuOpaque = t->gpuOpaque && (runs[i] >> 24) == 0xffu;
      t->gpuUniform = t->gpuUniform && runs[i] == t->gpuUniformPixel;
    }
    t->gpuVersion = t->version();
  } else if (t->gpuVersion != t->version()) {
    if (const std::vector<std::uint32_t>* px = t->pixelsForUpload()) {
      UploadPixels(static_cast<SDL_Texture*>(t->gpuHandle), px->data(), t->width(), t->height());
      // A picture without transparency is copied without blending: the same pixels, far fewer steps.
      t->gpuOpaque = std::all_of(px->begin(), px->end(), [](std::uint32_t p) { return (p >> 24) == 0xffu; });
      t->gpuUniform =
          !px->empty() && std::all_of(px->begin(), px->end(), [&](std::uint32_t p) { return p == (*px)[0]; });
      t->gpuUniformPixel = px->empty() ? 0u : (*px)[0];
    }
    t->gpuVersion = t->version();
    t->ReleaseUploadedPixels();
  }
  return t->gpuHandle;
}

bool Renderer::ReadUploaded(const Texture2D& t, std::vector<std::uint32_t>& pixels) {
  if (!(t.gpuHandle && t.gpuGeneration == gGeneration && t.gpuVersion == t.version())) return false;
  auto* tex = static_cast<SDL_Texture*>(t.gpuHandle);
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &locked, &pitch) != 0) return false;
  const int w = t.width(), h = t.height();
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked) + y * pitch);
    std::uint32_t* to = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) to[x] = SwapRedBlue(row[x]);
  }
  SDL_UnlockTexture(tex);
  return true;
}

void Renderer::ClearNow(Color color) {
  auto& s = S();
  if (!s.renderer) return;
  SDL_RenderSetClipRect(s.renderer, nullptr);
  s.sdlClip.reset();
  // Into the off-screen frame the clear is a plain fill of the whole of it, as SDL's own clear is (past
  // the viewport too), in a fraction of SDL's time.
  DirectFrame frame;
  if (Direct(frame)) {
    const PixelRect all{0, 0, frame.target.width, frame.target.height};
    blit::Fill(frame.target, all, all, {color.R8(), color.G8(), color.B8(), color.A8()}, false);
  } else {
    SDL_SetRenderDrawColor(s.renderer, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderClear(s.renderer);
  }
  ApplyClip();
}

void Renderer::SetHidden(bool on) { S().hidden = on; }

void Renderer::FillRect(Rect r, Color color) {
  Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void Renderer::PushClip(Rect r) {
  auto& s = S();
  // Recorded draws carry the clip they were made under; the renderer's own is set when they run.
  if (!s.clips.empty()) {
    Rect p = s.clips.back();
    float x0 = std::max(p.x, r.x), y0 = std::max(p.y, r.y);
    float x1 = std::min(p.xMax(), r.xMax()), y1 = std::min(p.yMax(), r.yMax());
    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  s.clips.push_back(r);
  if (s.renderer && !s.recording) ApplyClip();
}

void Renderer::PopClip() {
  auto& s = S();
  if (!s.clips.empty()) s.clips.pop_back();
  if (s.renderer && !s.recording) ApplyClip();
}

std::optional<Rect> Renderer::currentClip() {
  auto& s = S();
  if (s.clips.empty()) return std::nullopt;
  return s.clips.back();
}

std::shared_ptr<Texture2D> Renderer::ReadPixels() {
  auto& s = S();
  if (!s.renderer) return nullptr;
  auto tex = std::make_shared<Texture2D>(s.width, s.height);
  SDL_RenderSetClipRect(s.renderer, nullptr);
  s.sdlClip.reset();
  SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, tex->mutablePixels().data(), s.width * 4);
  ApplyClip();
  tex->Apply();
  return tex;
}

}  // namespace engine
