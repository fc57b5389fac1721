#pragma once
// A convex polygon cut from a sprite, drawn with the matching part of the sprite's texture.
// SpriteShatter gives one to every fragment.
#include <vector>

#include "engine/render/Renderable.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

class ShardRenderer : public Renderable {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  std::vector<Vec2> polygon;  // local to the transform, convex, in order around
  std::vector<Vec2> uvs;      // one per polygon point, in the texture's 0..1 (v = 0 at the top)

  std::vector<Vec2> WorldPolygon() const;
  void Render(const RenderContext& ctx) override;
  Rect bounds() const override;
};

}  // namespace engine
