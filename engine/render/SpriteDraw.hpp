#pragma once
// Draws a sprite into a rectangle given in some local space, mapped to the screen by an affine transform.
// Shared by world sprites and interface images.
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

void DrawSprite(const Sprite& sprite, const Affine2& localToScreen, Rect localRect, const SpriteDrawOptions& options);
// Part of a sprite: the local rectangle is cut to the given fraction of the sprite region (for filled images).
void DrawSpriteRegion(const Sprite& sprite, const Affine2& localToScreen, Rect localRect, Rect uvFraction,
                      const SpriteDrawOptions& options);

}  // namespace engine
