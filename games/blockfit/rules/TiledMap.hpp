#pragma once
// The tutorial's files: the map ("BlockPuzzle/Tutorial/tutorial" + number, the map editor's JSON map
// format) and the tutorial record ("BlockPuzzle/Tutorial/Tutorial": {tutorialText, data, indexChoose}).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/blockfit/rules/ShapeData.hpp"

namespace Quorvale::BlockFit {

struct TiledSet {
  int firstgid = 0;
  std::string source;
};

struct Layers {
  std::vector<int> data;  // one tile id per map cell, row by row
  int height = 0, id = 0;
  std::string name;
  int opacity = 0;
  bool visible = true;
  int width = 0, x = 0, y = 0;
};

struct TiledMap {
  int compressionlevel = 0;
  int height = 0;
  bool infinite = false;
  std::vector<Layers> layers;
  int nextlayerid = 0, nextobjectid = 0;
  std::string orientation;
  std::string tiledversion;
  int tileheight = 0, tilewidth = 0;
  std::vector<TiledSet> tilesets;
  std::string type, version;
  int width = 0;
};

struct TiledMapResult {
  bool ok = false;
  TiledMap map;
  std::string error;
};
// Reads by field name (absent fields keep their defaults); a field of the wrong type, no layer, or a
// first layer with fewer than `cells` values is refused with the reason. Never throws.
TiledMapResult ParseTiledMap(std::string_view text, int cells);
std::string WriteTiledMap(const TiledMap& map);

// The squares (column, row; row 0 at the bottom) a map fills on a board `w` columns wide and `h`
// rows high: board row i, column j takes data[i * w + j], so the map's first data row is the board's
// bottom row and a wider map wraps into the next board row.
std::vector<std::pair<int, int>> TutorialCells(const TiledMap& map, int w, int h);

struct Tutorial {
  std::string tutorialText;
  std::vector<ShapeData> data;  // the first is dealt
  int indexChoose = 0;
};

struct TutorialResult {
  bool ok = false;
  Tutorial tutorial;
  std::string error;
};
TutorialResult ParseTutorial(std::string_view text);
std::string WriteTutorial(const Tutorial& tutorial);

}  // namespace Quorvale::BlockFit
