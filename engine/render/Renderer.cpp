#include "engine/render/Renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.hpp"
#include "engine/render/DirtyRegions.hpp"
#include "engine/render/PixelBlit.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {
// One frame's draws, kept to be run and to be compared with the next frame's.
struct RecordedDraw {
  enum class Kind { Clear, Quad, Triangles } kind = Kind::Quad;
  const Texture2D* texture = nullptr;
  Vec2 corners[4];
  Rect uv;
  Color tint;
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  PixelRect clip;            // the pixels it may touch: its clip and the screen
  bool uncut = false;        // its pixels depend on where a clip cuts it: drawn again only whole
  bool moving = false;       // its size changes from frame to frame: stretched from a near copy
  std::uint64_t serial = 0;  // the quad's picture and its version when drawn
  unsigned version = 0;
};
struct RecordedFrame {
  std::vector<RecordedDraw> draws;
  std::vector<DrawRecord> records;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    draws.clear();
    records.clear();
    vertices.clear();
    indices.clear();
  }
};

// A picture that came to rest at some size twice within this many frames pulses in size; it counts as
// settled at a size (copied at that size instead of stretched from a halving of itself) only once
// drawn so for kSettleFrames frames.
constexpr long long kPulseFrames = 120;
constexpr long long kSettleFrames = 8;

struct State {
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;
  SDL_Surface* direct = nullptr;     // the frame's pixels, written directly where a draw allows it
  std::optional<PixelRect> sdlClip;  // the renderer's clip as last set (none: the whole viewport)
  std::vector<Rect> clips;
  int drawCalls = 0;
  long long stretches = 0;
  std::vector<SDL_Vertex> scratch;
  std::vector<std::uint32_t> uploadScratch;
  std::vector<std::shared_ptr<Texture2D>> keepAlive;  // scaled copies drawn this frame
  // Retained frames: the frame stays in the target between frames and only what changed is drawn.
  bool retained = false, recording = false, invalid = true;
  bool hidden = false;  // draws laid at once are hidden by a cover drawn later (SetHidden)
  RecordedFrame frames[2];
  int current = 0;
  // The sizes each picture region was drawn at in this frame and the one before, by every draw made
  // (drawn or kept), so that frames drawn whole and in part decide alike which draws are moving; each
  // with the frame since which it has been drawn at that size without a break, and whether it pulses:
  // it came to rest twice already in the last seconds, at this size or others.
  struct Size {
    std::uint64_t size = 0;
    long long since = 0;
    bool pulses = false;
  };
  struct Sizes {
    long long frame = -1;
    bool drawnBefore = false;
    std::vector<Size> now, before;
    long long rests[2] = {-kPulseFrames, -kPulseFrames};  // the frames it last came to rest at a size
  };
  std::unordered_map<std::uint64_t, Sizes> sizes;
  long long frameNo = 0;
  long long lastDrawnArea = 0;
  std::vector<PixelRect> changed;  // drawn since TakeChanged last ran
  bool collectChanged = false;     // once TakeChanged has run: an off-screen frame never asks
  // Preparing pictures instead of drawing (0: drawing; 1: as drawn; 2: grown to full size), and the
  // pictures and sizes the first pass saw.
  int preparing = 0;
  std::unordered_set<std::uint64_t> prepared;
  // Quarter-turned pictures as SDL's software renderer turns them, by what is turned and how.
  struct Turned {
    std::vector<std::uint32_t> pixels;
    int x = 0, y = 0, w = 0, h = 0;  // where they lie from the corner of the drawn rectangle
    long long used = 0;
    std::uint64_t picture = 0;  // the serial of the picture turned
  };
  std::unordered_map<std::uint64_t, Turned> turned;
  // The frame each picture was last on the screen in a part of the frame not drawn again, by serial:
  // its turned surfaces are kept while it shows (Light's cells at rest under a popup that opens late).
  std::unordered_map<std::uint64_t, long long> turnedShown;
  int turnsMade = 0;             // in this frame
  bool preparingClosed = false;  // the quads are of a panel closed now
};
State& S() {
  static State s;
  return s;
}

// Corners lower left, upper left, upper right, lower right of an unturned rectangle.
bool AxisAligned(const Vec2 corners[4]) {
  return std::fabs(corners[0].x - corners[1].x) < 1e-3f && std::fabs(corners[1].y - corners[2].y) < 1e-3f &&
         std::fabs(corners[2].x - corners[3].x) < 1e-3f && std::fabs(corners[3].y - corners[0].y) < 1e-3f;
}

// A rectangle turned by a quarter (or three): it lies axis-aligned on the screen with its sides swapped.
bool QuarterTurned(const Vec2 corners[4]) {
  return std::fabs(corners[0].y - corners[1].y) < 1e-3f && std::fabs(corners[1].x - corners[2].x) < 1e-3f &&
         std::fabs(corners[2].y - corners[3].y) < 1e-3f && std::fabs(corners[3].x - corners[0].x) < 1e-3f;
}

SDL_Color ToSdl(Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

// The pixels a clip rectangle (y up) lets through, as the renderer's clip is set from it.
PixelRect ClipPixels(Rect r, int height) {
  PixelRect p{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height - r.yMax())), 0, 0};
  p.x1 = p.x0 + std::max(0, static_cast<int>(std::ceil(r.width)));
  p.y1 = p.y0 + std::max(0, static_cast<int>(std::ceil(r.height)));
  return p;
}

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

// The frame's pixels as a blit target, with the clip and the viewport's offset that SDL would apply;
// false when draws go through SDL.
struct DirectFrame {
  blit::Target target;
  PixelRect clip;
  int ox = 0, oy = 0;  // the viewport's corner in the frame
};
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

blit::Tint ToTint(SDL_Color c) { return {c.r, c.g, c.b, c.a}; }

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
      to[i] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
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
            *to++ = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
            t->gpuOpaque = t->gpuOpaque && (p >> 24) == 0xffu;
            t->gpuUniform = t->gpuUniform && p == t->gpuUniformPixel;
          }
        const SDL_Rect r{g.x0, g.y0, cols, g.y1 - g.y0};
        SDL_UpdateTexture(static_cast<SDL_Texture*>(t->gpuHandle), &r, argb.data(), cols * 4);
      }
    }
    t->gpuVersion = t->version();
    t->ReleaseUploadedPixels();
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

namespace {
// The copy an unturned quad is drawn by: its picture's region and the snapped rectangle it covers.
struct AlignedCopy {
  SDL_Rect src;
  SDL_FRect dst;
  int flip = SDL_FLIP_NONE;
  bool empty = false;
};
AlignedCopy AlignedGeometry(const Texture2D* texture, const Vec2 corners[4], Rect uv, float h) {
  AlignedCopy a;
  float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
  float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
  // Mirrored corners or a reversed region both flip the picture.
  if ((corners[2].x < corners[0].x) != (uv.width < 0)) a.flip |= SDL_FLIP_HORIZONTAL;
  if ((corners[2].y < corners[0].y) != (uv.height < 0)) a.flip |= SDL_FLIP_VERTICAL;
  float u0 = std::min(uv.x, uv.x + uv.width), v0 = std::min(uv.y, uv.y + uv.height);
  float tw = texture ? static_cast<float>(texture->width()) : 1.f;
  float th = texture ? static_cast<float>(texture->height()) : 1.f;
  a.src = SDL_Rect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                   std::max(1, static_cast<int>(std::lround(std::fabs(uv.width) * tw))),
                   std::max(1, static_cast<int>(std::lround(std::fabs(uv.height) * th)))};
  // Edges snap to whole pixels one by one, so quads that share an edge (the slices of a sliced image)
  // meet exactly at any scale instead of leaving a gap where their sizes were rounded apart.
  float left = std::round(x0), right = std::round(x1), top = std::round(h - y1), bottom = std::round(h - y0);
  a.empty = right <= left || bottom <= top;
  a.dst = SDL_FRect{left, top, right - left, bottom - top};
  return a;
}

