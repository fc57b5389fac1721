#pragma once
// A sprite: a texture region with a pivot and a size in world units (100 pixels per unit by default).
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

struct Sprite {
  std::string path;
  std::shared_ptr<Texture2D> texture;
  Rect uv{0, 0, 1, 1};  // the region of the texture, in 0..1 with v = 0 at the top
  Vec2 size{100, 100};  // design size in pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  // Nine-slice borders in design pixels: left, bottom, right, top.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool placeholder = false;

  Vec2 worldSize() const { return size / pixelsPerUnit; }
  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

// Sprites by resource path ("hub/coin" → resources/hub/coin.svg or .png), loaded once.
class Sprites {
 public:
  // A missing or unreadable file is logged once and answered with a visible placeholder.
  static SpriteRef Load(const std::string& path);
  // Nine-slice borders for a sprite path, set by the code that owns the art.
  static void SetBorder(const std::string& path, float left, float bottom, float right, float top);
  static SpriteRef FromTexture(std::shared_ptr<Texture2D> texture, std::string name = "", float pixelsPerUnit = 100.f,
                               Vec2 pivot = {0.5f, 0.5f});
  static SpriteRef Greyscale(const SpriteRef& sprite);
  static SpriteRef White();  // a plain white square, for tinted rectangles
  static void Clear();
  // Lets the sprites go that nothing held nor asked for over a few seconds; once a frame.
  static void EndFrame();
};

}  // namespace engine
