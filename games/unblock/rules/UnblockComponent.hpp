#pragma once
// Every state reachable from one layout, with each state's least number of moves to a win.
// Slides can always be undone, so a breadth-first search backwards from all won states of the
// component gives the exact distance of every state at once; the level generator picks its
// levels from these layers.
#include <cstdint>
#include <vector>

#include "games/unblock/rules/UnblockStateIndex.hpp"
#include "games/unblock/rules/UnblockStateSpace.hpp"

namespace Quorvale::Unblock {

class UnblockComponent {
 public:
  using State = UnblockStateSpace::State;
  static constexpr int16_t kNoWin = -1;
  static constexpr size_t kMaxCars = 15;

  // Returns false (and keeps nothing useful) when the component has more than maxStates states
  // (at most 2^19 - 2) or the level more than kMaxCars cars.
  bool Explore(const UnblockStateSpace& space, State seed, size_t maxStates);

  size_t size() const { return states_.size(); }
  // The seed first.
  const std::vector<State>& states() const { return states_; }
  // Per state, in the order of states(); kNoWin when the main car can never leave.
  const std::vector<int16_t>& distances() const { return distance_; }
  // The largest distance in the component, kNoWin when no state is won.
  int32_t MaxDistance() const { return maxDistance_; }

  // The states at distance d (0 to MaxDistance), as indices into states().
  size_t LayerSize(int32_t d) const { return layerStart_[d + 1] - layerStart_[d]; }
  uint32_t LayerState(int32_t d, size_t k) const { return byDistance_[layerStart_[d] + k]; }

 private:
  void Clear();
  // Every state reachable from `seed` with its edges; false past `maxStates`.
  bool EnumerateFrom(const UnblockStateSpace& space, State seed, size_t maxStates);
  void DistancesFromWins(const UnblockStateSpace& space);
  UnblockStateIndex index_;
  std::vector<State> states_;
  std::vector<uint64_t> occupancy_;
  std::vector<uint32_t> edgeStart_;
  std::vector<uint32_t> edges_;
  std::vector<int16_t> distance_;
  std::vector<uint32_t> byDistance_;  // the backward search's queue: ordered by distance
  std::vector<size_t> layerStart_;
  int32_t maxDistance_ = kNoWin;
};

}  // namespace Quorvale::Unblock
