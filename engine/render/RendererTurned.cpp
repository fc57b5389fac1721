// Turned quads (a quarter turn through SDL's rotating copy, any other by two triangles) and lists of
// triangles.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RendererState.hpp"

namespace engine {

using namespace renderer_detail;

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

// A quarter turn as SDL's software renderer draws it: what is turned (the held stretch of the picture's
// region where there is one), where to and how.
struct QuarterTurn {
  SDL_Texture* tex;
  SDL_Rect region;  // the picture's region drawn
  SDL_Rect src;     // the region of `tex` turned
  SDL_FRect dst;
  double angle;
  int flip;
};

// The turned surface of a quarter turn, held while it is drawn, made when it is not held yet: none
// where SDL is to turn it (too large, not to be reached so, or, `limited`, a few made in this frame
// already).
State::Turned* HeldTurn(const QuarterTurn& q, const Texture2D* texture, bool limited) {
  auto& s = S();
  if (!s.direct) return nullptr;
  KeyHasher key;
  key.Add(texture->serial()).Add(texture->version()).Add(q.region.x).Add(q.region.y).Add(q.region.w).Add(q.region.h);
  std::uint32_t wBits = 0, hBits = 0;
  std::uint64_t angleBits = 0;
  std::memcpy(&wBits, &q.dst.w, 4);
  std::memcpy(&hBits, &q.dst.h, 4);
  std::memcpy(&angleBits, &q.angle, 8);
  key.Add(wBits).Add(hBits).Add(angleBits).Add(q.flip);
  auto it = s.turned.find(key.value());
  if (it == s.turned.end()) {
    // A picture as large as the screen is turned in frames of three times its size: left to SDL.
    if (static_cast<double>(q.dst.w) * q.dst.h > 512.0 * 512.0) return nullptr;
    // A few are made in a frame (a board of turned cells showing at once would make one long frame);
    // the rest are turned by SDL meanwhile, with the same pixels.
    constexpr int kTurnsPerFrame = 3;
    if (limited && s.turnsMade >= kTurnsPerFrame) return nullptr;
    ++s.turnsMade;
    State::Turned made;
    if (!TurnBySdl(q.tex, q.src, q.dst.w, q.dst.h, q.angle, q.flip, made)) return nullptr;
    made.picture = texture->serial();
    it = s.turned.emplace(key.value(), std::move(made)).first;
  }
  it->second.used = s.frameNo;
  return &it->second;
}

// An untinted quarter-turned picture laid into the frame from its turned surface: the pixels SDL
// gives, cut by any clip, without turning it again. False when the frame or the picture cannot be
// reached so; SDL then turns it.
bool TurnedHeld(const QuarterTurn& q, const Texture2D* texture) {
  DirectFrame frame;
  State::Turned* t = HeldTurn(q, texture, true);
  if (!t || !Direct(frame)) return false;
  if (!t->pixels.empty())
    blit::CopyBlendedAsRenderer(frame.target, frame.clip, {t->pixels.data(), t->w}, 0, 0,
                                static_cast<int>(q.dst.x) + frame.ox + t->x,
                                static_cast<int>(q.dst.y) + frame.oy + t->y, t->w, t->h);
  return true;
}

// The quarter turn of a picture's region drawn at `corners`. Untinted, SDL stretches the picture to the
// drawn size before it turns it: a copy of that stretch, made once by SDL's own copy, is turned instead,
// with the same pixels and no stretch in every frame.
QuarterTurn QuarterTurnOf(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, bool untinted,
                          float h, void* (*upload)(const Texture2D*)) {
  auto& s = S();
  Vec2 xAxis = corners[3] - corners[0], yAxis = corners[1] - corners[0];
  float w = xAxis.Length(), hh = yAxis.Length();
  Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  QuarterTurn q{tex, {}, {}, {centre.x - w / 2, h - centre.y - hh / 2, w, hh}, 0, SDL_FLIP_NONE};
  // SDL turns clockwise on a y-down screen; our x axis, seen there, is (x, -y).
  q.angle = std::atan2(-xAxis.y, xAxis.x) * 180.0 / kPi;
  if ((Vec2::Cross(xAxis, yAxis) < 0) != (uv.height < 0)) q.flip |= SDL_FLIP_VERTICAL;
  if (uv.width < 0) q.flip |= SDL_FLIP_HORIZONTAL;
  float u0 = std::min(uv.x, uv.x + uv.width), v0 = std::min(uv.y, uv.y + uv.height);
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  q.src = SDL_Rect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                   std::max(1, static_cast<int>(std::lround(std::fabs(uv.width) * tw))),
                   std::max(1, static_cast<int>(std::lround(std::fabs(uv.height) * th)))};
  q.region = q.src;
  const int dw = static_cast<int>(w), dh = static_cast<int>(hh);
  if (static_cast<float>(dw) == w && static_cast<float>(dh) == hh && dw > 0 && dh > 0 &&
      (dw != q.src.w || dh != q.src.h) && untinted) {
    const SDL_Rect src = q.src;
    auto make = [&] { return StretchCopy(tex, src, dw, dh); };
    std::shared_ptr<Texture2D> copy = ScaledCache::GetMade(*texture, src.x, src.y, src.w, src.h, dw, dh, make);
    if (copy)
      if (SDL_Texture* ct = static_cast<SDL_Texture*>(upload(copy.get()))) {
        s.keepAlive.push_back(copy);
        q.tex = ct;
        q.src = SDL_Rect{0, 0, dw, dh};
      }
  }
  return q;
}

}  // namespace

namespace renderer_detail {

// A quarter-turned rectangle lies axis-aligned on the screen too; SDL's software renderer takes such
// geometry for a plain copy and loses the turn, so it goes through the rotating copy instead.
void DrawQuarterTurned(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, SDL_Color c, float h,
                       void* (*upload)(const Texture2D*)) {
  auto& s = S();
  KeepTurnedCopy(texture, corners, uv);
  const bool untinted = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  const QuarterTurn q = QuarterTurnOf(tex, texture, corners, uv, untinted, h, upload);
  // Into the frame in memory, the turned surface SDL makes of it is held and laid as SDL lays it.
  if (untinted && TurnedHeld(q, texture)) {
    ++s.drawCalls;
    return;
  }
  SDL_SetTextureColorMod(q.tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(q.tex, c.a);
  SDL_SetTextureBlendMode(q.tex, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(s.renderer, q.tex, &q.src, &q.dst, q.angle, nullptr, static_cast<SDL_RendererFlip>(q.flip));
  ++s.drawCalls;
}

void PrepareQuarterTurned(SDL_Texture* tex, const Texture2D* texture, const Vec2 corners[4], Rect uv, float h,
                          void* (*upload)(const Texture2D*)) {
  if (tex) HeldTurn(QuarterTurnOf(tex, texture, corners, uv, true, h, upload), texture, false);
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

}  // namespace renderer_detail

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

}  // namespace engine
