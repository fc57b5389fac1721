// Retained frames: a frame's draws recorded, compared with the last frame's, and only what changed
// drawn again.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/render/RendererState.hpp"

namespace engine {

using namespace renderer_detail;

namespace renderer_detail {

PixelRect ScreenPixels() { return {0, 0, S().width, S().height}; }

// Where a draw's clip (or the whole screen) lets it touch.
PixelRect CurrentClipPixels() {
  auto& s = S();
  if (s.clips.empty()) return ScreenPixels();
  return ClipPixels(s.clips.back(), s.height).Intersect(ScreenPixels());
}

}  // namespace renderer_detail

namespace {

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
    // An untinted quarter turn is laid from the surface SDL turns it into: made here, not as it shows.
    const bool untinted = tint.R8() == 255 && tint.G8() == 255 && tint.B8() == 255 && tint.A8() == 255;
    if (s.preparing == 1 && s.renderer && texture && untinted && QuarterTurned(corners))
      PrepareQuarterTurned(static_cast<SDL_Texture*>(Upload(texture)), texture, corners, uv,
                           static_cast<float>(s.height), [](const Texture2D* t) { return Upload(t); });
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
