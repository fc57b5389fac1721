// No shipped level repeats another, its stack turned or mirrored. The tiles' kinds are drawn anew in
// every session, so a level is the places of its tiles alone; odd layers sit half a tile right and
// down of even ones, so a place is written at twice its cell (plus one on an odd layer), and any turn
// of the stack keeps every layer on its own half of that grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/games/tripletile/ShippedLevels.hpp"
#include "tests/support/NoRepeats.hpp"

namespace tripletiletest {
namespace {
using namespace Quorvale::Tesselot;

// Turn `code` (bit 0 mirror x, bit 1 mirror y, bit 2 swap the axes first) of the stack's places,
// moved by whole tiles so that the smallest place lies in the first cell.
std::string Image(const LevelShape& s, int code) {
  std::vector<std::tuple<int, int, int>> places;
  for (int z = 0; z < s.Layers(); ++z)
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        if (!s.Has(z, y, x)) continue;
        int X = 2 * x + z % 2, Y = 2 * y + z % 2;
        if (code & 4) std::swap(X, Y);
        if (code & 1) X = -X;
        if (code & 2) Y = -Y;
        places.emplace_back(z, X, Y);
      }
  int minX = 0, minY = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    minX = i ? std::min(minX, std::get<1>(places[i])) : std::get<1>(places[i]);
    minY = i ? std::min(minY, std::get<2>(places[i])) : std::get<2>(places[i]);
  }
  const int shiftX = minX - ((minX % 2) + 2) % 2, shiftY = minY - ((minY % 2) + 2) % 2;
  for (auto& [z, X, Y] : places) {
    X -= shiftX;
    Y -= shiftY;
  }
  std::sort(places.begin(), places.end());
  std::string text;
  for (const auto& [z, X, Y] : places)
    text += std::to_string(z) + ":" + std::to_string(X) + "," + std::to_string(Y) + " ";
  return text;
}

std::string TileForm(const LevelShape& s) {
  std::string best = Image(s, 0);
  for (int code = 1; code < 8; ++code) best = std::min(best, Image(s, code));
  return best;
}

// The form is the same for a stack mirrored or turned by hand, and tells a stack with one tile moved.
TEST(TileLevelForms, AStackTurnedOrMirroredHasItsFormAndAMovedTileDoesNot) {
  const LevelShape s = ShapeOf(*ShippedLevel(120));
  // A board one cell larger across: an even layer's cell x lies at 2x, an odd one's at 2x + 1, so
  // mirrored about 2 * width an even cell goes to width - x and an odd one to width - 1 - x.
  LevelShape mirrored = s, turned = s;
  mirrored.width = s.width + 1;
  turned.width = s.height;
  turned.height = s.width + 1;
  for (int z = 0; z < s.Layers(); ++z) {
    auto& m = mirrored.layers[static_cast<size_t>(z)];
    auto& t = turned.layers[static_cast<size_t>(z)];
    m.assign(static_cast<size_t>(mirrored.width * mirrored.height), false);
    t.assign(static_cast<size_t>(turned.width * turned.height), false);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        if (!s.Has(z, y, x)) continue;
        const int across = s.width - z % 2 - x;
        m[static_cast<size_t>(y * mirrored.width + across)] = true;
        // A quarter turn: (x, y) to (y, the mirrored x).
        t[static_cast<size_t>(across * turned.width + y)] = true;
      }
  }
  EXPECT_EQ(TileForm(mirrored), TileForm(s));
  EXPECT_EQ(TileForm(turned), TileForm(s));
  LevelShape moved = s;
  auto& top = moved.layers.back();
  const auto tile = std::find(top.begin(), top.end(), true);
  ASSERT_NE(tile, top.end());
  const auto gap = std::find(top.begin(), top.end(), false);
  ASSERT_NE(gap, top.end());
  *tile = false;
  *gap = true;
  EXPECT_NE(TileForm(moved), TileForm(s));
}

TEST(TileLevelForms, NoLevelRepeatsAnotherTurnedOrMirrored) {
  std::vector<std::pair<int, std::string>> forms;
  for (int n = 1; n <= kShipped; ++n) {
    const auto level = ShippedLevel(n);
    ASSERT_TRUE(level && Validate(*level).empty()) << "Level/" << n;
    forms.emplace_back(n, TileForm(ShapeOf(*level)));
  }
  levelrepeats::ExpectNone(forms);
}

}  // namespace
}  // namespace tripletiletest
