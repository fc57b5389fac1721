#pragma once
// The glyphs of one font at one pixel size, rendered white on first use into a shared texture, for
// text drawn as quads (six vertices a character) rather than as one picture of the whole line.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

class GlyphAtlas {
 public:
  struct Glyph {
    Rect uv;          // in the atlas, v = 0 at the top
    float width = 0;  // the glyph's box in pixels: the font's height, and its ink and bearing wide
    float height = 0;
    float advance = 0;  // pen movement in pixels
  };
  // The atlas of a font (resource path) at a pixel size; none when the font is missing.
  static GlyphAtlas* Get(const std::string& font, int pixelSize);
  static void Clear();

  // The glyph of a code point, rendered into the atlas when first asked for. None when the font has no
  // glyph for it, or the atlas is full. The atlas may grow into a new texture then: texture() and the
  // places of its glyphs are those of the last call.
  const Glyph* Find(char32_t codePoint);
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  float lineSkip() const { return lineSkip_; }
  float ascent() const { return ascent_; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  GlyphAtlas(void* font, std::string path, int pixelSize, int side, int largest);
  int Grow();         // the new side
  std::string path_;  // its font, asked for at its size as it renders a glyph
  int pixelSize_;
  std::shared_ptr<Texture2D> texture_;
  int largest_;  // the side it grows to at the most
  std::map<char32_t, Glyph> glyphs_;
  std::map<char32_t, bool> missing_;
  int penX_ = 1, penY_ = 1, rowH_ = 0;
  float lineSkip_ = 0, ascent_ = 0;
};

}  // namespace engine
