#pragma once
// The level record as the level files hold it ("sortball/lvl" + number), and its reader and writer.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::SortBall {

struct SortBall_LevelGame {
  struct Ball {
    int id = 0;
    int type = 0;       // colour, 1-based
    int tube = 0;       // tube number, 1-based
    int possition = 0;  // slot from the bottom; the game places balls by array order instead
  };

  int tube = 0;              // number of tubes
  int max = 0;               // capacity of every tube
  std::vector<Ball> pieces;  // in placing order: the first piece of a tube is its bottom ball
};

// Writers that keep the files' key order (nlohmann's plain objects sort keys by name).
void to_json(nlohmann::ordered_json& j, const SortBall_LevelGame::Ball& ball);
void to_json(nlohmann::ordered_json& j, const SortBall_LevelGame& level);

struct LevelReadResult {
  bool ok = false;
  SortBall_LevelGame level;
  std::string error;  // why the text was refused; empty when ok
};

// Never throws: malformed JSON or a field of the wrong type answers !ok with the reason.
// Only the text's form is checked here; SortBallBoard::Validate judges the content.
LevelReadResult ReadLevel(std::string_view text);

// One piece per line, so that the shipped files diff well.
std::string WriteLevel(const SortBall_LevelGame& level);

// "sortball/lvl7" for level 7: the resource path the game reads.
std::string LevelResourcePath(int level);

}  // namespace Quorvale::SortBall
