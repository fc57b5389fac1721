#pragma once
// Interface text over SDL_ttf: UTF-8, word wrap, alignment, best fit, and a small colour markup:
// "<color=#ff4040>3</color> coins", "<b>bold</b>".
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
  static void* Get(const std::string& path, int pixelSize);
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

  void SetText(std::string t) { text = std::move(t); }
  void DrawUI(const UIDrawContext& ctx) override;
  Vec2 PreferredSize() const override;
  const std::string* textForDump() const override { return &text; }
  // The text without markup.
  std::string plainText() const;
  // One line of text rendered white (tint it when drawing) at a pixel size, for drawing outside an
  // interface, e.g. in the world. None when the font is missing.
  static std::shared_ptr<Texture2D> RenderLine(const std::string& text, const std::string& font, int pixelSize,
                                               Color outline = Color::Clear());

 private:
  struct Cache;
  std::shared_ptr<Cache> cache_;
  std::shared_ptr<Texture2D> Build(float pixelScale, float maxWidth, float maxHeight, int& usedSize, float& outW,
                                   float& outH) const;
};

}  // namespace engine
