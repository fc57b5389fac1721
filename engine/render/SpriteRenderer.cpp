#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

#include "engine/core/Bounds.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteDraw.hpp"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& path) { sprite = Sprites::Load(path); }

Vec2 SpriteRenderer::localSize() const {
  if (!sprite) return {};
  return drawMode == SpriteDrawMode::Sliced ? size : sprite->worldSize();
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  Vec2 s = localSize();
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  Rect r{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  Affine2 m = transform().worldMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.y});
}

Rect SpriteRenderer::bounds() const {
  Vec2 c[4];
  WorldCorners(c);
  return BoundsOf(c);
}

void SpriteRenderer::Render(const RenderContext& ctx) {
  PrepareShownLater(shownLater, sprite, [&] { Render(ctx); });
  // Faded out now, it is made ready all the same: it fades in later (a tile greyed at the end).
  if (!sprite || (color.a <= 0.f && !Renderer::preparing())) return;
  const Sprite& sp = material == SpriteMaterial::Greyscale ? *Sprites::Greyscale(sprite) : *sprite;
  Vec2 s = localSize();
  Rect r{-sp.pivot.x * s.x, -sp.pivot.y * s.y, s.x, s.y};
  // World to screen is a scale and an offset for an orthographic camera.
  float ppu = ctx.camera->pixelsPerUnit();
  Vec2 origin = ctx.ToScreen({0, 0});
  Affine2 worldToScreen{ppu, 0, 0, ppu, origin.x, origin.y};
  SpriteDrawOptions o;
  o.color = color;
  o.flipX = flipX;
  o.flipY = flipY;
  o.sliced = drawMode == SpriteDrawMode::Sliced;
  o.borderScale = 1.f / sp.pixelsPerUnit;
  DrawSprite(sp, worldToScreen * transform().worldMatrix(), r, o);
}

}  // namespace engine
