#pragma once
// Interface text over SDL_ttf: UTF-8, word wrap, alignment, best fit, and a small colour markup:
// "<color=#ff4040>3</color> coins", "<color=cyan>", "<color=#f80>", "<b>bold</b>". Colours are those
// Color::TryParse reads (#rgb, #rrggbb, #rrggbbaa, the usual names); a tag with one it cannot read
// keeps the colour in force and is not drawn.
#include <memory>
#include <string>

#include "engine/render/Texture2D.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Fonts {
 public:
  // A font by resource path ("fonts/DejaVuSans") at a pixel size; none (logged once) when missing.
  // A few faces of a file are open, each set to the size last asked of it: what this gives is at the
  // size asked for until the next call asks for another size of the same file.
  static void* Get(const std::string& path, int pixelSize);
  static int openFaces();  // of all files
  static inline std::string defaultFont = "fonts/DejaVuSans-Bold";
  static void Clear();
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  std::string font = Fonts::defaultFont;
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;       // horizontal overflow: wrap at the rectangle's width
  bool truncate = false;  // vertical overflow: drop lines that do not fit
  bool bestFit = false;   // shrink until it fits, down to minSize
  int minSize = 10;
  bool richText = true;
  float lineSpacing = 1.f;
  Color outlineColor = Color::Clear();  // a one-pixel-ish outline when its alpha is above 0
  // Drawn as glyph quads from the font's atlas, through ModifyMesh, in one draw; otherwise as one
  // picture of the laid-out text (word wrap, markup colours, best fit and outline need that).
  bool drawAsGlyphs = false;

  // Text from a file or a parser's message may hold bytes that are not UTF-8: they become U+FFFD.
  void SetText(std::string t);
  void DrawUI(const UIDrawContext& ctx) override;
  Vec2 PreferredSize() const override;
  // The size, in the rectangle's local units, of the picture DrawUI draws at the object's scale now:
  // the font at the pixel size the screen gets (its advances are not a scaled copy of the reference
  // size's), wrapped and best-fitted in the rectangle as drawn; an outline strays its two pixels past it.
  Vec2 DrawnSize() const;
  const std::string* textForDump() const override { return &text; }
  // The text without markup.
  std::string plainText() const;
  // The text as glyph quads: six vertices a character in character order (upper left, upper right,
  // lower right, lower right, lower left, upper left), positions in the rectangle's local units placed by
  // the alignment, uv in `atlas`, coloured in the text's colour. Lines break at '\n' only. `pixelScale`
  // is screen pixels per local unit (the font is rendered at that size). False when the font is missing.
  bool BuildGlyphMesh(std::vector<Vertex>& out, std::shared_ptr<Texture2D>& atlas, float pixelScale = 1) const;
  // One line of text rendered white (tint it when drawing) at a pixel size, for drawing outside an
  // interface, e.g. in the world. None when the font is missing.
  static std::shared_ptr<Texture2D> RenderLine(const std::string& text, const std::string& font, int pixelSize,
                                               Color outline = Color::Clear());

 private:
  struct Cache;
  struct CacheInputs;
  std::shared_ptr<Cache> cache_;
  // The glyph mesh of this frame: a mask draws its children once per opaque rectangle.
  std::vector<Vertex> mesh_;
  std::shared_ptr<Texture2D> meshAtlas_;
  long long meshFrame_ = -1;
  float meshScale_ = 0;
  // The texture built at the largest scale for the inputs but the scale, for a scale on its way.
  std::shared_ptr<Cache> largest_;
  // The last three frames the text was drawn in, outside warm-ups (this one first), and the scales it
  // was drawn at in them (in millionths, as the cache keys them).
  long long drawnFrames_[3] = {-1, -1, -1};
  double drawnScales_[3] = {0, 0, 0};
  void NoteDrawn(double scale);
  // The text drawn into a picture of outW x outH pixels. Without `draw` only the size is worked out
  // (outW and outH stay 0 when the font is missing) and nothing is returned.
  // The cached texture made for these inputs (drawn at `scale` in the rectangle `r`), unless a scale
  // passing by keeps the one there is.
  void Rebuild(const CacheInputs& in, float scale, Rect r);
  std::shared_ptr<Texture2D> Build(float pixelScale, float maxWidth, float maxHeight, int& usedSize, float& outW,
                                   float& outH, bool draw = true) const;
};

}  // namespace engine
