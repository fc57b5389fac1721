#pragma once
// One level as its file holds it ("Trazel/lvl" + number): the grid's size and its cells, each a wall
// (num 0) or the num-th dot of the solution stroke. Read and written as plain JSON records.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Trazel {

struct Grid {
  int id = 0;   // cell identifier; nothing reads it
  int num = 0;  // 0: a wall; k >= 1: the k-th dot of the solution; 1 is the start dot
  int x = 0;    // column, 0 = leftmost
  int y = 0;    // row, 0 = top
};

struct Level {
  int levelID = 0;
  int col = 0;  // grid width
  int row = 0;  // grid height
  std::vector<Grid> grid;

  // Numbers records as they are created; a levelID in the file replaces the number.
  static inline int id = 0;

  Level() = default;
  Level(int w, int h) : col(w), row(h) {}
  void setMatrix(int w, int h) {
    col = w;
    row = h;
  }
  void setWidth(int w) { col = w; }
  void setHeight(int h) { row = h; }
  // A record that takes the next number of the counter.
  static Level Numbered();
};

void to_json(nlohmann::ordered_json& j, const Grid& g);
void to_json(nlohmann::ordered_json& j, const Level& level);

// Pools of the board: a level never needs more objects than these.
inline constexpr int kMaxDots = 50;
inline constexpr int kMaxWalls = 50;
inline constexpr int kLevelCount = 350;

struct LevelReadResult {
  bool ok = false;
  Level level;
  std::string error;  // why the text was refused; empty when ok
};

// Never throws. Reads the JSON text and checks the record whole (ValidateLevel): a level that
// answers ok can be laid out.
LevelReadResult ReadLevel(std::string_view text);

// The reason a record cannot be played, or empty: a size within the pools, every cell of the
// col x row grid listed once, dots numbered 1..N once each in orthogonal steps, at most 50 dots and
// 50 walls, at least the start dot.
std::string ValidateLevel(const Level& level);

// One cell per line, so that the shipped files diff well.
std::string WriteLevel(const Level& level);

// The level as a player meets it, to find repeats: its walls and start dot, the smallest text over
// the grid turned and mirrored every way (a turned rectangle is the same board on its side). The
// numbers along the generator's stroke do not count: the player never sees them.
std::string CanonicalForm(const Level& level);

// "Trazel/lvl7" for level 7.
std::string LevelResourcePath(int level);

}  // namespace Trazel
