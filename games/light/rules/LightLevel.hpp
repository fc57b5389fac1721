#pragma once
// The level record as the level files hold it ("Light/lv" + number): columns, rows and the slots,
// column by column, each column from the top row (y = row - 1) down to y = 0.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/light/rules/LightCellCatalogue.hpp"

namespace Quorvale::Brenlow::Puzzle {

struct Level {
  struct Grid {
    int id = 0;
    int type = 0;    // 0: an empty slot; n: catalogue type n
    int rotate = 0;  // clockwise quarter turns applied when the level is built
  };
  int col = 0;
  int row = 0;
  std::vector<Grid> grid;
};

struct LevelReadResult {
  bool ok = false;
  Level level;
  std::string error;  // empty when ok
};

// Never throws: malformed JSON or a field of the wrong type answers !ok with the reason. Only the
// form is checked here; Validate judges the content.
LevelReadResult ReadLevel(std::string_view text);
// Why the level cannot be built with this catalogue, or empty: col and row at least 1 (and at most
// 64), exactly col x row slots, every type 0 or in the catalogue.
std::string Validate(const Level& level, const CellCatalogue& catalogue);
// One slot per line, so the shipped files diff well.
std::string WriteLevel(const Level& level);

// The grid position (x, y) of slot `index` in a level of `row` rows.
std::pair<int, int> SlotPosition(int index, int row);

// "Light/lv7" for level 7.
std::string LevelResourcePath(int level);

inline constexpr int kMaxLevel = 250;

}  // namespace Quorvale::Brenlow::Puzzle
