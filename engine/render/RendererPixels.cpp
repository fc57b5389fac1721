// Draws laid into the frame in memory directly, as SDL's software renderer would lay them.
#include <cstdint>

#include "engine/render/RendererState.hpp"

namespace engine {

using namespace renderer_detail;

namespace renderer_detail {

bool Direct(DirectFrame& f) {
  auto& s = S();
  if (!s.direct || !s.direct->pixels) return false;
  // Draws SDL still holds must land first: the pixels are written in draw order.
  SDL_RenderFlush(s.renderer);
  SDL_Rect vp{0, 0, 0, 0};
  SDL_RenderGetViewport(s.renderer, &vp);
  f.ox = vp.x;
  f.oy = vp.y;
  f.target = {static_cast<std::uint32_t*>(s.direct->pixels), s.direct->pitch / 4, s.direct->w, s.direct->h};
  PixelRect view{vp.x, vp.y, vp.x + vp.w, vp.y + vp.h};
  if (s.sdlClip)
    view = view.Intersect({s.sdlClip->x0 + vp.x, s.sdlClip->y0 + vp.y, s.sdlClip->x1 + vp.x, s.sdlClip->y1 + vp.y});
  f.clip = view;
  return true;
}

// A rectangle of one colour: into the frame, or by SDL.
void FillPixels(const SDL_FRect& dst, SDL_Color f) {
  auto& s = S();
  DirectFrame frame;
  if (Direct(frame)) {
    const int x = static_cast<int>(dst.x) + frame.ox, y = static_cast<int>(dst.y) + frame.oy;
    blit::Fill(frame.target, frame.clip, {x, y, x + static_cast<int>(dst.w), y + static_cast<int>(dst.h)}, ToTint(f),
               f.a != 255);
    return;
  }
  SDL_SetRenderDrawBlendMode(s.renderer, f.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(s.renderer, f.r, f.g, f.b, f.a);
  SDL_RenderFillRectF(s.renderer, &dst);
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
}

// A copy of a texture's pixels one for one: read from the renderer's own copy and written into the
// frame. False when the frame or the texture cannot be reached so; SDL then copies it.
bool CopyPixels(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c, bool blend, int flip) {
  DirectFrame frame;
  if (!Direct(frame)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  blit::Source source{static_cast<const std::uint32_t*>(pixels), pitch / 4};
  blit::Copy(frame.target, frame.clip, source, src.x, src.y, static_cast<int>(dst.x) + frame.ox,
             static_cast<int>(dst.y) + frame.oy, src.w, src.h, ToTint(c), blend, (flip & SDL_FLIP_HORIZONTAL) != 0,
             (flip & SDL_FLIP_VERTICAL) != 0);
  SDL_UnlockTexture(tex);
  return true;
}

// A copy laid 1:1 by the blend SDL's own blitter gives an untinted picture, pixel for pixel: false when
// the frame or the texture cannot be reached so.
bool BlendedPixelsAsRenderer(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
  DirectFrame frame;
  if (!Direct(frame)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  blit::CopyBlendedAsRenderer(frame.target, frame.clip, {static_cast<const std::uint32_t*>(pixels), pitch / 4}, src.x,
                              src.y, static_cast<int>(dst.x) + frame.ox, static_cast<int>(dst.y) + frame.oy, src.w,
                              src.h);
  SDL_UnlockTexture(tex);
  return true;
}

bool TintedPixelsAsRenderer(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c) {
  DirectFrame frame;
  if (!Direct(frame)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  blit::CopyTintedAsRenderer(frame.target, frame.clip, {static_cast<const std::uint32_t*>(pixels), pitch / 4}, src.x,
                             src.y, static_cast<int>(dst.x) + frame.ox, static_cast<int>(dst.y) + frame.oy, src.w,
                             src.h, ToTint(c));
  SDL_UnlockTexture(tex);
  return true;
}

// A picture stretched into the frame in memory by nearest sampling (pixel art): false when the frame
// or the texture cannot be reached so.
bool StretchedPixels(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c, bool blend) {
  DirectFrame frame;
  if (!Direct(frame)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  blit::CopyStretched(frame.target, frame.clip, {static_cast<const std::uint32_t*>(pixels), pitch / 4}, src.x, src.y,
                      src.w, src.h, static_cast<int>(dst.x) + frame.ox, static_cast<int>(dst.y) + frame.oy,
                      static_cast<int>(dst.w), static_cast<int>(dst.h), ToTint(c), blend);
  SDL_UnlockTexture(tex);
  return true;
}

// A turned picture laid into the frame by the frame's own triangles, which sample it as the software
// renderer's do but give the same pixels under any clip. False when the frame or the texture cannot be
// reached so; SDL then draws it.
bool TurnedPixels(SDL_Texture* tex, const Texture2D* texture, const SDL_Vertex v[4], SDL_Color c) {
  DirectFrame frame;
  if (!tex || !Direct(frame)) return false;
  const int tw = texture->width(), th = texture->height();
  blit::MappedPoint corners[4];
  for (int i = 0; i < 4; ++i) {
    // Whole pixels and picture pixels cut off towards zero, as the renderer takes its vertices.
    corners[i] = {static_cast<int>(v[i].position.x) + frame.ox, static_cast<int>(v[i].position.y) + frame.oy,
                  static_cast<int>(v[i].tex_coord.x * static_cast<float>(tw)),
                  static_cast<int>(v[i].tex_coord.y * static_cast<float>(th))};
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  blit::CopyQuad(frame.target, frame.clip, {static_cast<const std::uint32_t*>(pixels), pitch / 4}, tw, th, corners,
                 ToTint(c));
  SDL_UnlockTexture(tex);
  return true;
}

}  // namespace renderer_detail

}  // namespace engine
