/*
 * Builds level values and rule boards for tests out of hand-placed tiles. Tile, Start and Finish
 * make single entries, Make gathers them into a Level, and Board builds that Level against the
 * shipped catalogue, which the first use parses and later uses share.
 */
#pragma once
// Small boards written as levels, for the rules tests: the real catalogue, hand-placed tiles.
#include <fstream>
#include <sstream>
#include <string>

#include "games/rollball/rules/RB_Board.hpp"
#include "games/rollball/rules/RB_LevelFile.hpp"
#include "games/rollball/rules/RB_TileCatalogue.hpp"
#include "tests/support/ShippedFiles.hpp"

namespace rbtest {

using namespace Quorvale::RollBall;

inline std::string ReadResource(const std::string& relative) { return hubtest::ReadShipped(relative).value_or(""); }

// If parsing throws, the static stays uninitialised, so the next call parses again.
inline const RB_TileCatalogue& Catalogue() {
  static const RB_TileCatalogue c = [] {
    std::string error;
    auto parsed = RB_TileCatalogue::Parse(ReadResource("rollball/tiles.json"), &error);
    if (!parsed) throw std::runtime_error("tiles.json: " + error);
    return *parsed;
  }();
  return c;
}

inline Grid Tile(int32_t type, int32_t x, int32_t y, bool locked = false, int32_t arrow = -1) {
  Grid g;
  g.type = type;
  g.x = x;
  g.y = y;
  g.locked = locked;
  g.diretion = arrow;
  return g;
}
inline Grid Start(int32_t type, int32_t x, int32_t y) {
  Grid g = Tile(type, x, y, true);
  g.start = true;
  return g;
}
inline Grid Finish(int32_t type, int32_t x, int32_t y) {
  Grid g = Tile(type, x, y, true);
  g.finish = true;
  return g;
}

// Ids are overwritten with list positions 0, 1, 2 and so on; the list is taken by value, so a
// caller's own copy keeps its ids.
inline Level Make(int32_t col, int32_t row, std::vector<Grid> grid) {
  Level l;
  l.col = col;
  l.row = row;
  for (size_t i = 0; i < grid.size(); ++i) grid[i].id = static_cast<int32_t>(i);
  l.grid = std::move(grid);
  return l;
}

inline RB_Board Board(const Level& l) { return RB_Board::Build(l, Catalogue()); }

}  // namespace rbtest
