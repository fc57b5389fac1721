#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderable.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };
enum class SpriteMaterial { Default, Greyscale };

class SpriteRenderer : public Renderable {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, used when sliced
  SpriteMaterial material = SpriteMaterial::Default;

  // Sprites the game shows here instead later (a lamp lit, a tile greyed at the end): the warm-up makes
  // them ready as this renderer draws them, so that the swap rasterises nothing.
  std::vector<SpriteRef> shownLater;

  void SetSprite(const std::string& path);
  void ShowsLater(const std::string& path) { shownLater.push_back(Sprites::Load(path)); }
  void Render(const RenderContext& ctx) override;
  Rect bounds() const override;
  // Corners in world space: lower left, upper left, upper right, lower right.
  void WorldCorners(Vec2 out[4]) const;
  Vec2 localSize() const;
};

}  // namespace engine
