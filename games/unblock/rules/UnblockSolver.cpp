#include "games/unblock/rules/UnblockSolver.hpp"

#include <algorithm>

#include "games/unblock/rules/UnblockCarShape.hpp"
#include "games/unblock/rules/UnblockSlide.hpp"

namespace Quorvale::Unblock {

UnblockSolver::Found UnblockSolver::Search(const UnblockStateSpace& space) {
  using State = UnblockStateSpace::State;
  constexpr int32_t kSide = UnblockStateSpace::kSide;
  seen_.Clear();
  states_.clear();
  occupancy_.clear();
  parent_.clear();
  movedCar_.clear();
  if (!space.HasMainCar()) return {};

  const State start = space.Initial();
  const size_t cars = space.CarCount();
  const size_t main = space.MainCar();
  const int32_t mainShift = static_cast<int32_t>(3 * main);
  // Raw views: this loop is the hot path, also in unoptimised test builds.
  const auto& tables = space.tables();
  const uint64_t* cellBits = tables.cellBit.data();
  const uint64_t* masks = tables.mask.data();
  const int32_t* lengths = tables.length.data();
  states_.push_back(start);
  occupancy_.push_back(space.Occupancy(start));
  parent_.push_back(kNone);
  movedCar_.push_back(0xFF);
  seen_.Insert(start);

  // The main car leaves by one slide from any state whose road ahead is free, so the search can
  // stop at the first such state: no state nearer the start has a free road, hence no nearer
  // win. That spares expanding the last layer.
  const auto roadFree = [&](State s, uint64_t occ) {
    return (occ & space.RoadAhead(static_cast<int32_t>((s >> mainShift) & 7u))) == 0;
  };
  if (space.IsGoal(start)) return {0, false};
  if (roadFree(start, occupancy_[0])) return {0, true};

  for (size_t head = 0; head < states_.size(); ++head) {
    const State s = states_[head];
    const uint64_t occ = occupancy_[head];
    const auto from = static_cast<uint32_t>(head);
    const size_t last = movedCar_[head];
    const uint64_t* bits = cellBits;
    const uint64_t* mask = masks;
    for (size_t i = 0; i < cars; ++i, bits += kSide, mask += kSide) {
      // Sliding the car that just slid again reaches only states the parent reached in one
      // slide, all of them seen already.
      if (i == last) continue;
      const int32_t p = static_cast<int32_t>((s >> (3 * i)) & 7u);
      const uint64_t rest = occ & ~mask[p];
      const State unit = State{1} << (3 * i);
      Found found;
      const auto isFree = [occ, bits](int32_t k) { return (occ & bits[k]) == 0; };
      const bool stop = UnblockSlides(p, lengths[i], kSide, isFree, [&](int32_t q) {
        const State next = q < p ? s - unit * static_cast<State>(p - q) : s + unit * static_cast<State>(q - p);
        if (!seen_.Insert(next)) return false;
        const auto index = static_cast<uint32_t>(states_.size());
        const uint64_t nextOcc = rest | mask[q];
        states_.push_back(next);
        occupancy_.push_back(nextOcc);
        parent_.push_back(from);
        movedCar_.push_back(static_cast<uint8_t>(i));
        if (i == main && q == UnblockCarShape::kExitColumn)
          found = {index, false};
        else if (roadFree(next, nextOcc))
          found = {index, true};
        return found.index != kNone;
      });
      if (stop) return found;
    }
  }
  return {};
}

int32_t UnblockSolver::Solve(const Unblock_CarMap& map) {
  const UnblockStateSpace space(map);
  const Found found = Search(space);
  if (found.index == kNone) return kUnsolvable;
  int32_t depth = found.slideOut ? 1 : 0;
  for (uint32_t i = found.index; parent_[i] != kNone; i = parent_[i]) ++depth;
  return depth;
}

std::optional<std::vector<UnblockMove>> UnblockSolver::SolvePath(const Unblock_CarMap& map) {
  const UnblockStateSpace space(map);
  const Found found = Search(space);
  if (found.index == kNone) return std::nullopt;
  std::vector<UnblockMove> moves;
  if (found.slideOut) {
    Unblock_CarPosition main = space.PieceAt(states_[found.index], space.MainCar());
    moves.push_back({static_cast<int32_t>(space.MainCar()), UnblockCarShape::kExitColumn, main.y});
  }
  for (uint32_t i = found.index; parent_[i] != kNone; i = parent_[i]) {
    const UnblockStateSpace::State before = states_[parent_[i]];
    const UnblockStateSpace::State after = states_[i];
    for (size_t car = 0; car < space.CarCount(); ++car) {
      if (space.Position(before, car) != space.Position(after, car)) {
        const Unblock_CarPosition piece = space.PieceAt(after, car);
        moves.push_back({static_cast<int32_t>(car), piece.x, piece.y});
        break;
      }
    }
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace Quorvale::Unblock
