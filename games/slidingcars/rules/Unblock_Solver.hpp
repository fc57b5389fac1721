#pragma once
// Breadth-first search for the least number of moves that frees the main car, where one move
// slides one car by any number of cells. The win is the main car's anchor reaching column 4.
#include <cstdint>
#include <optional>
#include <vector>

#include "games/slidingcars/rules/Unblock_CarMap.hpp"
#include "games/slidingcars/rules/Unblock_StateIndex.hpp"
#include "games/slidingcars/rules/Unblock_StateSpace.hpp"

namespace Quorvale::Unblock {

// One slide: the piece index in the level's order and the anchor it ends on.
struct Unblock_Move {
  int32_t car = 0;
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Unblock_Move&, const Unblock_Move&) = default;
};

class Unblock_Solver {
public:
  static constexpr int32_t kUnsolvable = -1;

  // The least number of moves, 0 when already won, kUnsolvable when the main car can never
  // reach the edge. The level must be placeable (every car on the board, no overlap).
  int32_t Solve(const Unblock_CarMap& map);
  // A shortest sequence of slides, or none when unsolvable.
  std::optional<std::vector<Unblock_Move>> SolvePath(const Unblock_CarMap& map);

  // States the last search looked at, for benchmarks and the generator's statistics.
  size_t LastVisited() const { return queue_.size(); }

private:
  // Runs the search; returns the queue index of the first goal state, or kNone.
  uint32_t Search(const Unblock_StateSpace& space);

  Unblock_StateIndex seen_;
  std::vector<Unblock_StateSpace::State> queue_;
  std::vector<uint32_t> parent_;
};

}  // namespace Quorvale::Unblock
