// Preparing: pictures made ready at the sizes the next frames draw them at, nothing drawn.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RendererState.hpp"

namespace engine {

using namespace renderer_detail;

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
// The largest picture shown now that is held with its halvings for when it shrinks away.
constexpr int kShrinkingArea = 128 * 128;
bool UploadedNow(const Texture2D& t) {
  return t.gpuHandle && t.gpuGeneration == gGeneration && t.gpuVersion == t.version();
}

// A picture made ready for what is not drawn now (a closed panel's, a halving a pop-in grows through),
// a copy or its own pixels, is held packed when it packs small (flat interface art), and unpacked and
// uploaded only as it is drawn; anything else is uploaded now. True when it is left packed (its pixels
// in memory let go unless they are kept for being read).
bool LeftPacked(const Texture2D* t) {
  if (S().preparing != 2 || UploadedNow(*t)) return false;
  auto* texture = const_cast<Texture2D*>(t);
  if (!texture->packed() && !(texture->pixelsInMemory() && texture->PackPixels())) return false;
  texture->ReleaseUploadedPixels();
  return true;
}

// The same for a copy the renderer made itself (its own stretch, a panel's middle drawn far larger than
// its picture), held only as its texture: read back and packed, and its texture let go.
bool LeftPackedMade(const Texture2D* t) {
  if (S().preparing != 2 || t->packed() || !UploadedNow(*t)) return false;
  std::vector<std::uint32_t> pixels;
  auto* texture = const_cast<Texture2D*>(t);
  if (!Renderer::ReadUploaded(*t, pixels) || !texture->PackPixels(pixels)) return false;
  texture->LetGoToPacked(true);
  return true;
}

// The halvings of the region a picture growing to its size is stretched from, from mw x mh down to the
// smallest, each averaged from the one above it; uploaded, they are drawn from the renderer's copies
// alone, and their own pixels go.
void PrepareHalvings(const Texture2D& texture, const SDL_Rect& src, int mw, int mh, void* (*upload)(const Texture2D*)) {
  std::vector<std::shared_ptr<Texture2D>> halvings;
  for (;;) {
    if (mw != src.w || mh != src.h)
      if (auto near = ScaledCache::Get(texture, src.x, src.y, src.w, src.h, mw, mh, true)) {
        upload(near.get());
        halvings.push_back(std::move(near));
      }
    if (mw / 2 == 0 || mh / 2 == 0) break;
    mw /= 2, mh /= 2;
  }
  for (const auto& h : halvings)
    if ((h->gpuHandle && h->gpuGeneration == gGeneration) || h->packed()) {
      h->SetUploadOnly();
      h->ReleaseUploadedPixels();
    }
}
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
      if (auto copy = ScaledCache::Get(*texture, a.src.x, a.src.y, a.src.w, a.src.h, dw, dh))
        if (!LeftPacked(copy.get())) Upload(copy.get());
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
  SDL_Texture* own = nullptr;
  if (!copy || !LeftPacked(copy.get())) own = static_cast<SDL_Texture*>(Upload(copy ? copy.get() : texture));
  // One SDL stretches once into a copy of the drawn size (a picture of one colour is filled instead).
  if (!copy && own && !texture->gpuUniform && StretchesIntoCopy(texture, a, CurrentClipPixels(), false))
    if (auto made = ScaledCache::GetMade(*texture, a.src.x, a.src.y, a.src.w, a.src.h, dw, dh,
                                         [&] { return StretchCopy(own, a.src, dw, dh); }))
      if (!LeftPackedMade(made.get())) Upload(made.get());
  if (first) return;
  // Growing to this size (a pop-in), it is stretched from each halving of itself it passes, down to the smallest.
  int mw = a.src.w, mh = a.src.h;
  while (mw / 2 >= dw && mh / 2 >= dh && mw / 2 > 0 && mh / 2 > 0) mw /= 2, mh /= 2;
  // A small picture of a closed panel resting near its own size is made ready at it too (a bounce grows it a
  // quarter past its rest, a turn there draws it from its own pixels; below half they draw from its halving and
  // copy); a large one grows from its copy at rest (made above), not from its own pixels.
  const bool small = texture->width() * texture->height() <= kOwnSizeArea,
             nearOwn = 5 * std::max(dw * a.src.h, dh * a.src.w) > 2 * a.src.w * a.src.h;
  const bool ownSize =
      (mw == a.src.w && mh == a.src.h && (small || !copy)) || (s.preparingClosed && small && nearOwn) || shrinks;
  // Read before its halvings are made, which are averaged from them, its pixels go once it is uploaded after them.
  if (ownSize && !UploadedNow(*texture)) (void)texture->pixelsForUpload();
  // A slice of a small picture (a button's corner) is scaled from its pixels at each size it rests at: kept.
  if (s.preparingClosed && small && (a.src.w != texture->width() || a.src.h != texture->height()))
    (void)texture->pixels();
  PrepareHalvings(*texture, a.src, mw, mh,
                  [](const Texture2D* t) { return LeftPacked(t) ? nullptr : Renderer::Upload(t); });
  if (ownSize && !LeftPacked(texture)) Upload(texture);
}

}  // namespace engine