// Whether a picture that SDL would stretch onto the frame is stretched once into a copy of its drawn
// size instead, and that copy drawn pixel for pixel (so a region drawn again costs only its area).
// Only where SDL's own stretch does not depend on the clip, so that the copy gives its pixels: a
// picture reaching past the frame's edges, which SDL stretches whole into a surface of the drawn size
// and then copies 1:1 under the clip, and one its clip does not cut at all. Into the frame in memory
// only (a hardware renderer filters in its own way); mirrored pictures are left to SDL, and pixel art
// (whose nearest sampling SDL does one way for a plain copy and another for a blended one) is laid by
// our own sampling instead (StretchesPixelArt).
bool StretchesIntoCopy(const Texture2D* texture, const AlignedCopy& a, const PixelRect& clip, bool moving) {
  auto& s = S();
  if (!s.direct || !s.renderer || !texture || texture->filterPoint || moving || a.empty || a.flip != SDL_FLIP_NONE)
    return false;
  const int dw = static_cast<int>(a.dst.w), dh = static_cast<int>(a.dst.h);
  if (dw == a.src.w && dh == a.src.h) return false;
  // Scaled with the area filter instead.
  if (ScaledCache::Takes(*texture, a.src.w, a.src.h, dw, dh) && !texture->gpuStretched) return false;
  if (!ScaledCache::TakesMade(dw, dh)) return false;
  const int x = static_cast<int>(a.dst.x), y = static_cast<int>(a.dst.y);
  if (clip.x0 <= x && clip.y0 <= y && x + dw <= clip.x1 && y + dh <= clip.y1) return true;
  SDL_Rect vp{0, 0, 0, 0};
  SDL_RenderGetViewport(s.renderer, &vp);
  return x + vp.x < 0 || y + vp.y < 0 || x + vp.x + dw > s.direct->w || y + vp.y + dh > s.direct->h;
}

// Whether pixel art stretched onto the frame in memory is laid by our own nearest sampling, which gives
// the same pixels under any clip and costs only what the clip lets through (SDL stretches a picture
// that reaches past the frame's edges whole, into a surface of its drawn size: a zoomed-in picture).
bool StretchesPixelArt(const Texture2D* texture, const AlignedCopy& a) {
  return S().direct && texture && texture->filterPoint && !a.empty && a.flip == SDL_FLIP_NONE &&
         (static_cast<int>(a.dst.w) != a.src.w || static_cast<int>(a.dst.h) != a.src.h);
}

// The `src` region of a picture (its uploaded texture) stretched to w x h as SDL's software renderer
// stretches a picture drawn past its target's edges: by the same copy, unblended and untinted, into
// a surface of the drawn size; here the pixels of the copy's own texture. None when the picture's
// pixels cannot be read.
std::shared_ptr<Texture2D> StretchCopy(SDL_Texture* picture, const SDL_Rect& src, int w, int h) {
  int tw = 0, th = 0;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (!picture || SDL_QueryTexture(picture, nullptr, nullptr, &tw, &th) != 0 ||
      SDL_GetTextureScaleMode(picture, &mode) != 0)
    return nullptr;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Texture* made = SDL_CreateTexture(S().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  bool done = false;
  void* to = nullptr;
  int toPitch = 0;
  if (SDL_LockTexture(made, nullptr, &to, &toPitch) == 0) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(to, w, h, 32, toPitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
    SDL_Texture* from = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th) : nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (from && SDL_LockTexture(picture, nullptr, &pixels, &pitch) == 0) {
      const bool read = SDL_UpdateTexture(from, nullptr, pixels, pitch) == 0;
      SDL_UnlockTexture(picture);
      SDL_SetTextureScaleMode(from, mode);
      SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
      const SDL_Rect whole{0, 0, w, h};
      done = read && SDL_RenderCopy(r, from, &src, &whole) == 0 && SDL_RenderFlush(r) == 0;
    }
    if (from) SDL_DestroyTexture(from);
    if (r) SDL_DestroyRenderer(r);
    if (out) SDL_FreeSurface(out);
    SDL_UnlockTexture(made);
  }
  if (!done) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  auto copy = Texture2D::RendererOnly(w, h);
  copy->filterPoint = true;
  copy->gpuHandle = made;
  copy->gpuGeneration = gGeneration;
  copy->gpuVersion = copy->version();
  ++S().stretches;
  return copy;
}
}  // namespace

namespace {
// The part of a copy drawn at `dst` (dw x dh) that the screen can show, in the copy's pixels, rounded
// out to whole tiles; all of it unless the copy is large and most of it lies off the screen (a
// background a zoom draws at several times the screen's size).
ScaledCache::Part ShownPart(const SDL_FRect& dst, int dw, int dh) {
  constexpr long long kLargeBytes = 1 << 20;
  constexpr int kTile = 64;
  const ScaledCache::Part whole{0, 0, dw, dh};
  const int left = static_cast<int>(dst.x), top = static_cast<int>(dst.y);
  const int x0 = std::max(0, -left), y0 = std::max(0, -top);
  const int x1 = std::min(dw, S().width - left), y1 = std::min(dh, S().height - top);
  const long long all = static_cast<long long>(dw) * dh;
  if (x1 <= x0 || y1 <= y0 || all * 4 < kLargeBytes || all < 2LL * (x1 - x0) * (y1 - y0)) return whole;
  const int px0 = x0 / kTile * kTile, py0 = y0 / kTile * kTile;
  const int px1 = std::min(dw, (x1 + kTile - 1) / kTile * kTile), py1 = std::min(dh, (y1 + kTile - 1) / kTile * kTile);
  return {px0, py0, px1 - px0, py1 - py0};
}

// The copy at the drawn size a settled unturned quad is drawn from, or the part of it the screen shows;
// `drawn` becomes the rectangle that copy covers on the screen. A mirrored picture shows the mirrored
// part of its copy.
ScaledCache::Part CopyPart(const SDL_FRect& drawn, int flip) {
  const int dw = static_cast<int>(drawn.w), dh = static_cast<int>(drawn.h);
  ScaledCache::Part part = ShownPart(drawn, dw, dh);
  if (flip & SDL_FLIP_HORIZONTAL) part.x = dw - part.x - part.w;
  if (flip & SDL_FLIP_VERTICAL) part.y = dh - part.y - part.h;
  return part;
}
std::shared_ptr<Texture2D> SettledCopy(const Texture2D& texture, const SDL_Rect& src, int flip, SDL_FRect& drawn) {
  const int dw = static_cast<int>(drawn.w), dh = static_cast<int>(drawn.h);
  ScaledCache::Part part = CopyPart(drawn, flip);
  auto copy = ScaledCache::GetPart(texture, src.x, src.y, src.w, src.h, dw, dh, part);
  if (!copy) return nullptr;
  const int x = (flip & SDL_FLIP_HORIZONTAL) ? dw - part.x - part.w : part.x;
  const int y = (flip & SDL_FLIP_VERTICAL) ? dh - part.y - part.h : part.y;
  drawn = SDL_FRect{drawn.x + x, drawn.y + y, static_cast<float>(part.w), static_cast<float>(part.h)};
  return copy;
}
}  // namespace

bool Renderer::DrawnNow(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h) {
  auto& s = S();
  KeyHasher region;
  region.Add(texture.serial()).Add(texture.version()).Add(sx).Add(sy).Add(sw).Add(sh);
  auto it = s.sizes.find(region.value());
  if (it == s.sizes.end() || it->second.frame != s.frameNo) return false;
  const std::uint64_t size = (static_cast<std::uint64_t>(w) << 32) | static_cast<std::uint32_t>(h);
  const auto& now = it->second.now;
  return std::any_of(now.begin(), now.end(), [size](const State::Size& p) { return p.size == size; });
}

bool Renderer::Moving(const Texture2D* texture, const Vec2 corners[4], Rect uv) {
  auto& s = S();
  if (!texture || !AxisAligned(corners)) return false;
  const AlignedCopy a = AlignedGeometry(texture, corners, uv, static_cast<float>(s.height));
  const int dw = static_cast<int>(a.dst.w), dh = static_cast<int>(a.dst.h);
  if (!a.empty && dw == a.src.w && dh == a.src.h) return false;
  KeyHasher region;
  region.Add(texture->serial()).Add(texture->version()).Add(a.src.x).Add(a.src.y).Add(a.src.w).Add(a.src.h);
  State::Sizes& e = s.sizes[region.value()];
  if (e.frame != s.frameNo) {
    e.drawnBefore = e.frame == s.frameNo - 1;
    e.before.swap(e.now);
    e.now.clear();
    e.frame = s.frameNo;
  }
  // Drawn at nothing counts as a size too: a picture growing from nothing (a pop-in) is moving from its
  // first visible frame, not settled at the size it first shows at.
  const std::uint64_t size = a.empty ? 0 : (static_cast<std::uint64_t>(dw) << 32) | static_cast<std::uint32_t>(dh);
  auto held = [size](const std::vector<State::Size>& sizes) {
    return std::find_if(sizes.begin(), sizes.end(), [size](const State::Size& p) { return p.size == size; });
  };
  auto now = held(e.now);
  if (now == e.now.end()) {
    auto before = held(e.before);
    State::Size entry = before == e.before.end() ? State::Size{size, s.frameNo, false} : *before;
    if (s.frameNo - entry.since == 1) {
      // Come to rest at this size (drawn so in the frame before): a picture that did so twice in the last
      // seconds pulses, and holds a size only a frame or two at each turn. Taken for settled there, it
      // would be rasterised anew at each turn; it must hold the size for longer.
      entry.pulses = s.frameNo - e.rests[0] < kPulseFrames && s.frameNo - e.rests[1] < kPulseFrames;
      e.rests[0] = e.rests[1];
      e.rests[1] = s.frameNo;
    }
    e.now.push_back(entry);
    now = std::prev(e.now.end());
  }
  if (a.empty) return false;
  // Settled: first drawn now, or drawn at this size in the frame before too (for a pulsing picture, in
  // the last few frames), or at a size made ready for it ahead (a zoom's end, the widths a moving
  // picture's edges round to).
  const long long heldFor = s.frameNo - now->since;
  const bool settled = !e.drawnBefore || heldFor >= (now->pulses ? kSettleFrames : 1);
  if (texture->gpuStretched) return !settled;
  if (ScaledCache::Prepared(*texture, a.src.x, a.src.y, a.src.w, a.src.h, dw, dh)) return false;
  // A picture made ready at the size it rests at that shows at another only for a frame or two (a
  // bounce's overshoot, the turns of a pulse, a pop-in's first size) is on its way there: it is drawn
  // from its halvings, made ready with it, not rasterised at each size it passes.
  return !settled ||
         (heldFor < kSettleFrames && ScaledCache::PreparedAtAnySize(*texture, a.src.x, a.src.y, a.src.w, a.src.h));
}

