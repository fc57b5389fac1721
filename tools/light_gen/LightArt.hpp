#pragma once
// The light game's pictures as SVG text: the pipes lit and unlit, drawn from the catalogue's
// openings, the source, the lamp, the tile, the fixed mark, the frame, the hand and the screen's
// buttons and panels. Written by `light_gen --art` into resources/Light/art.
#include <map>
#include <string>

#include "games/light/rules/LightCellCatalogue.hpp"

namespace Quorvale::Brenlow::Puzzle {

class LightArt {
 public:
  // File name (without ".svg") to SVG text.
  static std::map<std::string, std::string> All(const CellCatalogue& catalogue);
  // A pipe of 350 x 350 pixels with arms toward the open sides.
  static std::string Pipe(const Openings& open, bool lit);
};

}  // namespace Quorvale::Brenlow::Puzzle
