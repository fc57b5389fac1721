/*
 * Draws a sprite into the object's rectangle whole, nine-sliced, cut to a straight fill or as a
 * radial fan. DrawUI settles colour and visibility first, then picks the path by type. Drawing,
 * the full-screen test and the alpha hit test all start from DrawRect, so they agree on where the
 * picture lies when its aspect is preserved.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteDraw.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Image::SetNativeSize() {
  if (sprite) rectTransform().SetSize(sprite->size);
}

Vec2 Image::PreferredSize() const { return sprite ? sprite->size : Vec2{0, 0}; }

// The rectangle shrinks on one axis only, and the pivot shares out the space left over. A square
// sprite in a 200 by 100 rectangle has ratio 1 against 2, so the width becomes 100 and, with
// pivot.x at 0.5, x moves right by 50.
Rect Image::DrawRect() const {
  Rect r = rectTransform().rect();
  if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
    float ar = sprite->size.x / sprite->size.y;
    if (r.width / std::max(r.height, 1e-6f) > ar) {
      float w = r.height * ar;
      r.x += (r.width - w) * rectTransform().pivot.x;
      r.width = w;
    } else {
      float h = r.width / ar;
      r.y += (r.height - h) * rectTransform().pivot.y;
      r.height = h;
    }
  }
  return r;
}

void Image::DrawUI(const UIDrawContext& ctx) {
  // The callback enters DrawUI again. This stands ahead of the early returns, so a hidden mask
  // graphic or an empty fill does not skip it.
  PrepareShownLater(shownLater, sprite, [&] { DrawUI(ctx); });
  // A mask's own graphic may be hidden while it still shapes the mask.
  if (Mask* mask = object().GetComponent<Mask>(); mask && mask->enabled && !mask->showMaskGraphic) return;
  SpriteRef sp = sprite ? sprite : Sprites::White();
  Color c = color * tint;
  c.a *= ctx.alpha;
  // Faded out now, it is made ready all the same: it fades in later.
  if (c.a <= 0.f && !Renderer::preparing()) return;
  Affine2 m = transform().worldMatrix();
  Rect r = DrawRect();
  SpriteDrawOptions o;
  o.color = c;
  if (type == Type::Sliced) {
    o.sliced = true;
    // A multiplier of 2 halves the borders. The floor of 0.01 keeps zero or negative values from
    // dividing by zero or flipping the borders.
    o.borderScale = 1.f / std::max(0.01f, pixelsPerUnitMultiplier);
    DrawSprite(*sp, m, r, o);
    return;
  }
  if (type == Type::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal) {
      // The region is given in fractions of the rectangle: a fill of 0.25 from the right covers x
      // from 0.75 to 1.
      Rect frac = fillOrigin == 0 ? Rect{0, 0, f, 1} : Rect{1 - f, 0, f, 1};
      DrawSpriteRegion(*sp, m, r, frac, o);
    } else if (fillMethod == FillMethod::Vertical) {
      Rect frac = fillOrigin == 0 ? Rect{0, 0, 1, f} : Rect{0, 1 - f, 1, f};
      DrawSpriteRegion(*sp, m, r, frac, o);
    } else {
      DrawRadial(*sp, r, c);
    }
    return;
  }
  DrawSprite(*sp, m, r, o);
}

// Anything but a plain textured sprite without a mask answers false at once, since fills, slices
// and masks may leave parts of the screen uncovered.
bool Image::CoversScreen(float alpha) const {
  if (!enabled || !sprite || !sprite->texture || type != Type::Simple || object().GetComponent<Mask>()) return false;
  Color c = color * tint;
  c.a *= alpha;
  const Affine2 m = transform().worldMatrix();
  const Rect r = DrawRect();
  const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                           m.Apply({r.xMax(), r.y})};
  return Renderer::CoversTarget(sprite->texture.get(), corners, sprite->uv, c);
}

void Image::DrawRadial(const Sprite& sp, const Rect& r, Color c) const {
  // A fan from the centre, starting at the origin side and sweeping fillAmount of a turn.
  Affine2 m = transform().worldMatrix();
  float startDeg[4] = {-90.f, 0.f, 90.f, 180.f};
  float start = startDeg[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
  // Angles grow anticlockwise with y up, so clockwise is negative. A quarter from the bottom runs
  // from -90 to -180 degrees, ending at the left side.
  float sweep = Clamp01(fillAmount) * 2 * kPi * (fillClockwise ? -1.f : 1.f);
  Vec2 centre = r.center();
  float halfW = r.width / 2, halfH = r.height / 2;
  // Between two corners the fan's rim runs straight along one side, so the start, the corners the
  // sweep passes and the end are all the rim needs; without the corners it would cut them off.
  float dir = sweep < 0 ? -1.f : 1.f;
  std::vector<float> angles{start};
  const float corners[4] = {std::atan2(halfH, halfW), std::atan2(halfH, -halfW), std::atan2(-halfH, -halfW),
                            std::atan2(-halfH, halfW)};
  // atan2 stays within half a turn of zero, while a sweep may end at -450 or 540 degrees, so each
  // corner is also tried whole turns away.
  for (int turn = -2; turn <= 2; ++turn)
    for (float corner : corners) {
      float a = corner + static_cast<float>(turn) * 2 * kPi;
      float along = (a - start) * dir;
      // The margin drops corners that coincide with the start or the end, which would add empty
      // triangles.
      if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) angles.push_back(a);
    }
  // Sorted by distance along the sweep, whichever way it turns; the start stays first because the
  // sort begins after it.
  std::sort(angles.begin() + 1, angles.end(), [&](float x, float y) { return (x - start) * dir < (y - start) * dir; });
  angles.push_back(start + sweep);
  auto project = [&](float a) {
    // The point where the ray at angle a leaves the rectangle.
    float dx = std::cos(a), dy = std::sin(a);
    // A ray almost parallel to an axis never reaches that pair of sides, so the huge distance lets
    // the other pair decide.
    float t = std::min(std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : 1e9f,
                       std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : 1e9f);
    return Vec2{centre.x + dx * t, centre.y + dy * t};
  };
  auto uvOf = [&](Vec2 p) {
    float u = (p.x - r.x) / std::max(r.width, 1e-6f), v = (p.y - r.y) / std::max(r.height, 1e-6f);
    // Local y grows upwards but the sprite's v grows downwards, hence 1 - v.
    return Vec2{sp.uv.x + u * sp.uv.width, sp.uv.y + (1 - v) * sp.uv.height};
  };
  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.push_back({m.Apply(centre), uvOf(centre), c});
  for (std::size_t i = 0; i < angles.size(); ++i) {
    Vec2 p = project(angles[i]);
    verts.push_back({m.Apply(p), uvOf(p), c});
    if (i > 0) {
      // Vertex 0 is the centre, so rim point i sits at index i + 1 and k is the rim point before
      // it. A quarter of a square has three rim points and gives triangles 0-1-2 and 0-2-3.
      int k = static_cast<int>(i);
      idx.push_back(0);
      idx.push_back(k);
      idx.push_back(k + 1);
    }
  }
  Renderer::DrawTriangles(sp.texture.get(), verts, idx);
}

bool Image::HitTest(Vec2 screenPoint) const {
  if (!Graphic::HitTest(screenPoint)) return false;
  if (alphaHitTestMinimumThreshold <= 0.f || !sprite || !sprite->texture) return true;
  Vec2 local;
  if (!rectTransform().ScreenPointToLocalPoint(screenPoint, local)) return false;
  Rect r = DrawRect();
  float u = (local.x - r.x) / std::max(r.width, 1e-6f), v = (local.y - r.y) / std::max(r.height, 1e-6f);
  // With the aspect preserved, the empty bands beside the picture lie inside the rectangle but
  // take no hit here.
  if (u < 0 || u > 1 || v < 0 || v > 1) return false;
  const Texture2D& t = *sprite->texture;
  // Scaling by the side minus one keeps u = 1 on the last column. The row is counted from the
  // bottom: with a uv that spans the texture, the top edge asks for row height - 1.
  int px = static_cast<int>((sprite->uv.x + u * sprite->uv.width) * static_cast<float>(t.width() - 1));
  int py = static_cast<int>((1 - (sprite->uv.y + (1 - v) * sprite->uv.height)) * static_cast<float>(t.height() - 1));
  return t.GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
