/*
 * Turns a sprite, a local rectangle and a transform into textured quads for the renderer.
 * DrawSprite sends one quad, or up to nine for a sliced sprite with borders; DrawSpriteRegion
 * sends one for a fraction of the picture. SubUv maps such fractions to texture coordinates and
 * Quad transforms the corners. While the renderer prepares, DrawSprite lets the source pixels go
 * only after its last quad.
 */
#include "engine/render/SpriteDraw.hpp"

#include <algorithm>

#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"

namespace engine {
namespace {
// With a uv of {0, 0, 1, 1}, the bottom quarter f = {0, 0, 1, 0.25} starts at v = 1 - 0 - 0.25 =
// 0.75.
Rect SubUv(const Rect& uv, Rect f) {
  // f is in sprite space with y up; uv has v = 0 at the top.
  return {uv.x + f.x * uv.width, uv.y + (1 - f.y - f.height) * uv.height, f.width * uv.width, f.height * uv.height};
}

// A flip starts uv at its far edge with a negative extent (x 0.2, width 0.5 becomes x 0.7, width
// -0.5); the corners stay where they are.
void Quad(const Texture2D* tex, const Affine2& m, Rect r, Rect uv, Color c, bool flipX, bool flipY) {
  if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
  if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
  Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                     m.Apply({r.xMax(), r.y})};
  Renderer::DrawQuad(tex, corners, uv, c);
}
}  // namespace

void PrepareShownLater(std::vector<SpriteRef>& later, SpriteRef& sprite, const std::function<void()>& draw) {
  if (!Renderer::preparing() || later.empty()) return;
  std::vector<SpriteRef> each;
  each.swap(later);  // not again while each is drawn
  const SpriteRef now = sprite;
  const bool closed = Renderer::preparingClosed();
  Renderer::SetPreparingClosed(true);
  for (const SpriteRef& s : each) {
    sprite = s;
    draw();
  }
  Renderer::SetPreparingClosed(closed);
  sprite = now;
  // The swap restores the original list; anything draw added to it meanwhile is dropped.
  later.swap(each);
}

void DrawSpriteRegion(const Sprite& sprite, const Affine2& m, Rect r, Rect f, const SpriteDrawOptions& o) {
  const Texture2D* tex = sprite.texture.get();
  Rect uv = SubUv(sprite.uv, f);
  Rect local{r.x + f.x * r.width, r.y + f.y * r.height, f.width * r.width, f.height * r.height};
  Quad(tex, m, local, uv, o.color, o.flipX, o.flipY);
}

void DrawSprite(const Sprite& sprite, const Affine2& m, Rect r, const SpriteDrawOptions& o) {
  const Texture2D* tex = sprite.texture.get();
  if (!o.sliced || !sprite.hasBorder()) {
    Quad(tex, m, r, sprite.uv, o.color, o.flipX, o.flipY);
    if (Renderer::preparing()) ScaledCache::LetGoReadPixels();
    return;
  }
  // Nine slices: corners keep their size, edges stretch one way, the middle both.
  float l = sprite.borderLeft * o.borderScale, b = sprite.borderBottom * o.borderScale;
  float rr = sprite.borderRight * o.borderScale, t = sprite.borderTop * o.borderScale;
  // Shrink the borders when the rectangle is smaller than they are.
  float sx = (l + rr) > r.width && (l + rr) > 0 ? r.width / (l + rr) : 1.f;
  float sy = (b + t) > r.height && (b + t) > 0 ? r.height / (b + t) : 1.f;
  // Borders of 30 and 30 in a width of 40 give sx = 2/3, so each becomes 20 and the middle column
  // has no room left.
  l *= sx;
  rr *= sx;
  b *= sy;
  t *= sy;
  float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
  // These cuts use the unshrunk borders, so a shrunk corner still shows its whole art: a border of
  // 20 on a side of 100 cuts at 0.2.
  float us[4] = {0, sprite.borderLeft / sprite.size.x, 1 - sprite.borderRight / sprite.size.x, 1};
  float vs[4] = {0, sprite.borderBottom / sprite.size.y, 1 - sprite.borderTop / sprite.size.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      Rect f{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      Quad(tex, m, cell, SubUv(sprite.uv, f), o.color, false, false);
    }
  // Made ready, the slices need the picture's own pixels no longer.
  if (Renderer::preparing()) ScaledCache::LetGoReadPixels();
}

}  // namespace engine
