#include "engine/ui/TextRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {
float WorldScale(const Affine2& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
}  // namespace

Rect TextRenderer::bounds() const {
  const Affine2 m = transform().worldMatrix();
  const float s = WorldScale(m);
  // The drawn line box, as Render places it: taller than the font size by the line's own room.
  const float h = height * s * lineBox_;
  const float w = h * aspect_ * static_cast<float>(std::max<size_t>(1, text.size()));
  const Vec2 c = m.Apply({0, 0});
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void TextRenderer::Render(const RenderContext& ctx) {
  if (text.empty() || color.a <= 0.f || height <= 0.f) return;
  const Affine2 m = transform().worldMatrix();
  const float scale = WorldScale(m);
  // Glyphs rasterised at the size they show (rounded to steps of 4 px, so a pulse reuses textures).
  const float pixels = height * scale * ctx.camera->pixelsPerUnit();
  if (pixels < 1.f) return;
  const int size = std::clamp(static_cast<int>(std::lround(pixels / 4.f)) * 4, 4, 512);
  const std::string& face = font.empty() ? Fonts::defaultFont : font;
  const std::string key =
      text + '\x1f' + face + '\x1f' + std::to_string(size) + '\x1f' + std::to_string(outlineColor.a);
  if (cache_.key != key) {
    cache_.key = key;
    cache_.texture = Text::RenderLine(text, face, size, outlineColor);
  }
  const Texture2D* tex = cache_.texture.get();
  if (!tex || tex->height() <= 0) return;
  aspect_ = static_cast<float>(tex->width()) / static_cast<float>(tex->height()) /
            static_cast<float>(std::max<size_t>(1, text.size()));
  // The line box is a little taller than the glyphs: the box is scaled so the font size is `height`.
  lineBox_ = static_cast<float>(tex->height()) / static_cast<float>(size);
  const float h = height * lineBox_;
  const float w = h * static_cast<float>(tex->width()) / static_cast<float>(tex->height());
  Vec2 corners[4] = {ctx.ToScreen(m.Apply({-w / 2, -h / 2})), ctx.ToScreen(m.Apply({-w / 2, h / 2})),
                     ctx.ToScreen(m.Apply({w / 2, h / 2})), ctx.ToScreen(m.Apply({w / 2, -h / 2}))};
  Renderer::DrawQuad(tex, corners, {0, 0, 1, 1}, color);
}

}  // namespace engine
