#pragma once
// A triple-tile level file: the shape of the stacks, one string of places per layer (bottom layer
// first), -1 for a place without a tile. The kinds are not in the file; they are drawn at each build.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Tesselot {

struct Amount {
  int id = 0;
  int amount = 0;
};

struct Level {
  int level = 0;
  int width = 0;
  int height = 0;
  int numberOfType = 0;
  std::vector<Amount> types;
  std::vector<std::string> layerData;
};

// The places of a level, read from its layer strings: layers[z][y * width + x] is true for a tile.
struct LevelShape {
  int width = 0;
  int height = 0;
  std::vector<std::vector<bool>> layers;

  int Layers() const { return static_cast<int>(layers.size()); }
  bool Has(int z, int y, int x) const {
    return z >= 0 && z < Layers() && y >= 0 && y < height && x >= 0 && x < width &&
           layers[static_cast<std::size_t>(z)][static_cast<std::size_t>(y * width + x)];
  }
  int Tiles() const;
};

// The largest level the game lays out; a file past these is refused.
inline constexpr int kMaxSide = 20;
inline constexpr int kMaxLayers = 12;

// The integers of a layer string, skipping tokens that do not read as integers ("0,-1,0," holds 3).
std::vector<int> SplitLayer(std::string_view text);

// Reads a level file; none, with the reason, for text that is not such a record.
std::optional<Level> ParseLevel(std::string_view json, std::string* error = nullptr);
// Reads a map in the Tiled JSON format into a level: every non-zero tile number is a tile ("0"),
// every 0 a place without one ("-1"), each value followed by a comma.
std::optional<Level> ParseTiledMap(std::string_view json, std::string* error = nullptr);

// Why a level cannot be played, or "" when it can: the sides within bounds, every layer exactly
// width x height whole numbers, at least one tile and a multiple of three of them.
std::string Validate(const Level& level);
// The places of a level that passed Validate.
LevelShape ShapeOf(const Level& level);

// The level text "LEVEL 007": at least three digits.
std::string LevelText(int level);

}  // namespace Quorvale::Tesselot
