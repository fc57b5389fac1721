#pragma once
// Level shapes for the generator: families of stacked layouts (pyramids, rings, masks, staircases)
// on the offset grid, checked so that no tile looks covered while the rule calls it free.
#include <cstdint>
#include <string>

#include "games/tripletile/rules/TileLevel.hpp"

namespace Quorvale::Tesselot {

struct LayoutSpec {
  int tiles = 9;   // exactly this many, a multiple of three
  int layers = 2;  // at most this many
  int family = 0;  // which family of shapes
  std::uint64_t seed = 1;
};

inline constexpr int kLayoutMaxCols = 8;
inline constexpr int kLayoutMaxRows = 10;
inline constexpr int kLayoutMaxLayers = 6;
inline constexpr int kFamilies = 6;
const char* FamilyName(int family);

// A shape of `spec.tiles` tiles, or one with no layers when the family cannot reach it.
LevelShape MakeLayout(const LayoutSpec& spec);

// True when some tile is overlapped by a tile two or more layers up but by none directly above
// (it would look covered and be free by the rule).
bool HasHiddenCover(const LevelShape& shape);

// The level file of a shape.
Level ToLevel(const LevelShape& shape, int number);
std::string ToJson(const Level& level);

}  // namespace Quorvale::Tesselot
