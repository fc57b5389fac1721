#include "games/pixel/ColorNumbersText.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/DirtyRegions.hpp"
#include "engine/render/Renderer.hpp"
#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt {
using engine::Vertex;

ColorNumbersText::ColorNumbersText() {
  text = "0123456789";
  drawAsGlyphs = true;
  wrap = false;
  raycastTarget = false;
}

int ColorNumbersText::GetNumber(int x, int y) const {
  if (!PictureInfo || !PictureInfo->InGrid(x, y)) return 0;
  const int n = PictureInfo->NumberAt(x, y);
  if (n == -1 || PictureInfo->IsPainted(x, y)) return 0;
  return n + 1;
}

std::vector<int> ColorNumbersText::GetDigits(int n) {
  if (n < 0) return {};
  if (n == 0) return {0};
  std::vector<int> d;
  for (; n > 0; n /= 10) d.push_back(n % 10);
  return d;
}

void ColorNumbersText::AddNumberQuads(const std::vector<Vertex>& templates, const std::vector<int>& digits, float X,
                                      float Y, float letterSpacing, std::vector<Vertex>& out) {
  if (digits.empty()) return;
  const bool several = digits.size() > 1;
  const size_t first = out.size();
  float pen = X, total = 0;
  int k = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++k) {
    const size_t at = static_cast<size_t>(6 * *it);
    if (digits.size() == 1 && *it == 0) {
      // No number: six empty vertices at the centre.
      for (int i = 0; i < 6; ++i) out.push_back({{X, Y}, {0, 0}, engine::Color::Clear()});
      return;
    }
    if (at + 6 > templates.size()) return;
    const Vertex* t = &templates[at];
    const float w = std::fabs(t[0].position.x - t[1].position.x) / 2;
    const float h = std::fabs(t[0].position.y - t[2].position.y) / 2;
    if (several) pen += w;
    const float left = pen - w, right = pen + w, bottom = Y - h, top = Y + h;
    const engine::Vec2 corners[6] = {{left, top},     {right, top},   {right, bottom},
                                     {right, bottom}, {left, bottom}, {left, top}};
    for (int i = 0; i < 6; ++i) {
      Vertex v = t[i];
      v.position = corners[i];
      out.push_back(v);
    }
    pen = right;
    total += w + (k > 0 ? letterSpacing / 2 : 0);
  }
  if (!several) return;
  for (size_t q = 0; q < digits.size(); ++q)
    for (size_t i = 0; i < 6; ++i) out[first + 6 * q + i].position.x += static_cast<float>(q) * letterSpacing - total;
}

void ColorNumbersText::ModifyMesh(std::vector<Vertex>& vertices) {
  if (vertices.empty() || !PictureInfo) return;
  const std::vector<Vertex> templates = vertices;
  vertices.clear();
  for (int y = StartY; y <= EndY; ++y)
    for (int x = StartX; x <= EndX; ++x)
      AddNumberQuads(templates, GetDigits(GetNumber(x, y)), CellSize * static_cast<float>(x - StartX),
                     CellSize * static_cast<float>(y - EndY), LetterSpacing, vertices);
}

void ColorNumbersText::DrawUI(const engine::UIDrawContext& ctx) {
  engine::Color base = color * tint;
  base.a *= ctx.alpha;
  if (base.a <= 0 || !PictureInfo) return;
  const engine::Affine2 m = transform().worldMatrix();
  const float scale = std::sqrt(m.a * m.a + m.b * m.b);
  std::vector<Vertex> mesh;
  std::shared_ptr<engine::Texture2D> atlas;
  // Turned (never on the board) or without a font: laid glyph by glyph as any text.
  if (scale <= 1e-4f || std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || !BuildGlyphMesh(mesh, atlas, scale) ||
      !atlas) {
    Text::DrawUI(ctx);
    return;
  }
  ModifyMesh(mesh);
  // A few numbers (a board zoomed far in) cost less laid glyph by glyph than a picture of the view
  // made again at each step of a pan.
  constexpr std::size_t kLayerGlyphs = 150;
  if (mesh.size() < 6 * kLayerGlyphs) {
    layer_.reset();
    layerKey_ = 0;
    Text::DrawUI(ctx);
    return;
  }
  if (!MakeLayer(mesh, *atlas, m, color * tint) || !layer_) return;
  const float h = static_cast<float>(engine::Renderer::bound() ? engine::Renderer::height() : engine::Screen::height());
  const float x0 = static_cast<float>(layerX_), x1 = x0 + static_cast<float>(layer_->width());
  const float top = h - static_cast<float>(layerY_), bottom = top - static_cast<float>(layer_->height());
  const engine::Vec2 corners[4] = {{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}};
  engine::Renderer::DrawQuad(layer_.get(), corners, {0, 0, 1, 1}, engine::Color(1, 1, 1, base.a));
}

