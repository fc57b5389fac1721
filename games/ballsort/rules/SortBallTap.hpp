#pragma once
// The tap on a tube turned into what it means for the board: select a tube, drop the lifted ball back,
// move it, or nothing. Pure: it reads the board and the current selection and changes neither, so the
// component applies a move in one place (SortBallBoard::Apply) and only animates the outcome.
#include <optional>

#include "games/ballsort/rules/SortBallBoard.hpp"

namespace Quorvale::SortBall {

struct SortBallTap {
  enum class Kind {
    Nothing,  // the tap changes nothing (the selection stays as it was)
    Select,   // lift the top ball of `tube`
    Drop,     // put the lifted ball of `tube` back; the selection ends
    Move,     // `move` is legal; the selection ends
  };
  Kind kind = Kind::Nothing;
  int tube = -1;
  SortBallMove move{};

  // `selected` is the tube whose ball is lifted, if any; `tapped` the tube just tapped.
  static SortBallTap Of(const SortBallBoard& board, std::optional<int> selected, int tapped);
  bool operator==(const SortBallTap&) const = default;
};

}  // namespace Quorvale::SortBall
