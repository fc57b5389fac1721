// Text as glyph quads: six vertices a character, from the font's glyph atlas.
#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.hpp"
#include "engine/ui/GlyphAtlas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

// The next code point of UTF-8 text; a byte outside a well-formed sequence reads as U+FFFD and moves
// one byte on.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const std::size_t n = Utf8SequenceLength(s, i);
  const auto b = static_cast<unsigned char>(s[i]);
  if (n == 0) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = n == 1 ? b : b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return cp;
}

}  // namespace

bool Text::BuildGlyphMesh(std::vector<Vertex>& out, std::shared_ptr<Texture2D>& atlasTexture, float scale) const {
  out.clear();
  if (scale <= 1e-4f) return false;
  GlyphAtlas* atlas = GlyphAtlas::Get(font, static_cast<int>(std::lround(fontSize * scale)));
  if (!atlas) return false;
  const Color c = color * tint;

  // Lines of glyphs, each with its width in pixels.
  struct Placed {
    const GlyphAtlas::Glyph* glyph;
    float x;
  };
  std::vector<std::vector<Placed>> lines(1);
  std::vector<float> widths(1, 0.f);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp == U'\n') {
      lines.emplace_back();
      widths.push_back(0);
      continue;
    }
    const GlyphAtlas::Glyph* g = atlas->Find(cp);
    if (!g) g = atlas->Find(U'?');
    lines.back().push_back({g, widths.back()});
    if (g) widths.back() += g->advance;
  }
  // Taken after the glyphs are found: finding one may have moved them all into a larger atlas.
  atlasTexture = atlas->texture();

  const Rect r = rectTransform().rect();
  const int a = static_cast<int>(alignment);
  const float ax = (a % 3) / 2.f;        // 0 left, 0.5 centre, 1 right
  const float ay = 1.f - (a / 3) / 2.f;  // 1 upper, 0.5 middle, 0 lower
  const float lineH = atlas->lineSkip() * lineSpacing / scale;
  const float blockH = lineH * static_cast<float>(lines.size());
  const float top = r.y + r.height - (r.height - blockH) * (1 - ay);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const float left = r.x + (r.width - widths[li] / scale) * ax;
    const float lineTop = top - lineH * static_cast<float>(li);
    for (const Placed& p : lines[li]) {
      // A character without a glyph keeps its six vertices, empty, so that counts stay per character.
      const float x0 = left + p.x / scale;
      const float w = p.glyph ? p.glyph->width / scale : 0.f, h = p.glyph ? p.glyph->height / scale : 0.f;
      const Rect uv = p.glyph ? p.glyph->uv : Rect{0, 0, 0, 0};
      const Vertex ul{{x0, lineTop}, {uv.x, uv.y}, c};
      const Vertex ur{{x0 + w, lineTop}, {uv.x + uv.width, uv.y}, c};
      const Vertex lr{{x0 + w, lineTop - h}, {uv.x + uv.width, uv.y + uv.height}, c};
      const Vertex ll{{x0, lineTop - h}, {uv.x, uv.y + uv.height}, c};
      out.insert(out.end(), {ul, ur, lr, lr, ll, ul});
    }
  }
  return true;
}

}  // namespace engine
