#include "engine/render/Renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {
struct State {
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;
  std::vector<Rect> clips;
  int drawCalls = 0;
  std::vector<SDL_Vertex> scratch;
  std::vector<std::uint32_t> uploadScratch;
  std::vector<std::shared_ptr<Texture2D>> keepAlive;  // scaled copies drawn this frame
};
State& S() {
  static State s;
  return s;
}

SDL_Color ToSdl(Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

// Whether the uploaded texture drawn is one without transparency (the scaled copy or the picture).
const Texture2D* gScaledDrawn = nullptr;
bool Opaque(SDL_Texture*, const Texture2D* picture) {
  const Texture2D* t = gScaledDrawn ? gScaledDrawn : picture;
  return t && t->gpuOpaque;
}

void ApplyClip() {
  auto& s = S();
  if (s.clips.empty()) {
    SDL_RenderSetClipRect(s.renderer, nullptr);
    return;
  }
  Rect r = s.clips.back();
  SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(s.height - r.yMax())),
              std::max(0, static_cast<int>(std::ceil(r.width))), std::max(0, static_cast<int>(std::ceil(r.height)))};
  if (sr.w == 0 || sr.h == 0) sr = SDL_Rect{-10, -10, 1, 1};
  SDL_RenderSetClipRect(s.renderer, &sr);
}
}  // namespace

namespace {
unsigned long long gGeneration = 0, gNextGeneration = 0;
}

