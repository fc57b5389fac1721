#pragma once
// The numbers over the picture: one text component that draws the palette number (1-based) of every
// cell of a window still to be coloured, as one mesh made from the glyph quads of "0123456789".
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Text.hpp"

namespace Quorvale::PixelArt {

class PictureInformation;

class ColorNumbersText : public engine::Text {
 public:
  ColorNumbersText();
  PictureInformation* PictureInfo = nullptr;
  int StartX = 0, StartY = 0, EndX = -1, EndY = -1;  // inclusive; y counts rows from the bottom
  float CellSize = 120;
  float LetterSpacing = 0;

  // 0 for a blank or coloured cell, else its palette number + 1.
  int GetNumber(int x, int y) const;
  // Least significant first; [0] for 0, none for a negative number.
  static std::vector<int> GetDigits(int n);
  // The six vertices a digit of one number at centre (X, Y), taken from `templates` (six a digit in
  // digit order), digits least significant first. Appended to `out`.
  static void AddNumberQuads(const std::vector<engine::Vertex>& templates, const std::vector<int>& digits, float X,
                             float Y, float letterSpacing, std::vector<engine::Vertex>& out);
  void ModifyMesh(std::vector<engine::Vertex>& vertices) override;
  // Many numbers in view are one picture of their glyphs at the drawn size, made again only when they
  // change (a painted cell marks only its own part changed), laid by one copy instead of glyph by glyph.
  void DrawUI(const engine::UIDrawContext& ctx) override;

 private:
  std::shared_ptr<engine::Texture2D> layer_;
  int layerX_ = 0, layerY_ = 0;  // its upper left, in screen rows from the top
  std::uint64_t layerKey_ = 0;
  // Room the layer keeps past its glyphs on the right and below, in pixels.
  static constexpr int kLayerSlack = 48;
  std::vector<std::uint32_t> next_;  // the layer's next pixels, laid before they are compared with its own
  bool MakeLayer(const std::vector<engine::Vertex>& mesh, const engine::Texture2D& atlas, const engine::Affine2& m,
                 engine::Color color);
};

}  // namespace Quorvale::PixelArt