namespace {
// A picture turned into the frame in memory at under half its size on both sides (Light's cells as they
// turn) is sampled from its copy at the drawn size, the one it is copied from at rest, not from its own
// pixels: one in several of those would be read, far apart in memory, and the picture would show
// sampled rather than filtered down. The copy is made ahead (the warm-up makes it for what it sees
// turned, and a picture at rest keeps it), never while it turns: one that shrinks as it turns would
// need a new one at every step. The region of the picture and the drawn size (its sides, which a turn
// keeps); false when it is not drawn from such a copy.
bool TurnedFromCopy(const Texture2D* texture, const Vec2 corners[4], Rect uv, SDL_Rect& src, int& dw, int& dh) {
  if (!texture || !S().direct || texture->gpuStretched) return false;
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  const float u0 = std::min(uv.x, uv.x + uv.width), v0 = std::min(uv.y, uv.y + uv.height);
  src = SDL_Rect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 std::max(1, static_cast<int>(std::lround(std::fabs(uv.width) * tw))),
                 std::max(1, static_cast<int>(std::lround(std::fabs(uv.height) * th)))};
  dw = static_cast<int>(std::lround((corners[3] - corners[0]).Length()));
  dh = static_cast<int>(std::lround((corners[1] - corners[0]).Length()));
  return dw > 0 && dh > 0 && 2 * dw < src.w && 2 * dh < src.h && ScaledCache::Takes(*texture, src.w, src.h, dw, dh);
}

// The copy a turned picture is sampled from when it turns on, kept while it is drawn at rest or not
// drawn again (a Light cell between taps): the next turn finds it.
void KeepTurnedCopy(const Texture2D* texture, const Vec2 corners[4], Rect uv) {
  SDL_Rect region{};
  int dw = 0, dh = 0;
  if (TurnedFromCopy(texture, corners, uv, region, dw, dh))
    ScaledCache::Keep(*texture, region.x, region.y, region.w, region.h, dw, dh);
}

// The scaled copy an unturned quad is drawn from (as DrawQuadNow picks it) is kept as used: a picture
// that stays on the screen in frames kept whole is not drawn again, and its copy must not lapse, or it
// is rasterised anew as soon as something touches it.
void KeepCopyOf(const Texture2D* texture, const Vec2 corners[4], Rect uv, bool moving, float h) {
  if (!texture) return;
  S().turnedShown[texture->serial()] = S().frameNo;
  if (!AxisAligned(corners)) {
    KeepTurnedCopy(texture, corners, uv);
    return;
  }
  const AlignedCopy a = AlignedGeometry(texture, corners, uv, h);
  const int dw = static_cast<int>(a.dst.w), dh = static_cast<int>(a.dst.h);
  if (a.empty || (dw == a.src.w && dh == a.src.h)) return;
  int mw = dw, mh = dh;
  if (moving) {
    mw = a.src.w, mh = a.src.h;
    while (mw / 2 >= dw && mh / 2 >= dh && mw / 2 > 0 && mh / 2 > 0) mw /= 2, mh /= 2;
  }
  ScaledCache::Keep(*texture, a.src.x, a.src.y, a.src.w, a.src.h, mw, mh);
}
}  // namespace

// One unturned quad being drawn: the picture's region and where it lands, then what it is drawn from
// (the picture itself, or a scaled copy of it) until it is laid on the frame.
struct Renderer::AlignedQuad {
  AlignedQuad(const Texture2D* picture, Color colour, const AlignedCopy& a)
      : texture(picture), tint(colour), c(ToSdl(colour)), geometry(a), src(a.src), dst(a.dst), flip(a.flip) {}

  // One colour throughout (a dimming layer): a fill of that colour, whatever the stretch, and exact
  // under any clip (a stretched copy of a few pixels cut to a thin strip draws nothing).
  bool FillIfUniform(const Texture2D* t) const {
    if (!t->gpuUniform) return false;
    std::uint32_t p = t->gpuUniformPixel;
    Color texel((p & 0xffu) / 255.f, ((p >> 8) & 0xffu) / 255.f, ((p >> 16) & 0xffu) / 255.f, (p >> 24) / 255.f);
    SDL_Color f = ToSdl(Color(texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a));
    if (f.a == 0) return true;
    FillPixels(dst, f);
    ++S().drawCalls;
    return true;
  }

  // Stretched by the renderer from the region halved (as a cached copy) until it is less than twice
  // the drawn size: cheap at every size, and sharp enough while it moves. True when drawn as a fill.
  bool FromHalving() {
    int mw = src.w, mh = src.h;
    while (mw / 2 >= dw && mh / 2 >= dh && mw / 2 > 0 && mh / 2 > 0) mw /= 2, mh /= 2;
    if (mw == src.w && mh == src.h) return false;
    auto near = ScaledCache::Get(*texture, src.x, src.y, src.w, src.h, mw, mh, true);
    if (!near) return false;
    S().keepAlive.push_back(near);
    SDL_Texture* nt = static_cast<SDL_Texture*>(Upload(near.get()));
    if (!nt) return false;
    if (FillIfUniform(near.get())) return true;
    tex = nt;
    gScaledDrawn = near.get();
    src = SDL_Rect{0, 0, mw, mh};
    return false;
  }

  // Stretched by SDL once, then copied pixel for pixel. Not held (the cache is full), the copy is made
  // and drawn all the same: the same pixels at the old cost.
  void FromStretch() {
    auto make = [&] { return StretchCopy(static_cast<SDL_Texture*>(Upload(texture)), src, dw, dh); };
    std::shared_ptr<Texture2D> copy = ScaledCache::GetMade(*texture, src.x, src.y, src.w, src.h, dw, dh, make);
    if (!copy) copy = make();
    if (!copy) return;
    S().keepAlive.push_back(copy);
    if (SDL_Texture* ct = static_cast<SDL_Texture*>(Upload(copy.get()))) {
      tex = ct;
      made = true;
      src = SDL_Rect{0, 0, dw, dh};
    }
  }

  // Scaled once to the drawn size, then copied pixel for pixel: also a pixel's difference, since a
  // scaled copy under a clip samples its picture apart from the same copy drawn whole, and frames are
  // drawn again in clipped parts. True when drawn as a fill.
  bool FromSettledCopy() {
    SDL_FRect drawn = dst;
    auto scaled = SettledCopy(*texture, src, flip, drawn);
    if (!scaled) return false;
    S().keepAlive.push_back(scaled);
    SDL_Texture* st = static_cast<SDL_Texture*>(Upload(scaled.get()));
    if (!st) return false;
    if (FillIfUniform(scaled.get())) return true;
    tex = st;
    gScaledDrawn = scaled.get();
    src = SDL_Rect{0, 0, scaled->width(), scaled->height()};
    dst = drawn;
    return false;
  }

