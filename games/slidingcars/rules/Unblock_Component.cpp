/*
 * Lists every state reachable from a seed, then finds each one's least number of moves to a win.
 * The forward pass numbers states as it meets them and stores the neighbours of state i in edges_
 * from edgeStart_[i] up to edgeStart_[i + 1]. The backward pass follows those same edges, which is
 * valid because one slide undoes another.
 */
#include "games/slidingcars/rules/Unblock_Component.hpp"

namespace Quorvale::Unblock {

bool Unblock_Component::Explore(const Unblock_StateSpace& space, State seed, size_t maxStates) {
  index_.Clear();
  states_.clear();
  edgeStart_.clear();
  edges_.clear();
  distance_.clear();
  frontier_.clear();
  maxDistance_ = kNoWin;

  // Forward: enumerate the component and keep its edges, so the backward pass needs no lookup.
  states_.push_back(seed);
  index_.Insert(seed, 0);
  bool complete = true;
  for (size_t head = 0; head < states_.size() && complete; ++head) {
    edgeStart_.push_back(static_cast<uint32_t>(edges_.size()));
    space.ForEachNeighbour(states_[head], [&](State next, size_t) {
      const auto fresh = static_cast<uint32_t>(states_.size());
      const auto [index, inserted] = index_.Insert(next, fresh);
      if (inserted) states_.push_back(next);
      edges_.push_back(index);
    });
    if (states_.size() > maxStates) complete = false;
  }
  if (!complete) {
    states_.clear();
    return false;
  }
  // Closes the last state's row, so edgeStart_[from + 1] exists for every state.
  edgeStart_.push_back(static_cast<uint32_t>(edges_.size()));

  // Backward from every won state at once.
  distance_.assign(states_.size(), kNoWin);
  for (uint32_t i = 0; i < states_.size(); ++i) {
    if (space.IsGoal(states_[i])) {
      distance_[i] = 0;
      frontier_.push_back(i);
    }
  }
  // With no win in reach, the distances stay kNoWin and frontier_.back() below must not be called.
  if (frontier_.empty()) return true;
  for (size_t head = 0; head < frontier_.size(); ++head) {
    const uint32_t from = frontier_[head];
    const int16_t next = static_cast<int16_t>(distance_[from] + 1);
    for (uint32_t e = edgeStart_[from]; e < edgeStart_[from + 1]; ++e) {
      const uint32_t to = edges_[e];
      if (distance_[to] == kNoWin) {
        distance_[to] = next;
        frontier_.push_back(to);
      }
    }
  }
  // Distances never fall along the frontier, so its last entry is a farthest state.
  maxDistance_ = distance_[frontier_.back()];
  return true;
}

}  // namespace Quorvale::Unblock
