#pragma once
// The level record as the level files hold it ("numberschain/Data/lvl" + level + 4), its reader,
// its whole-record check and its writer.
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::ChainsNumber {

struct CN_Level {
  struct Grid {
    int id = 0;
    int num = 0;  // place on the solution path, 1 the start; 0 a wall
    int x = 0;    // column, 0 = left
    int y = 0;    // row, 0 = top
    bool show = false;
  };
  int col = 0;
  int row = 0;
  std::vector<Grid> grid;
};

struct CN_LevelRead {
  bool ok = false;
  CN_Level level;
  std::string error;  // why the text was refused; empty when ok
};

class CN_LevelFile {
 public:
  static constexpr int kLevelCount = 396;
  static constexpr int kFileOffset = 4;   // level n is file n + 4
  static constexpr int kMaxNumber = 199;  // the taken-numbers table has 200 entries
  static constexpr int kMaxSide = 40;     // far above any shipped board; keeps a bad file's board small
  static constexpr const char* kPrefix = "numberschain/Data/lvl";

  // "numberschain/Data/lvl5" for level 1.
  static std::string ResourcePath(int level);
  // Never throws: broken JSON or a field of the wrong type answers !ok with the reason. The content
  // is judged by Validate.
  static CN_LevelRead Read(std::string_view text);
  // Empty when the record can be laid out and played: a board of sensible size, every cell inside it
  // and listed once, the numbers 1..N each once with N at most kMaxNumber, and the start shown.
  static std::string Validate(const CN_Level& level);
  // Read then Validate, one reason for either.
  static CN_LevelRead Parse(std::string_view text);
  // One cell per line, so that the shipped files diff well.
  static std::string Write(const CN_Level& level);
};

}  // namespace Quorvale::ChainsNumber