  // Picks what the quad is drawn from; false when nothing is left to lay (drawn as a fill of its one
  // colour, or not uploaded).
  bool Pick(bool moving, const PixelRect& clip) {
    // A picture drawn only through a scaled copy is not uploaded (nor rasterised) at its own size; one
    // uploaded already is known to be uniform or not.
    const bool uploaded = texture->gpuHandle && texture->gpuGeneration == gGeneration;
    const bool viaCopy = resized && ScaledCache::Takes(*texture, src.w, src.h, dw, dh) && !texture->gpuStretched;
    if ((uploaded || !viaCopy) && Upload(texture) && FillIfUniform(texture)) return false;
    // Pixel art is laid by our own nearest sampling: the same pixels under any clip, at the cost of
    // what the clip lets through.
    if (StretchesPixelArt(texture, geometry))
      if (SDL_Texture* art = static_cast<SDL_Texture*>(Upload(texture)))
        if (StretchedPixels(art, src, dst, c, !(c.a == 255 && Opaque(art, texture)))) {
          ++S().drawCalls;
          return false;
        }
    bool filled = false;
    if (moving) {
      const SDL_Rect region = src;
      filled = FromHalving();
      // After the halving is made: halvings of earlier steps give way to it, and are not kept here.
      ScaledCache::KeepNear(*texture, region.x, region.y, region.w, region.h, dw, dh);
    } else if (StretchesIntoCopy(texture, geometry, clip, moving))
      FromStretch();
    else if (resized)
      filled = FromSettledCopy();
    if (filled) return false;
    if (!tex) {
      tex = static_cast<SDL_Texture*>(Upload(texture));
      if (tex && FillIfUniform(texture)) return false;
      if (!moving && resized) const_cast<Texture2D*>(texture)->gpuStretched = true;
    }
    return tex != nullptr;
  }

  // Lays the picked pixels on the frame: copied where they are the drawn size, else stretched by SDL.
  void Lay() {
    auto& s = S();
    const bool blend = !(c.a == 255 && Opaque(tex, texture));
    gScaledDrawn = nullptr;
    // SDL lays its stretch of a picture over the frame by its own blitter (blended and tinted in its
    // own rounding, with the blend the picture itself takes): a copy of that stretch is laid so too,
    // unless it only replaces the pixels.
    const bool sdlBlits = made && (blend || c.r != 255 || c.g != 255 || c.b != 255);
    const bool oneToOne = src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h);
    if (!sdlBlits && oneToOne && CopyPixels(tex, src, dst, c, blend, flip)) {
      ++s.drawCalls;
      return;
    }
    // Untinted and unfaded, SDL's blend is worked out in the frame to the same pixels, and only where
    // the clip lets it (a large background mostly off the screen costs only what shows).
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (sdlBlits && untinted && flip == SDL_FLIP_NONE && oneToOne && BlendedPixelsAsRenderer(tex, src, dst)) {
      ++s.drawCalls;
      return;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // A flipped copy takes SDL's general path, which without blending makes a mask and a turned copy
    // of it, both the drawn size, besides its scaled and turned copies of the picture; the pixels being
    // opaque, a blended copy comes out the same.
    SDL_SetTextureBlendMode(tex, blend || flip != SDL_FLIP_NONE ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h)) ++s.stretches;
    // The plain copy is the fast path of the software renderer; flips need the general one.
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(s.renderer, tex, &src, &dst);
    else
      SDL_RenderCopyExF(s.renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    gScaledDrawn = nullptr;
    ++s.drawCalls;
  }

  const Texture2D* texture;
  const Color tint;
  const SDL_Color c;
  const AlignedCopy& geometry;
  SDL_Rect src;
  SDL_FRect dst;
  const int flip;
  const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
  const bool resized = dw != src.w || dh != src.h;
  // A picture drawn through a scaled copy is never uploaded at its own size.
  SDL_Texture* tex = nullptr;
  bool made = false;  // drawn from SDL's own stretch of it, made once
};

namespace {
// SDL's software renderer turns a picture into a surface of its own (its region cut, stretched to the
// drawn size and turned, or sampled along the turn, each channel apart), which depends on the picture,
// the region, the drawn size, the angle and the flip but not on where it is drawn; it then lays that
// surface by its blitter at the drawn rectangle's corner. That surface is made once here by SDL itself:
// the picture turned twice into a clear frame of its own, once with its colours made opaque and once
// with its alpha as an opaque grey, so that the blitter copies both exactly; the pixels it writes are
// those of the turned surface, the rest is what lies outside it. False when SDL cannot be asked so.
bool TurnBySdl(SDL_Texture* tex, const SDL_Rect& src, float w, float h, double angle, int flip, State::Turned& out) {
  int tw = 0, th = 0;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || SDL_GetTextureScaleMode(tex, &mode) != 0) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  // A region turned at its own size is only cut out of the picture (a sheet of many): it is turned from
  // a picture of its own, the same pixels.
  SDL_Rect cut{0, 0, tw, th};
  if (static_cast<int>(w) == src.w && static_cast<int>(h) == src.h) cut = src;
  const std::size_t n = static_cast<std::size_t>(cut.w) * static_cast<std::size_t>(cut.h);
  std::vector<std::uint32_t> colours(n), alphas(n);
  for (int y = 0; y < cut.h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) + (cut.y + y) * pitch) + cut.x;
    for (int x = 0; x < cut.w; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      colours[static_cast<std::size_t>(y * cut.w + x)] = p | 0xff000000u;
      alphas[static_cast<std::size_t>(y * cut.w + x)] = 0xff000000u | (a << 16) | (a << 8) | a;
    }
  }
  SDL_UnlockTexture(tex);
  const SDL_Rect region{src.x - cut.x, src.y - cut.y, src.w, src.h};
  tw = cut.w, th = cut.h;
  // Room for the turned surface on every side of the drawn rectangle (a quarter turn reaches past it by
  // half the difference of its sides); one that reaches the frame's edge is left to SDL.
  const int margin = static_cast<int>(std::ceil(std::fabs(w - h) / 2)) + 3;
  const int sideW = static_cast<int>(std::ceil(w)) + 2 * margin, sideH = static_cast<int>(std::ceil(h)) + 2 * margin;
  auto turn = [&](const std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, sideW, sideH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th) : nullptr;
    bool done = false;
    if (t && SDL_UpdateTexture(t, nullptr, from.data(), tw * 4) == 0 && SDL_SetTextureScaleMode(t, mode) == 0 &&
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND) == 0) {
      const SDL_FRect at{static_cast<float>(margin), static_cast<float>(margin), w, h};
      done = SDL_RenderCopyExF(r, t, &region, &at, angle, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0 &&
             SDL_RenderFlush(r) == 0;
      if (done) {
        to.resize(static_cast<std::size_t>(sideW) * sideH);
        for (int y = 0; y < sideH; ++y)
          std::memcpy(to.data() + static_cast<std::size_t>(y) * sideW,
                      static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch,
                      static_cast<std::size_t>(sideW) * 4);
      }
    }
    if (t) SDL_DestroyTexture(t);
    if (r) SDL_DestroyRenderer(r);
    if (frame) SDL_FreeSurface(frame);
    return done;
  };
  std::vector<std::uint32_t> turnedColours, turnedAlphas;
  if (!turn(colours, turnedColours) || !turn(alphas, turnedAlphas)) return false;
  int x0 = sideW, y0 = sideH, x1 = 0, y1 = 0;
  for (int y = 0; y < sideH; ++y)
    for (int x = 0; x < sideW; ++x)
      if (turnedColours[static_cast<std::size_t>(y * sideW + x)] >> 24) {
        x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
      }
  out = State::Turned{};
  if (x1 <= x0 || y1 <= y0) return true;  // nothing shows
  if (x0 == 0 || y0 == 0 || x1 == sideW || y1 == sideH) return false;
  out.x = x0 - margin, out.y = y0 - margin, out.w = x1 - x0, out.h = y1 - y0;
  out.pixels.resize(static_cast<std::size_t>(out.w) * out.h);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const std::size_t at = static_cast<std::size_t>((y0 + y) * sideW + x0 + x);
      const std::uint32_t c = turnedColours[at];
      out.pixels[static_cast<std::size_t>(y * out.w + x)] =
          c >> 24 ? ((turnedAlphas[at] & 0xffu) << 24) | (c & 0x00ffffffu) : 0u;
    }
  return true;
}

// An untinted quarter-turned picture laid into the frame from its turned surface, held while it is
// drawn: the pixels SDL gives, cut by any clip, without turning it again. False when the frame or the
// picture cannot be reached so; SDL then turns it.
// `region`: the picture's region drawn, `src` the region of `tex` turned (the held stretch of it).
bool TurnedHeld(SDL_Texture* tex, const Texture2D* texture, const SDL_Rect& region, const SDL_Rect& src,
                const SDL_FRect& dst, double angle, int flip) {
  auto& s = S();
  DirectFrame frame;
  if (!s.direct) return false;
  KeyHasher key;
  key.Add(texture->serial()).Add(texture->version()).Add(region.x).Add(region.y).Add(region.w).Add(region.h);
  std::uint32_t wBits = 0, hBits = 0;
  std::uint64_t angleBits = 0;
  std::memcpy(&wBits, &dst.w, 4);
  std::memcpy(&hBits, &dst.h, 4);
  std::memcpy(&angleBits, &angle, 8);
  key.Add(wBits).Add(hBits).Add(angleBits).Add(flip);
  auto it = s.turned.find(key.value());
  if (it == s.turned.end()) {
    // A picture as large as the screen is turned in frames of three times its size: left to SDL.
    if (static_cast<double>(dst.w) * dst.h > 512.0 * 512.0) return false;
    // A few are made in a frame (a board of turned cells showing at once would make one long frame);
    // the rest are turned by SDL meanwhile, with the same pixels.
    constexpr int kTurnsPerFrame = 3;
    if (s.turnsMade >= kTurnsPerFrame) return false;
    ++s.turnsMade;
    State::Turned made;
    if (!TurnBySdl(tex, src, dst.w, dst.h, angle, flip, made)) return false;
    made.picture = texture->serial();
    it = s.turned.emplace(key.value(), std::move(made)).first;
  }
  if (!Direct(frame)) return false;
  State::Turned& t = it->second;
  t.used = s.frameNo;
  if (!t.pixels.empty())
    blit::CopyBlendedAsRenderer(frame.target, frame.clip, {t.pixels.data(), t.w}, 0, 0,
                                static_cast<int>(dst.x) + frame.ox + t.x, static_cast<int>(dst.y) + frame.oy + t.y, t.w,
                                t.h);
  return true;
}

