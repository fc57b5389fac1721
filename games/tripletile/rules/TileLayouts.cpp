/*
 * Builds stacked level shapes from a spec and writes them out as level files. MakeLayout draws a
 * base mask, grows upper layers where the layer below gives support, then trims tiles from the top
 * until the wanted count is left. A draw that misses the count or leaves a misleading cover is
 * dropped, and the next attempt goes on with the same random stream on a grid that slowly grows.
 * ToLevel and ToJson then turn a finished shape into text.
 */
#include "games/tripletile/rules/TileLayouts.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/json/JsonText.hpp"
#include "games/tripletile/rules/TileRules.hpp"

namespace Quorvale::Tesselot {

namespace {

using Mask = std::vector<bool>;

// Whether a tile at layer z, (x, y) overlaps the place (x2, y2) of layer z2 > z.
bool Overlaps(int z, int x, int y, int z2, int x2, int y2) {
  // Layers an even distance apart share one grid, so their tiles overlap on equal coordinates
  // alone. At odd distances the offsets depend on the parity of z, so they serve z + 1 and z + 3
  // alike.
  if ((z2 - z) % 2 == 0) return x == x2 && y == y2;
  for (int d = FirstDir(z); d < FirstDir(z) + 4; ++d)
    if (x + kDirX[d] == x2 && y + kDirY[d] == y2) return true;
  return false;
}

// The base layer of a family on a cols x rows grid.
Mask BaseMask(int family, int cols, int rows, std::mt19937_64& rng) {
  Mask m(static_cast<std::size_t>(cols * rows), false);
  const float cx = (cols - 1) / 2.f, cy = (rows - 1) / 2.f;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      // Both run from -1 to 1 across the grid, which lets one threshold fit all sizes. The 0.5
      // floor prevents a division by zero on a side of one place.
      float dx = (x - cx) / std::max(cx, 0.5f), dy = (y - cy) / std::max(cy, 0.5f);
      bool on = true;
      switch (family) {
        case 0:  // full block
          break;
        case 1:  // diamond
          on = std::fabs(dx) + std::fabs(dy) <= 1.15f;
          break;
        case 2:  // ring
          // The middle is thinned to a checkerboard instead of being left empty, so upper layers
          // can still find support there.
          on = std::max(std::fabs(dx), std::fabs(dy)) >= 0.45f || (x + y) % 2 == 0;
          break;
        case 3:  // staircase
          // On an 8 x 10 grid the top row starts at column 9 * 8 / 20 = 3 and the bottom row at
          // column 0.
          on = x >= (rows - 1 - y) * cols / (2 * rows);
          break;
        case 4:  // cross
          on = std::fabs(dx) <= 0.45f || std::fabs(dy) <= 0.45f || std::fabs(dx) + std::fabs(dy) <= 0.9f;
          break;
        default:  // a symmetric random mask
          on = true;
          break;
      }
      m[static_cast<std::size_t>(y * cols + x)] = on;
    }
  // The left half is drawn with one place in four off and copied to the right; with an odd width
  // the middle column mirrors onto itself.
  if (family == 5) {
    std::uniform_int_distribution<int> coin(0, 3);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < (cols + 1) / 2; ++x) {
        bool off = coin(rng) == 0;
        m[static_cast<std::size_t>(y * cols + x)] = !off;
        m[static_cast<std::size_t>(y * cols + (cols - 1 - x))] = !off;
      }
  }
  return m;
}

// A tile above stands on at least two tiles of the layer below.
bool Supported(const LevelShape& s, int z, int x, int y) {
  int n = 0;
  for (int d = FirstDir(z); d < FirstDir(z) + 4; ++d) n += s.Has(z - 1, y + kDirY[d], x + kDirX[d]);
  return n >= 2;
}

// Takes y before x like Has, while Supported and Overlaps take x first; swapped arguments would
// compile unnoticed.
void Set(LevelShape& s, int z, int y, int x, bool on) {
  s.layers[static_cast<std::size_t>(z)][static_cast<std::size_t>(y * s.width + x)] = on;
}

}  // namespace

const char* FamilyName(int family) {
  static const char* names[kFamilies] = {"block", "diamond", "ring", "staircase", "cross", "mask"};
  return family >= 0 && family < kFamilies ? names[family] : "?";
}

// A tile passes if it has a direct cover, whatever lies higher, or if nothing overlaps it at all.
bool HasHiddenCover(const LevelShape& s) {
  for (int z = 0; z < s.Layers(); ++z)
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        if (!s.Has(z, y, x)) continue;
        bool direct = false, higher = false;
        for (int z2 = z + 1; z2 < s.Layers(); ++z2)
          for (int y2 = std::max(0, y - 1); y2 <= std::min(s.height - 1, y + 1); ++y2)
            for (int x2 = std::max(0, x - 1); x2 <= std::min(s.width - 1, x + 1); ++x2)
              if (s.Has(z2, y2, x2) && Overlaps(z, x, y, z2, x2, y2)) (z2 == z + 1 ? direct : higher) = true;
        if (higher && !direct) return true;
      }
  return false;
}

