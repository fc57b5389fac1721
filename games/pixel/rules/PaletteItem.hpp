#pragma once
// One palette entry of the quantiser: its colour and the cells that take it.
#include <cstdint>
#include <vector>

#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt {

struct PaletteItem {
  Rgb color;
  std::vector<int32_t> xCoords, yCoords;

  PaletteItem() = default;
  explicit PaletteItem(Rgb c) : color(c) {}
  PaletteItem(Rgb c, int x, int y) : color(c), xCoords{x}, yCoords{y} {}
  void AddCoords(int x, int y) {
    xCoords.push_back(x);
    yCoords.push_back(y);
  }
  // Pixel-weighted mean colour; the other's cells follow this one's.
  void Merge(const PaletteItem& other);
  static PaletteItem Merge(const PaletteItem& a, const PaletteItem& b) {
    PaletteItem m = a;
    m.Merge(b);
    return m;
  }
};

}  // namespace Quorvale::PixelArt
