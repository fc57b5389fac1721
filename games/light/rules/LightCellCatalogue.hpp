#pragma once
// The kinds of cell a level may use ("Light/cells"): openings at rotation 0, quarter turns a tap,
// whether the cell is a light source, and its lit and unlit pictures. Type n is entry n - 1; type 1
// is the bulb. The game builds its cell templates from it; the level tool and the art read it too.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Brenlow::Puzzle {

// Openings in the order left, up, right, down; 1 is open.
using Openings = std::array<int, 4>;

enum Side { kLeft = 0, kUp = 1, kRight = 2, kDown = 3 };

struct CellKind {
  int type = 0;
  std::string name;
  Openings direction{0, 0, 0, 0};
  int numberOfRotate = 1;
  bool isSource = false;
  std::string on;   // sprite path of the lit picture
  std::string off;  // sprite path of the unlit picture
};

struct CellCatalogue {
  std::vector<CellKind> kinds;  // kinds[n - 1] is type n

  const CellKind* Find(int type) const;
  bool IsBulb(int type) const { return type == 1; }
  int size() const { return static_cast<int>(kinds.size()); }
};

struct CatalogueReadResult {
  std::optional<CellCatalogue> catalogue;
  std::string error;  // why the text was refused; empty when read
};

// Never throws. The list must hold types 1, 2, ... in order, openings of 0 and 1, and turns of 0 to 3;
// type 1 must be a bulb with one opening and not a source.
CatalogueReadResult ReadCatalogue(std::string_view text);

// The openings after `quarterTurns` clockwise quarter turns: left goes to up, up to right, right to
// down, down to left (the new [left, up, right, down] is the old [down, left, up, right]).
Openings Turn(Openings o, int quarterTurns);

// The side facing `side` from the neighbour's point of view.
constexpr int Opposite(int side) { return (side + 2) % 4; }

inline constexpr const char* kCatalogueResource = "Light/cells";

}  // namespace Quorvale::Brenlow::Puzzle