// A quarter-turned rectangle lies axis-aligned on the screen too; SDL's software renderer takes such
// geometry for a plain copy and loses the turn, so it goes through the rotating copy instead.
void DrawQuarterTurned(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, SDL_Color c, float h,
                       void* (*upload)(const Texture2D*)) {
  auto& s = S();
  KeepTurnedCopy(texture, corners, uv);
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
  const SDL_Rect region = src;
  const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  // SDL stretches the picture to the drawn size before it turns it: a copy of that stretch, made once
  // by SDL's own copy, is turned instead, with the same pixels and no stretch in every frame.
  const int dw = static_cast<int>(w), dh = static_cast<int>(hh);
  if (static_cast<float>(dw) == w && static_cast<float>(dh) == hh && dw > 0 && dh > 0 && (dw != src.w || dh != src.h) &&
      untinted) {
    auto make = [&] { return StretchCopy(tex, src, dw, dh); };
    std::shared_ptr<Texture2D> copy = ScaledCache::GetMade(*texture, src.x, src.y, src.w, src.h, dw, dh, make);
    if (copy)
      if (SDL_Texture* ct = static_cast<SDL_Texture*>(upload(copy.get()))) {
        s.keepAlive.push_back(copy);
        tex = ct;
        src = SDL_Rect{0, 0, dw, dh};
      }
  }
  // Into the frame in memory, the turned surface SDL makes of it is held and laid as SDL lays it.
  if (untinted && TurnedHeld(tex, texture, region, src, dst, angle, flip)) {
    ++s.drawCalls;
    return;
  }
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(s.renderer, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  ++s.drawCalls;
}

// Any other turn: two triangles, the picture (if any) tinted by their vertices.
void DrawTurned(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, SDL_Color c, float h,
                void* (*upload)(const Texture2D*)) {
  auto& s = S();
  SDL_Rect region{};
  int dw = 0, dh = 0;
  if (TurnedFromCopy(texture, corners, uv, region, dw, dh))
    if (auto copy = ScaledCache::Find(*texture, region.x, region.y, region.w, region.h, dw, dh))
      if (SDL_Texture* ct = static_cast<SDL_Texture*>(upload(copy.get()))) {
        // The same corners of the picture, now in the copy of its region.
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const float ux = (uv.x * tw - static_cast<float>(region.x)) / static_cast<float>(region.w);
        const float vy = (uv.y * th - static_cast<float>(region.y)) / static_cast<float>(region.h);
        uv = Rect{ux, vy, uv.width * tw / static_cast<float>(region.w), uv.height * th / static_cast<float>(region.h)};
        s.keepAlive.push_back(copy);
        tex = ct;
        texture = copy.get();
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
  if (TurnedPixels(tex, texture, v, c)) {
    ++s.drawCalls;
    return;
  }
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(s.renderer, tex, v, 4, idx, 6);
  ++s.drawCalls;
}
}  // namespace

void Renderer::DrawQuadNow(const Texture2D* texture, const Vec2 corners[4], Rect uv, Color tint, bool moving,
                           const PixelRect& clip) {
  auto& s = S();
  if (!s.renderer || tint.a <= 0.f) return;
  const float h = static_cast<float>(s.height);
  // Axis-aligned quads take the copy path: exact, faster, and safe with large textures in software.
  if (AxisAligned(corners)) {
    const AlignedCopy geometry = AlignedGeometry(texture, corners, uv, h);
    if (geometry.empty) return;
    // Wholly outside the clip (a row a scroll view's mask hides) it lays nothing: no copy is made for it.
    const SDL_FRect& d = geometry.dst;
    const PixelRect touched{static_cast<int>(std::floor(d.x)) - 1, static_cast<int>(std::floor(d.y)) - 1,
                            static_cast<int>(std::ceil(d.x + d.w)) + 1, static_cast<int>(std::ceil(d.y + d.h)) + 1};
    if (!touched.Overlaps(clip)) return;
    if (!texture) {
      FillPixels(geometry.dst, ToSdl(tint));
      ++s.drawCalls;
      return;
    }
    AlignedQuad quad(texture, tint, geometry);
    if (quad.Pick(moving, clip)) quad.Lay();
    return;
  }
  SDL_Texture* tex = static_cast<SDL_Texture*>(Upload(texture));
  if (QuarterTurned(corners) && tex)
    DrawQuarterTurned(tex, texture, corners, uv, ToSdl(tint), h, [](const Texture2D* t) { return Upload(t); });
  else
    DrawTurned(tex, texture, corners, uv, ToSdl(tint), h, [](const Texture2D* t) { return Upload(t); });
}

namespace {
// Two triangles that SDL's software renderer takes for a rectangle (it fills those instead): they share
// two corners, the outer two lie across from the top left and bottom right corners on the rectangle's
// sides, and all four are of one colour. `a` and `b` become the top left and bottom right corners.
bool SdlRectangle(const SDL_Vertex* v, const int prev[3], const int k[3], int& a, int& b) {
  int shared = 0;
  for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
  if (shared != 2) return false;
  auto x = [&](int i) { return v[i].position.x; };
  auto y = [&](int i) { return v[i].position.y; };
  if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
    a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
  else
    a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
  if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
    b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
  else
    b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
  auto third = [&](const int t[3]) { return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2]; };
  const int c = third(k), c2 = third(prev);
  auto square = [&](int o) { return (x(a) == x(o) && y(b) == y(o)) || (y(a) == y(o) && x(b) == x(o)); };
  if (!square(c) || !square(c2)) return false;
  auto same = [&](int i) { return std::memcmp(&v[i].color, &v[a].color, sizeof(SDL_Color)) == 0; };
  return same(b) && same(c) && same(c2);
}

// Untextured triangles laid into the frame as SDL's software renderer lays them: it walks them in
// pairs, fills a pair that makes a rectangle as a rectangle (left to SDL here), and lays each other
// triangle through a clear surface of its bounds blitted over the frame; one of a single colour is laid
// by the frame's own FillTriangle, with the same pixels. False when the frame cannot be written so.
bool FilledTriangles(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount) {
  auto& s = S();
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (!s.direct || indexCount % 3 != 0 || SDL_GetRenderDrawBlendMode(s.renderer, &mode) != 0 ||
      mode != SDL_BLENDMODE_BLEND)
    return false;
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return false;
  auto triangle = [&](const int k[3]) {
    const SDL_Color c = v[k[0]].color;
    const bool uniform =
        std::memcmp(&c, &v[k[1]].color, sizeof c) == 0 && std::memcmp(&c, &v[k[2]].color, sizeof c) == 0;
    DirectFrame frame;
    if (!uniform || !Direct(frame)) {
      SDL_RenderGeometry(s.renderer, nullptr, v, vertexCount, k, 3);
      return;
    }
    blit::MappedPoint corners[3];
    for (int i = 0; i < 3; ++i)
      corners[i] = {static_cast<int>(v[k[i]].position.x) + frame.ox, static_cast<int>(v[k[i]].position.y) + frame.oy, 0,
                    0};
    blit::FillTriangle(frame.target, frame.clip, corners, ToTint(c));
  };
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i < indexCount; i += 3) {
    const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
    if (prev[0] == -1) {
      std::copy(k, k + 3, prev);
      continue;
    }
    int a = -1, b = -1;
    if (SdlRectangle(v, prev, k, a, b)) {
      const int pair[6] = {prev[0], prev[1], prev[2], k[0], k[1], k[2]};
      SDL_RenderGeometry(s.renderer, nullptr, v, vertexCount, pair, 6);
      prev[0] = -1;
      continue;
    }
    triangle(prev);
    std::copy(k, k + 3, prev);
  }
  if (prev[0] != -1) triangle(prev);
  return true;
}
}  // namespace

