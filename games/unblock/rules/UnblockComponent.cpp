/*
 * Explores forward from a seed, storing states and the slides between them in flat arrays, then
 * spreads distances out from the won states along those same edges. That works because a slide
 * from one state to another has a matching slide back. A state's index in states_ also selects its
 * entry in occupancy_, distance_ and edgeStart_, and the edges of state i run from edgeStart_[i]
 * up to, but not including, edgeStart_[i + 1].
 */
#include "games/unblock/rules/UnblockComponent.hpp"

#include <algorithm>
#include <array>

#include "games/unblock/rules/UnblockSlide.hpp"

namespace Quorvale::Unblock {

bool UnblockComponent::Explore(const UnblockStateSpace& space, State seed, size_t maxStates) {
  Clear();
  if (!EnumerateFrom(space, seed, maxStates)) return false;
  DistancesFromWins(space);
  return true;
}

void UnblockComponent::Clear() {
  index_.Clear();
  states_.clear();
  occupancy_.clear();
  edgeStart_.clear();
  edges_.clear();
  distance_.clear();
  byDistance_.clear();
  layerStart_.clear();
  maxDistance_ = kNoWin;
}

bool UnblockComponent::EnumerateFrom(const UnblockStateSpace& space, State seed, size_t maxStates) {
  constexpr int32_t kSide = UnblockStateSpace::kSide;
  const size_t cars = space.CarCount();
  const auto& tables = space.tables();
  const uint64_t* cellBits = tables.cellBit.data();
  const uint64_t* masks = tables.mask.data();
  const int32_t* lengths = tables.length.data();

  // Forward: enumerate the component and keep its edges, so the backward pass needs no lookup.
  // The neighbours of a state are gathered first and their slots prefetched, so that the
  // probes of one state overlap instead of waiting for memory one by one.
  if (cars > kMaxCars) return false;
  maxStates = std::min<size_t>(maxStates, UnblockStateIndex::kMaxValue);
  // A length 2 car has five positions on a side of 6, so at most four others to slide to; a length
  // 3 car has three.
  std::array<State, 4 * kMaxCars> batch;
  std::array<uint64_t, 4 * kMaxCars> batchOcc;
  states_.push_back(seed);
  occupancy_.push_back(space.Occupancy(seed));
  index_.Insert(seed, 0);
  for (size_t head = 0; head < states_.size(); ++head) {
    if (states_.size() > maxStates) {
      states_.clear();
      return false;
    }
    edgeStart_.push_back(static_cast<uint32_t>(edges_.size()));
    const State s = states_[head];
    const uint64_t occ = occupancy_[head];
    const uint64_t* bits = cellBits;
    const uint64_t* mask = masks;
    size_t count = 0;
    for (size_t i = 0; i < cars; ++i, bits += kSide, mask += kSide) {
      const int32_t p = static_cast<int32_t>((s >> (3 * i)) & 7u);
      const uint64_t rest = occ & ~mask[p];
      // Adding unit moves car i by one cell. For car 2 unit is 64, and going from 1 to 4 adds 192;
      // positions stay below 8, so no carry reaches the next car's bits.
      const State unit = State{1} << (3 * i);
      const auto isFree = [occ, bits](int32_t k) { return (occ & bits[k]) == 0; };
      UnblockSlides(p, lengths[i], kSide, isFree, [&](int32_t q) {
        const State next = q < p ? s - unit * static_cast<State>(p - q) : s + unit * static_cast<State>(q - p);
        index_.Prefetch(next);
        batch[count] = next;
        batchOcc[count] = rest | mask[q];
        ++count;
        return false;
      });
    }
    for (size_t k = 0; k < count; ++k) {
      const auto fresh = static_cast<uint32_t>(states_.size());
      // fresh is the index the state gets if it is new, so index_ and states_ must grow together.
      // A known state returns its earlier index, and the edge is kept either way.
      const auto [index, inserted] = index_.Insert(batch[k], fresh);
      if (inserted) {
        states_.push_back(batch[k]);
        occupancy_.push_back(batchOcc[k]);
      }
      edges_.push_back(index);
    }
  }
  // Closes the edge list of the last state, which DistancesFromWins reads through from + 1.
  edgeStart_.push_back(static_cast<uint32_t>(edges_.size()));
  return true;
}

void UnblockComponent::DistancesFromWins(const UnblockStateSpace& space) {
  // Backward from every won state at once; the queue comes out ordered by distance.
  distance_.assign(states_.size(), kNoWin);
  for (uint32_t i = 0; i < states_.size(); ++i) {
    if (space.IsGoal(states_[i])) {
      distance_[i] = 0;
      byDistance_.push_back(i);
    }
  }
  if (byDistance_.empty()) return;
  layerStart_.push_back(0);
  for (size_t head = 0; head < byDistance_.size(); ++head) {
    const uint32_t from = byDistance_[head];
    if (distance_[from] > maxDistance_) {
      maxDistance_ = distance_[from];
      // With 3 won states and 5 at distance 1, head 3 is the first at distance 1, so layerStart_
      // becomes 0, 3 and finally 0, 3, 8. Distance 0 is skipped because its start was pushed
      // before the loop.
      if (maxDistance_ > 0) layerStart_.push_back(head);
    }
    const auto next = static_cast<int16_t>(distance_[from] + 1);
    for (uint32_t e = edgeStart_[from]; e < edgeStart_[from + 1]; ++e) {
      const uint32_t to = edges_[e];
      if (distance_[to] == kNoWin) {
        distance_[to] = next;
        byDistance_.push_back(to);
      }
    }
  }
  layerStart_.push_back(byDistance_.size());
}

}  // namespace Quorvale::Unblock
