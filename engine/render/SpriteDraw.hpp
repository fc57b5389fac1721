#pragma once
// Draws a sprite into a rectangle given in some local space, mapped to the screen by an affine transform.
// Shared by world sprites and interface images.
#include <functional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

struct SpriteDrawOptions {
  Color color = Color::White();
  bool flipX = false, flipY = false;
  bool sliced = false;
  // Local units per design pixel of the sprite's borders (sliced only).
  float borderScale = 1.f;
  bool greyscale = false;
};

// While the renderer prepares, calls `draw` with each of `later` in `sprite`'s place (the sprites a
// picture shows later), as a closed panel's pictures are made ready: they come in later, and may grow
// or turn as they do. `sprite` and `later` are as they were after.
void PrepareShownLater(std::vector<SpriteRef>& later, SpriteRef& sprite, const std::function<void()>& draw);

void DrawSprite(const Sprite& sprite, const Affine2& localToScreen, Rect localRect, const SpriteDrawOptions& options);
// Part of a sprite: the local rectangle is cut to the given fraction of the sprite region (for filled images).
void DrawSpriteRegion(const Sprite& sprite, const Affine2& localToScreen, Rect localRect, Rect uvFraction,
                      const SpriteDrawOptions& options);

}  // namespace engine