void Renderer::DrawTrianglesNow(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
  auto& s = S();
  if (!s.renderer || vertexCount <= 0) return;
  SDL_Texture* tex = static_cast<SDL_Texture*>(Upload(texture));
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  s.scratch.resize(static_cast<std::size_t>(vertexCount));
  float h = static_cast<float>(s.height);
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& in = vertices[i];
    s.scratch[static_cast<std::size_t>(i)] =
        SDL_Vertex{{in.position.x, h - in.position.y}, ToSdl(in.color), {in.uv.x, in.uv.y}};
  }
  if (!tex && indexCount > 0 && FilledTriangles(s.scratch.data(), vertexCount, indices, indexCount)) {
    ++s.drawCalls;
    return;
  }
  SDL_RenderGeometry(s.renderer, tex, s.scratch.data(), vertexCount, indexCount > 0 ? indices : nullptr, indexCount);
  ++s.drawCalls;
}

bool Renderer::CoversTarget(const Texture2D* texture, const Vec2 corners[4], Rect uv, Color tint) {
  auto& s = S();
  if (!s.renderer || !texture || !s.clips.empty() || tint.A8() != 255 || !AxisAligned(corners)) return false;
  const AlignedCopy a = AlignedGeometry(texture, corners, uv, static_cast<float>(s.height));
  if (a.empty || a.flip != SDL_FLIP_NONE || a.dst.x > 0.f || a.dst.y > 0.f ||
      a.dst.x + a.dst.w < static_cast<float>(s.width) || a.dst.y + a.dst.h < static_cast<float>(s.height))
    return false;
  const int dw = static_cast<int>(a.dst.w), dh = static_cast<int>(a.dst.h);
  std::shared_ptr<Texture2D> copy;
  const Texture2D* drawn = texture;
  if (dw != a.src.w || dh != a.src.h) {
    if (texture->gpuStretched || !(copy = ScaledCache::Find(*texture, a.src.x, a.src.y, a.src.w, a.src.h, dw, dh)))
      return false;
    drawn = copy.get();
  }
  return drawn->gpuOpaque && drawn->gpuHandle && drawn->gpuGeneration == gGeneration &&
         drawn->gpuVersion == drawn->version();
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

// ---- preparing ----

namespace {
PixelRect CurrentClipPixels();
}

void Renderer::BeginPrepare(PreparePass pass) {
  auto& s = S();
  s.preparing = pass == PreparePass::AsDrawn ? 1 : pass == PreparePass::Grown ? 2 : 3;
  if (pass == PreparePass::AsDrawn) s.prepared.clear();
  s.preparingClosed = false;
  ScaledCache::SetPreparing(pass != PreparePass::Parts);
}
void Renderer::SetPreparingClosed(bool on) { S().preparingClosed = on; }
bool Renderer::preparingClosed() { return S().preparingClosed; }
void Renderer::EndPrepare() {
  S().preparing = 0;
  S().preparingClosed = false;
  ScaledCache::SetPreparing(false);
}
bool Renderer::preparing() { return S().preparing != 0; }

namespace {
// The largest picture a closed panel holds at its own size as well as at the sizes it is drawn at.
constexpr int kClosedOwnArea = 360 * 360;
// The largest picture shown now that is held with its halvings for when it shrinks away.
constexpr int kShrinkingArea = 128 * 128;
}  // namespace

void Renderer::PrepareUpright(const Texture2D* texture, const Vec2 corners[4], Rect uv) {
  auto& s = S();
  if (texture->gpuStretched) return;
  const Vec2 across = corners[3] - corners[0], up = corners[1] - corners[0];
  const Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  // Its edges round to whole pixels one by one, so where it comes to rest decides whether a side rounds
  // down or up: both, unless the side is whole.
  auto sides = [](float side) {
    const float whole = std::round(side);
    if (std::fabs(side - whole) < 1e-3f) return std::vector<int>{static_cast<int>(whole)};
    return std::vector<int>{static_cast<int>(side), static_cast<int>(side) + 1};
  };
  for (int dw : sides(std::hypot(across.x, across.y)))
    for (int dh : sides(std::hypot(up.x, up.y))) {
      const float w = static_cast<float>(dw), h = static_cast<float>(dh);
      const float x0 = std::round(centre.x - w / 2), y0 = std::round(centre.y - h / 2);
      const Vec2 upright[4] = {{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}};
      const AlignedCopy a = AlignedGeometry(texture, upright, uv, static_cast<float>(s.height));
      if (a.empty || (dw == a.src.w && dh == a.src.h) || !ScaledCache::Takes(*texture, a.src.w, a.src.h, dw, dh))
        continue;
      if (auto copy = ScaledCache::Get(*texture, a.src.x, a.src.y, a.src.w, a.src.h, dw, dh)) Upload(copy.get());
    }
}

void Renderer::PrepareQuad(const Texture2D* texture, const Vec2 corners[4], Rect uv) {
  auto& s = S();
  if (!s.renderer || !texture) return;
  // Turned pictures are drawn from their own pixels (uploaded as drawing them uploads them), and one at
  // under half its size from its copy at the drawn size too; one that may come upright (a saw that
  // spins, a figure that sways) is also held at the size it would be drawn at then.
  if (!AxisAligned(corners)) {
    Upload(texture);
    SDL_Rect region{};
    int dw = 0, dh = 0;
    if (TurnedFromCopy(texture, corners, uv, region, dw, dh))
      if (auto copy = ScaledCache::Get(*texture, region.x, region.y, region.w, region.h, dw, dh)) Upload(copy.get());
    if (ScaledCache::holding()) PrepareUpright(texture, corners, uv);
    return;
  }
  const AlignedCopy a = AlignedGeometry(texture, corners, uv, static_cast<float>(s.height));
  if (a.empty) return;
  const int dw = static_cast<int>(a.dst.w), dh = static_cast<int>(a.dst.h);
  KeyHasher k;
  k.Add(texture->serial()).Add(a.src.x).Add(a.src.y).Add(a.src.w).Add(a.src.h).Add(dw).Add(dh);
  const bool first = s.preparing != 2;
  // What is made already at this size, and a pixel either way (the sizes a moving picture's edges round
  // to), is kept for a panel that moves it as it opens (doors closing over the view).
  if (!first)
    for (int w = dw - 1; w <= dw + 1; ++w)
      for (int h = dh - 1; h <= dh + 1; ++h) ScaledCache::Hold(*texture, a.src.x, a.src.y, a.src.w, a.src.h, w, h);
  // A small picture shown now is held with its halvings and its own pixels as well when closed panels
  // are: it may shrink away later (a matched tile) or fall turning (a shot figure), drawn from them then.
  const bool shrinks = ScaledCache::holding() && texture->width() * texture->height() <= kShrinkingArea;
  if (first)
    s.prepared.insert(k.value());
  else if (s.prepared.count(k.value()) && !s.preparingClosed && !shrinks)
    return;  // drawn so now already: not one that pops in (the same picture in a closed panel slides or grows in)
  // Settled at this size: as DrawQuadNow draws it, through a copy at the drawn size or from its own.
  const bool resized = dw != a.src.w || dh != a.src.h;
  if (s.preparing == 3) {
    if (resized && !texture->gpuStretched)
      ScaledCache::NotePart(*texture, a.src.x, a.src.y, a.src.w, a.src.h, dw, dh, CopyPart(a.dst, a.flip));
    return;
  }
  std::shared_ptr<Texture2D> copy;
  SDL_FRect drawn = a.dst;
  if (resized && ScaledCache::Takes(*texture, a.src.w, a.src.h, dw, dh) && !texture->gpuStretched)
    copy = SettledCopy(*texture, a.src, a.flip, drawn);
  SDL_Texture* own = static_cast<SDL_Texture*>(Upload(copy ? copy.get() : texture));
  // One SDL stretches once into a copy of the drawn size (a picture of one colour is filled instead).
  if (!copy && own && !texture->gpuUniform && StretchesIntoCopy(texture, a, CurrentClipPixels(), false))
    if (auto made = ScaledCache::GetMade(*texture, a.src.x, a.src.y, a.src.w, a.src.h, dw, dh,
                                         [&] { return StretchCopy(own, a.src, dw, dh); }))
      Upload(made.get());
  if (first) return;
  // Growing to this size (a pop-in), it is stretched from each halving of itself it passes, down to
  // the smallest.
  int mw = a.src.w, mh = a.src.h;
  while (mw / 2 >= dw && mh / 2 >= dh && mw / 2 > 0 && mh / 2 > 0) mw /= 2, mh /= 2;
  // A small picture of a closed panel is made ready at its own size too: a burst or a bounce grows it
  // past the size it rests at, and a turn draws it from its own pixels.
  const bool small = texture->width() * texture->height() <= kClosedOwnArea;
  if ((mw == a.src.w && mh == a.src.h) || (s.preparingClosed && small) || shrinks) Upload(texture);
  // A slice of a small picture (a button's corner) is scaled from the picture's own pixels at each size
  // it comes to rest at, the peak of a bounce as it opens too: they are kept, not read from its file again.
  if (s.preparingClosed && small && (a.src.w != texture->width() || a.src.h != texture->height()))
    (void)texture->pixels();
  std::vector<std::shared_ptr<Texture2D>> halvings;
  for (;;) {
    if (mw != a.src.w || mh != a.src.h)
      if (auto near = ScaledCache::Get(*texture, a.src.x, a.src.y, a.src.w, a.src.h, mw, mh, true)) {
        Upload(near.get());
        halvings.push_back(std::move(near));
      }
    if (mw / 2 == 0 || mh / 2 == 0) break;
    mw /= 2, mh /= 2;
  }
  // Each was scaled from the one above it; uploaded, they are drawn from the renderer's copies alone,
  // and their own pixels go (a size made later is scaled from the picture itself).
  for (const auto& h : halvings)
    if (h->gpuHandle && h->gpuGeneration == gGeneration) {
      h->SetUploadOnly();
      h->ReleaseUploadedPixels();
    }
}

// ---- retained frames ----

namespace {
PixelRect ScreenPixels() { return {0, 0, S().width, S().height}; }

// Where a draw's clip (or the whole screen) lets it touch.
PixelRect CurrentClipPixels() {
  auto& s = S();
  if (s.clips.empty()) return ScreenPixels();
  return ClipPixels(s.clips.back(), s.height).Intersect(ScreenPixels());
}

void SetSdlClip(const PixelRect& r) {
  SDL_Rect sr{r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0)};
  if (sr.w == 0 || sr.h == 0) sr = SDL_Rect{-10, -10, 1, 1};
  SDL_RenderSetClipRect(S().renderer, &sr);
  S().sdlClip = PixelRect{sr.x, sr.y, sr.x + sr.w, sr.y + sr.h};
}

// The pixels touched by a shape with these corners (y up), one pixel wider on every side for the
// rasteriser's rounding.
PixelRect CornerPixels(const Vec2* points, int count, int height) {
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(height - y1)) - 1,
          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(height - y0)) + 1};
}

