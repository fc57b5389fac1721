// Unturned quads: copied from the picture or from a copy of it scaled to the drawn size; and which
// pictures are moving (their drawn size changes) or settled.
#include <algorithm>
#include <cmath>

#include "engine/render/RendererState.hpp"

namespace engine {

using namespace renderer_detail;

namespace {
// Whether the uploaded texture drawn is one without transparency (the scaled copy or the picture).
const Texture2D* gScaledDrawn = nullptr;
bool Opaque(SDL_Texture*, const Texture2D* picture) {
  const Texture2D* t = gScaledDrawn ? gScaledDrawn : picture;
  return t && t->gpuOpaque;
}
}  // namespace

namespace renderer_detail {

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

}  // namespace renderer_detail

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
}  // namespace

namespace renderer_detail {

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

}  // namespace renderer_detail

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
namespace renderer_detail {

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

}  // namespace renderer_detail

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
    if (mw == src.w && mh == src.h) return FromNearestCopy();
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

  // Above half its own size, a large picture not uploaded at its own size (a panel's backdrop that
  // pops in) is stretched from its copy held nearest the drawn size, the one it comes to rest at:
  // its pixels at its own size are never made. True when drawn as a fill.
  bool FromNearestCopy() {
    if (texture->gpuHandle && texture->gpuGeneration == gGeneration) return false;
    if (texture->width() * texture->height() <= kOwnSizeArea) return false;
    auto near = ScaledCache::FindNearest(*texture, src.x, src.y, src.w, src.h, dw, dh);
    if (!near) return false;
    S().keepAlive.push_back(near);
    SDL_Texture* nt = static_cast<SDL_Texture*>(Upload(near.get()));
    if (!nt) return false;
    if (FillIfUniform(near.get())) return true;
    tex = nt;
    gScaledDrawn = near.get();
    src = SDL_Rect{0, 0, near->width(), near->height()};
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
    // Tinted or faded (a stretched backdrop fading in), its blend takes SDL's general path, worked out in
    // the frame too: a whole screen of it cost SDL more than the rest of the frame.
    if (sdlBlits && blend && !untinted && flip == SDL_FLIP_NONE && oneToOne &&
        TintedPixelsAsRenderer(tex, src, dst, c)) {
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

}  // namespace engine
