/*
 * Turns the opaque texels of a mask's sprite into rectangles, and answers from them which screen
 * areas the children show in and whether a point is inside. Both questions go through
 * CurrentShape, which builds the shape on first use and keeps it until the texture, its version or
 * the sprite's region changes. No shape means the plain rectangle stands in, while a shape without
 * rectangles hides everything.
 */
#include "engine/ui/Mask.hpp"

#include <cmath>
#include <map>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// The texture, version and region are the key the cached shape is checked against. The pointer is
// weak so that the cache does not keep a texture alive.
struct Mask::Shape {
  std::weak_ptr<Texture2D> texture;
  unsigned version = 0;
  Rect uv;
  int columns = 0, rows = 0;         // texels of the region
  std::vector<Rect> rects;           // in 0..1 of the region, y up
  std::vector<std::uint8_t> inside;  // per texel, row 0 at the bottom
};

Graphic* Mask::graphic() const { return object().GetComponent<Graphic>(); }

const Mask::Shape* Mask::CurrentShape() const {
  auto* image = dynamic_cast<Image*>(graphic());
  if (!image || !image->sprite || !image->sprite->texture || image->type != Image::Type::Simple ||
      image->preserveAspect)
    return nullptr;
  const Sprite& sp = *image->sprite;
  const std::shared_ptr<Texture2D>& tex = sp.texture;
  // An expired texture locks to null, and tex is not null here, so a shape left from a destroyed
  // texture cannot match.
  if (shape_ && shape_->texture.lock() == tex && shape_->version == tex->version() && shape_->uv == sp.uv)
    return shape_.get();
  auto s = std::make_shared<Shape>();
  s->texture = tex;
  s->version = tex->version();
  s->uv = sp.uv;
  const int tw = tex->width(), th = tex->height();
  // The region is rounded to whole texels and clamped to the texture, so the pixel reads below
  // stay in bounds. On a 64 texel wide texture, a uv.x of 0.25 and a width of 0.5 give columns 16
  // to 47.
  const int x0 = std::clamp(static_cast<int>(std::lround(sp.uv.x * tw)), 0, tw);
  const int y0 = std::clamp(static_cast<int>(std::lround(sp.uv.y * th)), 0, th);  // top row of the region
  const int cols = std::clamp(static_cast<int>(std::lround(sp.uv.width * tw)), 0, tw - x0);
  const int rows = std::clamp(static_cast<int>(std::lround(sp.uv.height * th)), 0, th - y0);
  s->columns = cols;
  s->rows = rows;
  s->inside.assign(static_cast<std::size_t>(cols) * rows, 0);
  const auto& px = tex->pixels();
  // Runs of opaque texels per row (bottom row first); a run that repeats the row below grows its rectangle.
  std::map<std::pair<int, int>, std::size_t> open;  // run -> index in rects
  for (int r = 0; r < rows; ++r) {
    // Pixel rows run from the top and r counts from the bottom: with y0 = 0 and 4 rows, r = 0
    // reads row 3.
    const int texRow = y0 + rows - 1 - r;
    std::map<std::pair<int, int>, std::size_t> next;
    int c = 0;
    while (c < cols) {
      auto opaque = [&](int col) { return (px[static_cast<std::size_t>(texRow) * tw + x0 + col] >> 24) >= 128; };
      if (!opaque(c)) {
        ++c;
        continue;
      }
      int e = c;
      while (e < cols && opaque(e)) s->inside[static_cast<std::size_t>(r) * cols + e++] = 1;
      // The run's end is exclusive. Texels 2 to 4 opaque in rows 0, 1 and 2 make one key (2, 5)
      // and one rectangle {2, 0, 3, 3}.
      const auto key = std::make_pair(c, e);
      if (auto it = open.find(key); it != open.end()) {
        s->rects[it->second].height += 1;
        next[key] = it->second;
      } else {
        next[key] = s->rects.size();
        s->rects.push_back({static_cast<float>(c), static_cast<float>(r), static_cast<float>(e - c), 1.f});
      }
      c = e;
    }
    // Just this row's runs stay open, so a run that returns after a gap starts a new rectangle.
    open = std::move(next);
  }
  for (Rect& r : s->rects) r = {r.x / cols, r.y / rows, r.width / cols, r.height / rows};
  shape_ = s;
  return shape_.get();
}

bool Mask::ShapeRects(std::vector<Rect>& out) const {
  out.clear();
  RectTransform* rt = object().GetComponent<RectTransform>();
  const Shape* s = rt ? CurrentShape() : nullptr;
  if (!s) return false;
  const Affine2 m = transform().worldMatrix();
  if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;  // turned: the rectangle stands in
  const Rect r = rt->rect();
  for (const Rect& u : s->rects) {
    const Vec2 a = m.Apply({r.x + u.x * r.width, r.y + u.y * r.height});
    const Vec2 b = m.Apply({r.x + (u.x + u.width) * r.width, r.y + (u.y + u.height) * r.height});
    // A negative scale swaps the corners, hence the minimum and the absolute size.
    out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
  }
  return true;
}

bool Mask::Contains(Vec2 screenPoint) const {
  RectTransform* rt = object().GetComponent<RectTransform>();
  if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
  const Shape* s = CurrentShape();
  if (!s) return true;  // the plain rectangle
  // Without this, the clamps below would get an upper limit of -1.
  if (s->columns == 0 || s->rows == 0) return false;
  Vec2 local;
  if (!rt->ScreenPointToLocalPoint(screenPoint, local)) return false;
  const Rect r = rt->rect();
  // A point on the far edge works out as one column too many, so it is clamped to the last.
  const int c = std::clamp(static_cast<int>(std::floor((local.x - r.x) / r.width * s->columns)), 0, s->columns - 1);
  const int row = std::clamp(static_cast<int>(std::floor((local.y - r.y) / r.height * s->rows)), 0, s->rows - 1);
  return s->inside[static_cast<std::size_t>(row) * s->columns + c] != 0;
}

}  // namespace engine
