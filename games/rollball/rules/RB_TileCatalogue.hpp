#pragma once
// The tile kinds of the game, read from one data file that the game, the art maker and the level tool
// share: each kind's openings, whether a tap turns it, whether it carries arrow marks, its sprites.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::RollBall {

// Side indices: 0 left, 1 up, 2 right, 3 down.
using Openings = std::array<int, 4>;

struct RB_TileKind {
  int type = 0;
  Openings open{0, 0, 0, 0};
  bool turn = false;
  bool arrows = false;
  std::string sprite;        // the plain tile (or a turnable's base plate)
  std::string lockedSprite;  // the bolted tile; empty for kinds that are never locked
  std::string rotor;         // the turning part of a turnable; empty otherwise
};

struct RB_EndKind {
  Openings open{0, 0, 0, 0};
  std::string sprite;
};

class RB_TileCatalogue {
 public:
  std::vector<RB_TileKind> kinds;     // indexed by type
  std::array<RB_EndKind, 4> start{};  // start[i] opens on side i only
  std::array<RB_EndKind, 4> finish{};

  // The catalogue from its JSON text, or none with the reason.
  static std::optional<RB_TileCatalogue> Parse(std::string_view text, std::string* error);
  // "LURD"-style opening text to the array; none for a letter outside "LURD".
  static std::optional<Openings> ParseOpenings(std::string_view text);
  static std::string OpeningText(const Openings& open);

  const RB_TileKind* Kind(int type) const;
  // Which start or finish template a start or finish entry of this type takes, or -1 for none:
  // type 1 or 7 the first, 8 the second, 9 the third, 10 the fourth.
  static int EndTemplateIndex(int type);
};

}  // namespace Quorvale::RollBall