LevelShape MakeLayout(const LayoutSpec& spec) {
  std::mt19937_64 rng(spec.seed);
  // The smallest grid whose stacked layers can hold the tiles.
  const int layers = std::clamp(spec.layers, 1, kLayoutMaxLayers);
  for (int attempt = 0; attempt < 40; ++attempt) {
    // Upper layers are reckoned at 0.55 of the base. For 60 tiles in 3 layers that is 60 / 2.1,
    // about 28.6 places, giving 5 columns and 6 rows. Every eight attempts add a column and a row,
    // up to the limits.
    const float perLayer = static_cast<float>(spec.tiles) / (0.55f * static_cast<float>(layers) + 0.45f);
    int cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(perLayer * 0.8f))) + attempt / 8, 3, kLayoutMaxCols);
    int rows =
        std::clamp(static_cast<int>(std::ceil(perLayer / static_cast<float>(cols))) + attempt / 8, 3, kLayoutMaxRows);
    LevelShape s;
    s.width = cols;
    s.height = rows;
    s.layers.push_back(BaseMask(spec.family, cols, rows, rng));
    std::uniform_real_distribution<float> u(0.f, 1.f);
    for (int z = 1; z < layers; ++z) {
      s.layers.emplace_back(static_cast<std::size_t>(cols * rows), false);
      const float keep = 0.92f - 0.06f * static_cast<float>(z);
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
          // Mirror the draw across the board's middle so that layouts stay symmetric.
          int mx = cols - 1 - x - (z % 2);
          // Columns are filled from the left, so a partner with mx < x is already decided. In
          // layer 1 of 5 columns, 0 pairs with 3 and 1 with 2, while column 4 gets mx = -1 and
          // draws for itself.
          if (mx < x && mx >= 0) {
            Set(s, z, y, x, s.Has(z, y, mx) && Supported(s, z, x, y));
            continue;
          }
          if (Supported(s, z, x, y) && u(rng) < keep) Set(s, z, y, x, true);
        }
    }
    // Trim from the top down to the count, never leaving a tile that looks covered but is free.
    int count = s.Tiles();
    if (count < spec.tiles) continue;
    for (int z = s.Layers() - 1; z >= 0 && count > spec.tiles; --z)
      for (int y = rows - 1; y >= 0 && count > spec.tiles; --y)
        for (int x = cols - 1; x >= 0 && count > spec.tiles; --x) {
          if (!s.Has(z, y, x)) continue;
          // The removal is a trial: it is undone if it strips the last direct cover from a tile
          // that a higher one still overlaps. The count may therefore stay too high, which the
          // final test catches.
          Set(s, z, y, x, false);
          if (HasHiddenCover(s))
            Set(s, z, y, x, true);
          else
            --count;
        }
    // Emptied top layers must go before Layers() is tested and before ToLevel writes one string
    // per layer.
    while (!s.layers.empty() && std::none_of(s.layers.back().begin(), s.layers.back().end(), [](bool b) { return b; }))
      s.layers.pop_back();
    if (count == spec.tiles && !HasHiddenCover(s) && s.Layers() >= std::min(2, layers)) return s;
  }
  // All attempts failed; callers recognise this by a shape without layers.
  return {};
}

Level ToLevel(const LevelShape& s, int number) {
  Level l;
  l.level = number;
  l.width = s.width;
  l.height = s.height;
  l.numberOfType = s.Tiles() / 3;
  for (const auto& layer : s.layers) {
    std::string text;
    for (std::size_t i = 0; i < layer.size(); ++i) {
      if (i) text += ",";
      text += layer[i] ? "0" : "-1";
    }
    l.layerData.push_back(std::move(text));
  }
  // A single entry with id 0 stands for all tiles, as the shape carries no kinds.
  l.types.push_back({0, s.Tiles()});
  return l;
}

std::string ToJson(const Level& l) {
  nlohmann::json j;
  j["level"] = l.level;
  j["width"] = l.width;
  j["height"] = l.height;
  j["numberOfType"] = l.numberOfType;
  j["types"] = nlohmann::json::array();
  for (const auto& t : l.types) j["types"].push_back({{"id", t.id}, {"amount", t.amount}});
  j["layerData"] = l.layerData;
  return engine::DumpJson(j, 1);
}

}  // namespace Quorvale::Tesselot