namespace {

// A glyph's place on the screen (whole pixels, rows from the top) and its part of the atlas.
struct Glyph {
  int x, y, sx, sy, w, h;
};

// The mesh's glyphs, each at the whole pixel it lies nearest (as the renderer lays a glyph), and the
// rectangle they cover.
std::vector<Glyph> PlaceGlyphs(const std::vector<Vertex>& mesh, const engine::Texture2D& atlas,
                               const engine::Affine2& m, int& x0, int& y0, int& x1, int& y1) {
  const float screenH =
      static_cast<float>(engine::Renderer::bound() ? engine::Renderer::height() : engine::Screen::height());
  const int aw = atlas.width(), ah = atlas.height();
  std::vector<Glyph> glyphs;
  glyphs.reserve(mesh.size() / 6);
  for (std::size_t i = 0; i + 6 <= mesh.size(); i += 6) {
    const Vertex& a = mesh[i];      // upper left
    const Vertex& b = mesh[i + 2];  // lower right
    if (a.color.a <= 0) continue;   // a cell with no number
    const engine::Vec2 p = m.Apply(a.position);
    Glyph g{static_cast<int>(std::lround(p.x)),
            static_cast<int>(std::lround(screenH - p.y)),
            std::clamp(static_cast<int>(std::lround(a.uv.x * aw)), 0, aw),
            std::clamp(static_cast<int>(std::lround(a.uv.y * ah)), 0, ah),
            0,
            0};
    g.w = std::clamp(static_cast<int>(std::lround(b.uv.x * aw)), 0, aw) - g.sx;
    g.h = std::clamp(static_cast<int>(std::lround(b.uv.y * ah)), 0, ah) - g.sy;
    if (g.w <= 0 || g.h <= 0) continue;
    x0 = glyphs.empty() ? g.x : std::min(x0, g.x);
    y0 = glyphs.empty() ? g.y : std::min(y0, g.y);
    x1 = glyphs.empty() ? g.x + g.w : std::max(x1, g.x + g.w);
    y1 = glyphs.empty() ? g.y + g.h : std::max(y1, g.y + g.h);
    glyphs.push_back(g);
  }
  return glyphs;
}

// The glyphs copied from the white atlas into `px`, a clear picture `stride` pixels wide whose upper
// left is (x0, y0), tinted by the numbers' colour as a tinted draw of the atlas is.
void LayGlyphs(const std::vector<Glyph>& glyphs, const engine::Texture2D& atlas, engine::Color color, int x0, int y0,
               int stride, std::vector<std::uint32_t>& px) {
  const auto& src = atlas.pixels();
  const std::size_t aw = static_cast<std::size_t>(atlas.width());
  const std::uint32_t cr = color.R8(), cg = color.G8(), cb = color.B8();
  for (const Glyph& g : glyphs)
    for (int r = 0; r < g.h; ++r) {
      const std::uint32_t* s = src.data() + static_cast<std::size_t>(g.sy + r) * aw + g.sx;
      std::uint32_t* d =
          px.data() + static_cast<std::size_t>(g.y - y0 + r) * static_cast<std::size_t>(stride) + (g.x - x0);
      for (int c = 0; c < g.w; ++c) {
        const std::uint32_t q = s[c];
        if ((q >> 24) == 0) continue;
        const std::uint32_t r8 = (q & 0xffu) * cr / 255, g8 = ((q >> 8) & 0xffu) * cg / 255,
                            b8 = ((q >> 16) & 0xffu) * cb / 255;
        d[c] = (q & 0xff000000u) | (b8 << 16) | (g8 << 8) | r8;
      }
    }
}

// Rows from the top and columns of the pixels that differ, or none (x1 < 0).
void Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int w, int h, int& x0, int& y0,
               int& x1, int& y1) {
  x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x)
      if (a[row + static_cast<std::size_t>(x)] != b[row + static_cast<std::size_t>(x)])
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
}

}  // namespace

bool ColorNumbersText::MakeLayer(const std::vector<Vertex>& mesh, const engine::Texture2D& atlas,
                                 const engine::Affine2& m, engine::Color color) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const std::vector<Glyph> glyphs = PlaceGlyphs(mesh, atlas, m, x0, y0, x1, y1);
  if (glyphs.empty()) {
    layer_.reset();
    layerKey_ = 0;
    return false;
  }
  layerX_ = x0;
  layerY_ = y0;
  engine::KeyHasher key;
  key.Add(atlas.serial()).Add(atlas.version()).Add(color.r).Add(color.g).Add(color.b);
  key.AddBytes(glyphs.data(), glyphs.size() * sizeof(Glyph));
  if (layer_ && key.value() == layerKey_) return true;
  layerKey_ = key.value();
  const int w = x1 - x0, h = y1 - y0;
  // The picture keeps its size while the glyphs fit in it (a pan moves them a little every frame), so
  // that neither it nor its uploaded copy is made again; what lies past the glyphs is clear.
  const bool fits = layer_ && w <= layer_->width() && h <= layer_->height() &&
                    layer_->width() * layer_->height() <= 2 * (w + kLayerSlack) * (h + kLayerSlack);
  const int lw = fits ? layer_->width() : w + kLayerSlack, lh = fits ? layer_->height() : h + kLayerSlack;
  next_.assign(static_cast<std::size_t>(lw) * static_cast<std::size_t>(lh), 0u);
  LayGlyphs(glyphs, atlas, color, x0, y0, lw, next_);
  if (fits) {
    // Only what differs is marked changed (a painted cell's number gone).
    int cx0, cy0, cx1, cy1;
    Differing(layer_->pixels(), next_, lw, lh, cx0, cy0, cx1, cy1);
    if (cx1 < 0) return true;
    layer_->mutablePixels().swap(next_);
    layer_->Apply(cx0, lh - 1 - cy1, cx1 - cx0 + 1, cy1 - cy0 + 1);
    return true;
  }
  layer_ = std::make_shared<engine::Texture2D>(lw, lh);
  layer_->mutablePixels().swap(next_);
  layer_->filterPoint = true;
  layer_->Apply();
  return true;
}

}  // namespace Quorvale::PixelArt
