#pragma once
// One colour-by-number picture: its file (header, grid of palette numbers from the bottom row up, and
// palette), read by one pure parser, and the player's progress on it. The record parses lazily; a file
// that fails to parse stays failed and is never played.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::PixelArt {

struct Rgb {
  float r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct PictureFile {
  std::string id;
  bool isLocked = false;
  int32_t unlockAmount = 0;
  bool awardOnComplete = false;
  int32_t awardAmount = 0;
  int32_t xCells = 0, yCells = 0;
  std::vector<std::vector<int32_t>> colorNumbers;  // [y][x], y = 0 is the bottom row
  std::vector<Rgb> colors;
  bool hasBlankCells = false;
};

struct PictureParse {
  std::optional<PictureFile> file;
  std::string error;  // the reason there is no file
};

using CsvLine = std::vector<std::string>;
// Lines split at "\n", "\r" removed, trimmed, empty ones skipped, then split at ",".
std::vector<CsvLine> ParseCSVLines(std::string_view text);
bool ParseInt(const CsvLine& line, size_t index, int32_t& value);
bool ParseFloat(const CsvLine& line, size_t index, float& value);
bool ParseBool(const CsvLine& line, size_t index, bool& value);
// The whole file, checked whole: sizes 1..256, cells -1..palette size - 1, channels 0..1, at least one
// numbered cell.
PictureParse ParsePictureFile(std::string_view text);

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

enum class PowerUp { None = 0, Bomb = 1, Wand = 2 };

// A tap on a cell as the colouring screen reads it: the colour selected, the power-up armed, and the
// bomb's reach.
struct PaintTap {
  int x = 0, y = 0;
  int color = -1;
  PowerUp powerUp = PowerUp::None;
  int bombRadius = 0;
};

// What a tap paints: cells still to paint, each with its own number.
struct PaintMove {
  std::vector<Cell> cells;
  bool operator==(const PaintMove&) const = default;
};

class PictureInformation {
 public:
  explicit PictureInformation(std::string fileContents, std::string sourcePath = {});

  const std::string& FileContents() const { return fileContents_; }
  const std::string& SourcePath() const { return sourcePath_; }
  // Field 0 of line 1 of the same split as the full read, so saves always find their picture.
  const std::string& Id();
  // Parses once; false (and the reason in LoadError) for a malformed file, then and ever after.
  bool Load();
  bool Failed() const { return failed_; }
  const std::string& LoadError() const { return error_; }
  // Valid only after a successful Load.
  const PictureFile& File() const { return file_; }
  int32_t XCells() const { return file_.xCells; }
  int32_t YCells() const { return file_.yCells; }
  bool IsLocked() const { return file_.isLocked && !unlocked; }
  int32_t NumberAt(int x, int y) const { return file_.colorNumbers[y][x]; }
  bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < file_.xCells && y < file_.yCells; }
  int NumberedCells() const;

  bool HasProgress() const { return progress_.has_value(); }
  const std::vector<std::vector<int32_t>>& Progress();
  const std::vector<int32_t>& ColorsLeft();
  void InitProgress();
  void ClearProgress();
  int GetColorsLeft();
  bool IsColorComplete(int colorIndex) const;
  bool IsLevelComplete() const;
  // The one place a cell is painted: only with its own number, only once. True when it changed.
  bool ColorCell(int x, int y, int colorIndex);
  // What a tap paints, changing nothing: with no power-up the cell when the colour is its number; with
  // the bomb the numbered cells within its reach, with the wand the tapped cell's cluster; only cells
  // still to paint. None for a tap off the grid or on a blank cell, with no colour selected, on a
  // picture that is not loaded, or that paints nothing.
  std::optional<PaintMove> Interpret(const PaintTap& tap) const;
  // Paints a move's cells still to paint, each through ColorCell; answers those that changed. A move with
  // none changes nothing, not even the progress's first creation.
  std::vector<Cell> Apply(const PaintMove& move);
  bool IsPainted(int x, int y) const { return progress_ && (*progress_)[y][x] == -1; }

  // Save entry with members in the file's order.
  nlohmann::ordered_json GetSaveData();
  // Restores flags always; progress only when its shape and values agree with the picture. Returns the
  // reason progress was dropped, or empty.
  std::string LoadSaveData(const nlohmann::json& node);

  bool unlocked = false;
  bool completed = false;
  bool reloadGrayscale = false;

 private:
  std::string fileContents_;
  std::string sourcePath_;
  std::string id_;
  bool idLoaded_ = false;
  bool loaded_ = false;
  bool failed_ = false;
  std::string error_;
  PictureFile file_;
  std::optional<std::vector<std::vector<int32_t>>> progress_;
  std::vector<int32_t> colorsLeft_;
};

// Cells within radius of (x, y) (distance + 0.5 <= radius), clipped to the grid.
std::vector<Cell> BombArea(int xCells, int yCells, int x, int y, int radius);
// 4-connected cells of the tapped cell's number, through painted ones; blank cells and other numbers
// stop it. Every cell of the cluster, painted or not.
std::vector<Cell> WandCluster(const PictureInformation& picture, int x, int y);

}  // namespace Quorvale::PixelArt
