#pragma once
// The level records and art lists of the data file "Gunwick/DATABASE": parsed whole from text and
// checked before the game uses any of it.
#include <string>
#include <vector>

namespace Quorvale::Gunwick::Rules {

struct Level {
  int challenge = 0;  // 1: a hostage that must live
  int bullets = 0;
  int background = 1;  // 1-based index into bg
  int enemy = 0;
};

struct Database {
  std::vector<Level> levelData;
  std::vector<std::string> bg;    // sprite paths
  std::vector<std::string> guns;  // sprite paths in gun-id order
};

struct DatabaseResult {
  Database db;
  std::string error;  // empty when the text was read and is sound
  bool ok() const { return error.empty(); }
};

// The most bullet icons the play screen shows.
constexpr int kMaxBulletIcons = 8;

// Parses and validates the whole text; any fault names the record.
DatabaseResult ParseDatabase(const std::string& text);
// Why a database cannot be played, or empty.
std::string Validate(const Database& db);
// Why one record cannot be played with `bgCount` backgrounds, or empty.
std::string ValidateLevel(const Level& level, int bgCount);

}  // namespace Quorvale::Gunwick::Rules
