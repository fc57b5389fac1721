#pragma once
// Breadth-first search for the least number of moves that frees the main car, where one move
// slides one car by any number of cells. The win is the main car's anchor reaching column 4.
#include <cstdint>
#include <optional>
#include <vector>

#include "games/unblock/rules/UnblockStateSet.hpp"
#include "games/unblock/rules/UnblockStateSpace.hpp"
#include "games/unblock/rules/Unblock_CarMap.hpp"

namespace Quorvale::Unblock {

// One slide: the piece index in the level's order and the anchor it ends on.
struct UnblockMove {
  int32_t car = 0;
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const UnblockMove&, const UnblockMove&) = default;
};

class UnblockSolver {
 public:
  static constexpr int32_t kUnsolvable = -1;

  // The least number of moves, 0 when already won, kUnsolvable when the main car can never
  // reach the edge. The level must be placeable (every car on the board, no overlap).
  int32_t Solve(const Unblock_CarMap& map);
  // A shortest sequence of slides, or none when unsolvable.
  std::optional<std::vector<UnblockMove>> SolvePath(const Unblock_CarMap& map);

  // States the last search stored, for benchmarks.
  size_t LastVisited() const { return states_.size(); }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Found {
    uint32_t index = kNone;  // the state the search stopped at
    bool slideOut = false;   // that state still needs the main car's slide to the edge
  };
  Found Search(const UnblockStateSpace& space);

  UnblockStateSet seen_;
  std::vector<UnblockStateSpace::State> states_;  // in the order found
  std::vector<uint64_t> occupancy_;
  std::vector<uint32_t> parent_;
  std::vector<uint8_t> movedCar_;  // the car whose slide led to the state
};

}  // namespace Quorvale::Unblock
