#include "games/ballsort/rules/SortBallTap.hpp"

namespace Quorvale::SortBall {

SortBallTap SortBallTap::Of(const SortBallBoard& board, std::optional<int> selected, int tapped) {
  auto onBoard = [&](int tube) { return tube >= 0 && tube < board.TubeCount(); };
  if (!onBoard(tapped)) return {};
  if (!selected || !onBoard(*selected)) {
    if (!board.CanSelect(tapped)) return {};
    return {Kind::Select, tapped, {}};
  }
  const int from = *selected;
  // Nothing is lifted from an empty tube; the selection waits for the board to say otherwise.
  if (board.IsEmpty(from)) return {};
  if (from == tapped) return {Kind::Drop, from, {}};
  if (board.CheckMove({from, tapped}) == MoveCheck::Ok) return {Kind::Move, from, {from, tapped}};
  return {Kind::Drop, from, {}};
}

}  // namespace Quorvale::SortBall
