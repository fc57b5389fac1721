/*
 * Searches board states breadth first for a shortest solution. Search fills queue_ and parent_ in
 * step, so one index names both a state and the state it came from; Solve and SolvePath then walk
 * parent_ back from the goal. Each search overwrites these members, so one solver must not run two
 * searches at once.
 */
#include "games/slidingcars/rules/Unblock_Solver.hpp"

#include <algorithm>

namespace Quorvale::Unblock {

uint32_t Unblock_Solver::Search(const Unblock_StateSpace& space) {
  seen_.Clear();
  queue_.clear();
  parent_.clear();
  const Unblock_StateSpace::State start = space.Initial();
  queue_.push_back(start);
  // The start has no parent; this kNone is what ends both walks back.
  parent_.push_back(Unblock_StateIndex::kNone);
  seen_.Insert(start, 0);
  if (space.IsGoal(start)) return 0;

  uint32_t found = Unblock_StateIndex::kNone;
  for (size_t head = 0; head < queue_.size() && found == Unblock_StateIndex::kNone; ++head) {
    const auto from = static_cast<uint32_t>(head);
    space.ForEachNeighbour(queue_[head], [&](Unblock_StateSpace::State next, size_t) {
      // The callback cannot stop the enumeration, so neighbours after the goal are skipped here.
      if (found != Unblock_StateIndex::kNone) return;
      const auto index = static_cast<uint32_t>(queue_.size());
      // The index stored for a new state is right only because the push to queue_ follows at once.
      if (!seen_.Insert(next, index).second) return;
      queue_.push_back(next);
      parent_.push_back(from);
      // Every state of one layer is one move deeper than its parent, so the first goal met
      // while expanding in order is a nearest one.
      if (space.IsGoal(next)) found = index;
    });
  }
  return found;
}

int32_t Unblock_Solver::Solve(const Unblock_CarMap& map) {
  const Unblock_StateSpace space(map);
  const uint32_t goal = Search(space);
  if (goal == Unblock_StateIndex::kNone) return kUnsolvable;
  int32_t depth = 0;
  // Counts the steps back to the start, so a start that is already won gives 0.
  for (uint32_t i = goal; parent_[i] != Unblock_StateIndex::kNone; i = parent_[i]) ++depth;
  return depth;
}

std::optional<std::vector<Unblock_Move>> Unblock_Solver::SolvePath(const Unblock_CarMap& map) {
  const Unblock_StateSpace space(map);
  const uint32_t goal = Search(space);
  if (goal == Unblock_StateIndex::kNone) return std::nullopt;
  std::vector<Unblock_Move> moves;
  for (uint32_t i = goal; parent_[i] != Unblock_StateIndex::kNone; i = parent_[i]) {
    const Unblock_StateSpace::State before = queue_[parent_[i]];
    const Unblock_StateSpace::State after = queue_[i];
    for (size_t car = 0; car < space.CarCount(); ++car) {
      // Neighbouring states differ in one car, so the first difference is the whole move.
      if (space.Position(before, car) != space.Position(after, car)) {
        const Unblock_CarPosition piece = space.PieceAt(after, car);
        moves.push_back({static_cast<int32_t>(car), piece.x, piece.y});
        break;
      }
    }
  }
  // The walk collected the moves from goal to start.
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace Quorvale::Unblock