void Renderer::Bind(SDL_Renderer* renderer, int width, int height) {
  // Re-binding the same renderer (a resize) keeps its textures.
  if (renderer != S().renderer || gGeneration == 0) gGeneration = ++gNextGeneration;
  S().renderer = renderer;
  S().width = width;
  S().height = height;
  S().clips.clear();
}
void Renderer::Unbind() {
  S().renderer = nullptr;
  S().keepAlive.clear();
  ScaledCache::Clear();
  gGeneration = 0;
}
unsigned long long Renderer::generation() { return gGeneration; }
bool Renderer::bound() { return S().renderer != nullptr; }
SDL_Renderer* Renderer::sdl() { return S().renderer; }
int Renderer::width() { return S().width; }
int Renderer::height() { return S().height; }
int Renderer::drawCalls() { return S().drawCalls; }
void Renderer::ResetStats() {
  S().drawCalls = 0;
  S().keepAlive.clear();
  ScaledCache::EndFrame();
  Sprites::EndFrame();
}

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
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
    if (!tex) {
      Log::Error(std::string("Cannot create texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    t->gpuHandle = tex;
    t->gpuGeneration = gGeneration;
    t->gpuVersion = ~0u;
  }
  if (t->gpuVersion != t->version()) {
    if (const std::vector<std::uint32_t>* px = t->pixelsForUpload()) {
      auto& argb = S().uploadScratch;
      argb.resize(px->size());
      for (std::size_t i = 0; i < argb.size(); ++i) {
        std::uint32_t p = (*px)[i];  // 0xAABBGGRR
        argb[i] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
      }
      SDL_UpdateTexture(static_cast<SDL_Texture*>(t->gpuHandle), nullptr, argb.data(), t->width() * 4);
      // A picture without transparency is copied without blending: the same pixels, far fewer steps.
      t->gpuOpaque = std::all_of(px->begin(), px->end(), [](std::uint32_t p) { return (p >> 24) == 0xffu; });
    }
    t->gpuVersion = t->version();
    t->ReleaseUploadedPixels();
    // The scratch would otherwise hold the largest picture ever uploaded.
    if (S().uploadScratch.capacity() > (1u << 20)) std::vector<std::uint32_t>().swap(S().uploadScratch);
  }
  return t->gpuHandle;
}

void Renderer::Clear(Color color) {
  auto& s = S();
  if (!s.renderer) return;
  SDL_RenderSetClipRect(s.renderer, nullptr);
  SDL_SetRenderDrawColor(s.renderer, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_RenderClear(s.renderer);
  ApplyClip();
}

void Renderer::DrawQuad(const Texture2D* texture, const Vec2 corners[4], Rect uv, Color tint) {
  auto& s = S();
  if (!s.renderer || tint.a <= 0.f) return;
  SDL_Color c = ToSdl(tint);
  float h = static_cast<float>(s.height);
  // Axis-aligned quads take the copy path: exact, faster, and safe with large textures in software.
  bool aligned = std::fabs(corners[0].x - corners[1].x) < 1e-3f && std::fabs(corners[1].y - corners[2].y) < 1e-3f &&
                 std::fabs(corners[2].x - corners[3].x) < 1e-3f && std::fabs(corners[3].y - corners[0].y) < 1e-3f;
  // A picture drawn through a scaled copy is never uploaded at its own size.
  SDL_Texture* tex = nullptr;
  if (aligned && texture) {
    float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
    float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
    int flip = SDL_FLIP_NONE;
    // Mirrored corners or a reversed region both flip the picture.
    if ((corners[2].x < corners[0].x) != (uv.width < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((corners[2].y < corners[0].y) != (uv.height < 0)) flip |= SDL_FLIP_VERTICAL;
    float u0 = std::min(uv.x, uv.x + uv.width), v0 = std::min(uv.y, uv.y + uv.height);
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 std::max(1, static_cast<int>(std::lround(std::fabs(uv.width) * tw))),
                 std::max(1, static_cast<int>(std::lround(std::fabs(uv.height) * th)))};
    // Edges snap to whole pixels one by one, so quads that share an edge (the slices of a sliced image)
    // meet exactly at any scale instead of leaving a gap where their sizes were rounded apart.
    float left = std::round(x0), right = std::round(x1), top = std::round(h - y1), bottom = std::round(h - y0);
    if (right <= left || bottom <= top) return;
    SDL_FRect dst{left, top, right - left, bottom - top};
    int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
    if (std::abs(dw - src.w) > 1 || std::abs(dh - src.h) > 1) {
      // Scaled once to the drawn size, then copied pixel for pixel.
      if (auto scaled = ScaledCache::Get(*texture, src.x, src.y, src.w, src.h, dw, dh)) {
        s.keepAlive.push_back(scaled);
        if (SDL_Texture* st = static_cast<SDL_Texture*>(Upload(scaled.get()))) {
          tex = st;
          gScaledDrawn = scaled.get();
          src = SDL_Rect{0, 0, dw, dh};
        }
      }
    }
    if (!tex) tex = static_cast<SDL_Texture*>(Upload(texture));
    if (!tex) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, c.a == 255 && Opaque(tex, texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The plain copy is the fast path of the software renderer; flips need the general one.
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(s.renderer, tex, &src, &dst);
    else
      SDL_RenderCopyExF(s.renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    gScaledDrawn = nullptr;
    ++s.drawCalls;
    return;
  }
  // A quarter-turned rectangle lies axis-aligned on the screen too; SDL's software renderer takes such
  // geometry for a plain copy and loses the turn, so it goes through the rotating copy instead.
  if (!tex) tex = static_cast<SDL_Texture*>(Upload(texture));
  bool quarter = std::fabs(corners[0].y - corners[1].y) < 1e-3f && std::fabs(corners[1].x - corners[2].x) < 1e-3f &&
                 std::fabs(corners[2].y - corners[3].y) < 1e-3f && std::fabs(corners[3].x - corners[0].x) < 1e-3f;
  if (quarter && tex) {
    Vec2 xAxis = corners[3] - corners[0], yAxis = corners[1] - corners[0];
    float w = xAxis.Length(), hh = yAxis.Length();
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // SDL turns clockwise on a y-down screen; our x axis, seen there, is (x, -y).
    double angle = std::atan2(-xAxis.y, xAxis.x) * 180.0 / kPi;
    int flip = SDL_FLIP_NONE;
    if ((Vec2::Cross(xAxis, yAxis) < 0) != (uv.height < 0)) flip |= SDL_FLIP_VERTICAL;
    if (uv.width < 0) flip |= SDL_FLIP_HORIZONTAL;
    float u0 = std::min(uv.x, uv.x + uv.width), v0 = std::min(uv.y, uv.y + uv.height);
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 std::max(1, static_cast<int>(std::lround(std::fabs(uv.width) * tw))),
                 std::max(1, static_cast<int>(std::lround(std::fabs(uv.height) * th)))};
    SDL_FRect dst{centre.x - w / 2, h - centre.y - hh / 2, w, hh};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(s.renderer, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++s.drawCalls;
    return;
  }
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_Vertex v[4] = {
      {{corners[0].x, h - corners[0].y}, c, {uv.x, uv.y + uv.height}},
      {{corners[1].x, h - corners[1].y}, c, {uv.x, uv.y}},
      {{corners[2].x, h - corners[2].y}, c, {uv.x + uv.width, uv.y}},
      {{corners[3].x, h - corners[3].y}, c, {uv.x + uv.width, uv.y + uv.height}},
  };
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(s.renderer, tex, v, 4, idx, 6);
  ++s.drawCalls;
}

void Renderer::DrawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
  auto& s = S();
  if (!s.renderer || vertices.empty()) return;
  SDL_Texture* tex = static_cast<SDL_Texture*>(Upload(texture));
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  s.scratch.resize(vertices.size());
  float h = static_cast<float>(s.height);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& in = vertices[i];
    s.scratch[i] = SDL_Vertex{{in.position.x, h - in.position.y}, ToSdl(in.color), {in.uv.x, in.uv.y}};
  }
  SDL_RenderGeometry(s.renderer, tex, s.scratch.data(), static_cast<int>(s.scratch.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
  ++s.drawCalls;
}

void Renderer::FillRect(Rect r, Color color) {
  Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void Renderer::PushClip(Rect r) {
  auto& s = S();
  if (!s.clips.empty()) {
    Rect p = s.clips.back();
    float x0 = std::max(p.x, r.x), y0 = std::max(p.y, r.y);
    float x1 = std::min(p.xMax(), r.xMax()), y1 = std::min(p.yMax(), r.yMax());
    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  s.clips.push_back(r);
  if (s.renderer) ApplyClip();
}

void Renderer::PopClip() {
  auto& s = S();
  if (!s.clips.empty()) s.clips.pop_back();
  if (s.renderer) ApplyClip();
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
  SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, tex->mutablePixels().data(), s.width * 4);
  ApplyClip();
  tex->Apply();
  return tex;
}

}  // namespace engine