// Whether a quad is drawn by a copy of its picture pixel for pixel (as DrawQuadNow decides): only then
// do the pixels inside a clip not depend on where the clip cuts it. Stretched pictures (the renderer's
// own scaling samples from the clip's edge) and pictures turned by SDL are drawn whole instead.
// `clip`: the draw's own.
bool CopiedPixelForPixel(const Texture2D* texture, const Vec2 corners[4], Rect uv, int height, bool moving,
                         const PixelRect& clip) {
  if (!texture) return true;  // a plain fill
  // One colour throughout (a dimming layer): stretched or cut, every pixel comes out the same.
  if (texture->gpuUniform && texture->gpuVersion == texture->version() && texture->gpuHandle) return true;
  bool aligned = AxisAligned(corners);
  // Turned into the frame directly, by triangles that give the same pixels under any clip.
  if (!aligned && S().direct && !QuarterTurned(corners)) return true;
  const float h = static_cast<float>(height);
  if (aligned && StretchesPixelArt(texture, AlignedGeometry(texture, corners, uv, h))) return true;
  if (!aligned || moving) return false;
  if (StretchesIntoCopy(texture, AlignedGeometry(texture, corners, uv, h), clip, moving)) return true;
  float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
  float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
  int dw = static_cast<int>(std::round(x1) - std::round(x0));
  int dh = static_cast<int>(std::round(h - y0) - std::round(h - y1));
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  int sw = std::max(1, static_cast<int>(std::lround(std::fabs(uv.width) * tw)));
  int sh = std::max(1, static_cast<int>(std::lround(std::fabs(uv.height) * th)));
  return (dw == sw && dh == sh) || (ScaledCache::Takes(*texture, sw, sh, dw, dh) && !texture->gpuStretched);
}

// Whether a list of triangles (no indices) is of upright rectangles, two triangles each, as laid text is.
bool UprightQuads(const std::vector<Vertex>& v) {
  if (v.size() % 6 != 0) return false;
  for (std::size_t i = 0; i < v.size(); i += 6) {
    const float x0 = v[i].position.x, y0 = v[i].position.y;
    float x1 = x0, y1 = y0;
    for (std::size_t j = i; j < i + 6; ++j) {
      const Vec2 p = v[j].position;
      if (p.x != x0) {
        if (x1 != x0 && p.x != x1) return false;
        x1 = p.x;
      }
      if (p.y != y0) {
        if (y1 != y0 && p.y != y1) return false;
        y1 = p.y;
      }
    }
  }
  return true;
}

// `regions`: the regions changed since the frame before are marked on their own (RegionsChanged), so
// the key holds only what changes the whole picture.
void AddTexture(KeyHasher& k, const Texture2D* t, bool regions = false) {
  if (!t) {
    k.Add(std::uint64_t{0});
    return;
  }
  k.Add(t->serial()).Add(regions ? t->wholeVersion() : t->version()).Add(t->filterPoint);
}

// Where a quad shows texels [x0, x1) x [y0, y1) of its picture (rows from the top), a pixel wider on
// every side for the sampling's rounding (as CornerPixels gives): the whole quad when it is mirrored.
PixelRect TexelsOnScreen(const RecordedDraw& d, const PixelRect& bounds, int x0, int y0, int x1, int y1, int height) {
  const Vec2* c = d.corners;
  if (!d.texture || d.uv.width <= 0 || d.uv.height <= 0 || c[2].x <= c[1].x || c[1].y <= c[0].y) return bounds;
  const float tw = static_cast<float>(d.texture->width()), th = static_cast<float>(d.texture->height());
  auto at = [&](float tx, float ty) {
    const float u = (tx / tw - d.uv.x) / d.uv.width, v = (ty / th - d.uv.y) / d.uv.height;
    return Vec2{c[1].x + u * (c[2].x - c[1].x) + v * (c[0].x - c[1].x),
                c[1].y + u * (c[2].y - c[1].y) + v * (c[0].y - c[1].y)};
  };
  const Vec2 p[4] = {
      at(static_cast<float>(x0), static_cast<float>(y0)), at(static_cast<float>(x1), static_cast<float>(y0)),
      at(static_cast<float>(x0), static_cast<float>(y1)), at(static_cast<float>(x1), static_cast<float>(y1))};
  return CornerPixels(p, 4, height).Intersect(bounds);
}

// The screen rectangles of the quads whose pictures changed only in regions since the frame before
// (a painted cell of a board): where those regions show, or the whole quad when they are not known.
std::vector<PixelRect> RegionsChanged(const RecordedFrame& before, const RecordedFrame& now, int height) {
  std::unordered_map<std::uint64_t, unsigned> shown;
  for (const RecordedDraw& d : before.draws)
    if (d.kind == RecordedDraw::Kind::Quad && d.serial) shown.emplace(d.serial, d.version);
  std::vector<PixelRect> out;
  std::vector<Texture2D::Region> texels;
  for (std::size_t i = 0; i < now.draws.size(); ++i) {
    const RecordedDraw& d = now.draws[i];
    if (d.kind != RecordedDraw::Kind::Quad || !d.serial) continue;
    auto it = shown.find(d.serial);
    if (it == shown.end() || it->second == d.version) continue;
    if (!d.texture->ChangedSince(it->second, texels)) {
      out.push_back(now.records[i].bounds);
      continue;
    }
    for (const Texture2D::Region& t : texels)
      out.push_back(TexelsOnScreen(d, now.records[i].bounds, t.x0, t.y0, t.x1, t.y1, height));
  }
  return out;
}

// The rectangles a frame draws: their area, and for a window that shows only what changed, kept until
// it takes them.
void NoteDrawn(const std::vector<PixelRect>& dirty) {
  auto& s = S();
  s.lastDrawnArea = 0;
  for (const PixelRect& region : dirty) s.lastDrawnArea += region.area();
  if (!s.collectChanged) return;
  s.changed.insert(s.changed.end(), dirty.begin(), dirty.end());
  if (s.changed.size() > static_cast<std::size_t>(DirtyRegions::kMaxRects))
    s.changed = DirtyRegions::Merge(std::move(s.changed), DirtyRegions::kMaxRects);
}

void Record(RecordedDraw d, std::uint64_t key, PixelRect bounds) {
  auto& f = S().frames[S().current];
  bounds = bounds.Intersect(d.clip);
  if (bounds.empty()) return;  // draws nothing
  KeyHasher k;
  k.Add(key).Add(d.clip.x0).Add(d.clip.y0).Add(d.clip.x1).Add(d.clip.y1);
  f.draws.push_back(d);
  f.records.push_back({k.value(), bounds});
}
}  // namespace

