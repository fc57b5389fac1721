#pragma once
// The game's designer asset: the dot sprites and the templates of dot and wall objects.
#include <functional>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"

namespace Trazel {

struct DATA {
  engine::SpriteRef visitedSprite;     // a dot on the stroke
  engine::SpriteRef pointSprite;       // a free dot
  engine::SpriteRef cannotMoveSprite;  // kept for the asset; nothing shows it
  // Build one dot or wall object under the parent: a sprite renderer, a 2D collider and a Point.
  std::function<engine::SceneObject&(engine::SceneObject& parent)> pointPrefab;
  std::function<engine::SceneObject&(engine::SceneObject& parent)> wallPrefab;
};

}  // namespace Trazel
