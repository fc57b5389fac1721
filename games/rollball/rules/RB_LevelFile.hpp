#pragma once
// The level file: its records, its resource name, its reader and the whole-record check that runs
// before anything is built from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/rollball/rules/RB_TileCatalogue.hpp"

namespace Quorvale::RollBall {

// One tile of a level file, in file coordinates (y 0 is the top row).
struct Grid {
  int32_t id = 0;
  int32_t type = 0;
  int32_t x = 0;
  int32_t y = 0;
  bool locked = false;
  bool start = false;
  bool finish = false;
  int32_t diretion = -1;  // the file's spelling; 1 left, 2 right, 3 down, 4 up
};

struct Level {
  int32_t col = 0;
  int32_t row = 0;
  std::vector<Grid> grid;
};

// Nothing uses it; kept as the level's marker type.
class RB_Level {};

// One move of a stored solution: the tile at file cell (x, y) goes "left", "right", "up" (toward
// row y - 1), "down", or "turn"s.
struct SolutionStep {
  int32_t x = 0;
  int32_t y = 0;
  std::string move;
};

class RB_LevelFile {
 public:
  static constexpr int32_t kLastLevel = 300;
  static constexpr int32_t kLastShortName = 200;
  // The largest board the game accepts; a bigger one is refused as corrupt.
  static constexpr int32_t kMaxSide = 16;

  // "rollball/lv" + n up to level 200, "rollball/lvl" + n above.
  static std::string ResourcePath(int32_t level);
  // The level record, or none with the reason (broken JSON, a field of the wrong type).
  static std::optional<Level> Parse(std::string_view text, std::string* error);
  // Empty when the level can be built; otherwise why not.
  static std::string Validate(const Level& level, const RB_TileCatalogue& catalogue);
  // The stored solution beside the level, or none when missing or malformed.
  static std::optional<std::vector<SolutionStep>> ParseSolution(std::string_view text, std::string* error);
  // The file text: the level and its solution, one tile per line.
  static std::string Write(const Level& level, const std::vector<SolutionStep>& solution);
};

}  // namespace Quorvale::RollBall