void Renderer::SetRetained(bool on) {
  auto& s = S();
  if (on != s.retained) s.invalid = true;
  s.retained = on;
}
bool Renderer::retained() { return S().retained; }
long long Renderer::lastDrawnArea() { return S().lastDrawnArea; }
std::vector<PixelRect> Renderer::TakeChanged() {
  auto& s = S();
  std::vector<PixelRect> out;
  out.swap(s.changed);
  s.collectChanged = true;
  if (s.invalid || !s.retained) out.assign(1, ScreenPixels());
  return out;
}

void Renderer::BeginFrame() {
  auto& s = S();
  s.recording = s.retained && s.renderer;
  if (s.recording) s.frames[s.current].Clear();
}

void Renderer::Clear(Color color) {
  auto& s = S();
  if (s.preparing) return;
  if (!s.recording) {
    s.invalid = true;
    if (!s.hidden) ClearNow(color);
    return;
  }
  RecordedDraw d;
  d.kind = RecordedDraw::Kind::Clear;
  d.tint = color;
  d.clip = ScreenPixels();
  KeyHasher k;
  k.Add(1).Add(color.r).Add(color.g).Add(color.b).Add(color.a);
  Record(d, k.value(), ScreenPixels());
}

void Renderer::DrawQuad(const Texture2D* texture, const Vec2 corners[4], Rect uv, Color tint) {
  auto& s = S();
  if (s.preparing) {
    PrepareQuad(texture, corners, uv);
    return;
  }
  const bool moving = s.renderer && tint.a > 0.f && Moving(texture, corners, uv);
  if (!s.recording) {
    s.invalid = true;
    if (s.hidden)
      KeepCopyOf(texture, corners, uv, moving, static_cast<float>(s.height));
    else
      DrawQuadNow(texture, corners, uv, tint, moving, CurrentClipPixels());
    return;
  }
  if (!s.renderer || tint.a <= 0.f) return;
  RecordedDraw d;
  d.kind = RecordedDraw::Kind::Quad;
  d.texture = texture;
  for (int i = 0; i < 4; ++i) d.corners[i] = corners[i];
  d.uv = uv;
  d.tint = tint;
  d.clip = CurrentClipPixels();
  d.moving = moving;
  d.uncut = !CopiedPixelForPixel(texture, corners, uv, s.height, moving, d.clip);
  if (texture) {
    d.serial = texture->serial();
    d.version = texture->version();
  }
  KeyHasher k;
  k.Add(2).Add(moving);
  AddTexture(k, texture, true);
  for (int i = 0; i < 4; ++i) k.Add(corners[i].x).Add(corners[i].y);
  k.Add(uv.x).Add(uv.y).Add(uv.width).Add(uv.height).Add(tint.r).Add(tint.g).Add(tint.b).Add(tint.a);
  Record(d, k.value(), CornerPixels(corners, 4, s.height));
}

void Renderer::DrawTriangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
  auto& s = S();
  if (s.preparing) {
    if (s.renderer && texture) Upload(texture);
    return;
  }
  if (!s.recording) {
    s.invalid = true;
    if (s.hidden) return;
    DrawTrianglesNow(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
    return;
  }
  if (!s.renderer || vertices.empty()) return;
  if (indices.empty() && vertices.size() > 6 && texture && UprightQuads(vertices)) {
    // Laid text: each glyph is a draw of its own, so that a number changed or gone draws again only
    // where it was. SDL pairs the triangles of a list two by two, as each glyph's are here.
    std::vector<Vertex> quad(6);
    for (std::size_t i = 0; i < vertices.size(); i += 6) {
      std::copy(vertices.begin() + static_cast<std::ptrdiff_t>(i),
                vertices.begin() + static_cast<std::ptrdiff_t>(i + 6), quad.begin());
      DrawTriangles(texture, quad, indices);
    }
    return;
  }
  auto& f = s.frames[s.current];
  RecordedDraw d;
  d.kind = RecordedDraw::Kind::Triangles;
  d.texture = texture;
  d.firstVertex = static_cast<int>(f.vertices.size());
  d.vertexCount = static_cast<int>(vertices.size());
  d.firstIndex = static_cast<int>(f.indices.size());
  d.indexCount = static_cast<int>(indices.size());
  d.clip = CurrentClipPixels();
  d.uncut = texture != nullptr;  // rectangles among them are stretched copies to the software renderer
  KeyHasher k;
  k.Add(3);
  AddTexture(k, texture);
  k.AddBytes(vertices.data(), vertices.size() * sizeof(Vertex));
  k.AddBytes(indices.data(), indices.size() * sizeof(int));
  std::vector<Vec2> points(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) points[i] = vertices[i].position;
  const std::size_t before = f.draws.size();
  Record(d, k.value(), CornerPixels(points.data(), static_cast<int>(points.size()), s.height));
  if (f.draws.size() != before) {
    f.vertices.insert(f.vertices.end(), vertices.begin(), vertices.end());
    f.indices.insert(f.indices.end(), indices.begin(), indices.end());
  }
}

void Renderer::EndFrame() {
  auto& s = S();
  if (!s.recording) return;
  s.recording = false;
  RecordedFrame& now = s.frames[s.current];
  RecordedFrame& before = s.frames[1 - s.current];
  const PixelRect screen = ScreenPixels();
  std::vector<PixelRect> dirty =
      s.invalid ? std::vector<PixelRect>{screen} : DirtyRegions::Diff(before.records, now.records, s.width, s.height);
  if (!s.invalid) {
    std::vector<PixelRect> regions = RegionsChanged(before, now, s.height);
    if (!regions.empty()) {
      dirty.insert(dirty.end(), regions.begin(), regions.end());
      dirty = DirtyRegions::Merge(std::move(dirty), DirtyRegions::kMaxRects);
    }
  }
  if (!s.invalid && !dirty.empty()) {
    // Stretched pictures and those SDL turns are sampled from where a clip cuts them: those a region
    // touches are drawn again whole.
    std::vector<PixelRect> uncut;
    for (std::size_t i = 0; i < now.draws.size(); ++i)
      if (now.draws[i].uncut) uncut.push_back(now.records[i].bounds);
    dirty = DirtyRegions::Expand(std::move(dirty), uncut, s.width, s.height);
  }
  s.invalid = false;
  NoteDrawn(dirty);
  for (const PixelRect& region : dirty) {
    for (std::size_t i = 0; i < now.draws.size(); ++i) {
      if (!now.records[i].bounds.Overlaps(region)) continue;
      const RecordedDraw& d = now.draws[i];
      PixelRect clip = d.clip.Intersect(region);
      if (clip.empty()) continue;
      SetSdlClip(clip);
      switch (d.kind) {
        case RecordedDraw::Kind::Clear: {
          // Only the region: a clear of the whole target would wipe what is kept. Into the frame in
          // memory it is a plain fill of the region, as the whole clear is.
          DirectFrame frame;
          if (Direct(frame)) {
            blit::Fill(frame.target, frame.clip, frame.clip, {d.tint.R8(), d.tint.G8(), d.tint.B8(), d.tint.A8()},
                       false);
            break;
          }
          SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(s.renderer, d.tint.R8(), d.tint.G8(), d.tint.B8(), d.tint.A8());
          SDL_RenderFillRect(s.renderer, nullptr);
          SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
          break;
        }
        case RecordedDraw::Kind::Quad:
          DrawQuadNow(d.texture, d.corners, d.uv, d.tint, d.moving, d.clip);
          break;
        case RecordedDraw::Kind::Triangles: {
          // The glyphs of laid text that follow, each a draw of its own, in one call: SDL pairs the
          // triangles of a list two by two as it would each glyph's.
          int count = d.vertexCount;
          while (d.indexCount == 0 && i + 1 < now.draws.size()) {
            const RecordedDraw& n = now.draws[i + 1];
            if (n.kind != RecordedDraw::Kind::Triangles || n.texture != d.texture || n.indexCount != 0 ||
                !(n.clip == d.clip) || n.firstVertex != d.firstVertex + count ||
                !now.records[i + 1].bounds.Overlaps(region))
              break;
            count += n.vertexCount;
            ++i;
          }
          DrawTrianglesNow(d.texture, now.vertices.data() + d.firstVertex, count,
                           d.indexCount > 0 ? now.indices.data() + d.firstIndex : nullptr, d.indexCount);
          break;
        }
      }
    }
  }
  // Often enough that a copy never lapses (the cache lets go of one unused for 90 frames).
  if (s.frameNo % 30 == 0)
    for (const RecordedDraw& d : now.draws)
      if (d.kind == RecordedDraw::Kind::Quad)
        KeepCopyOf(d.texture, d.corners, d.uv, d.moving, static_cast<float>(s.height));
  ApplyClip();
  s.current = 1 - s.current;
}

}  // namespace engine
