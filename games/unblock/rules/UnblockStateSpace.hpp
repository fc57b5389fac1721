#pragma once
// A level's cars packed for search: each car only slides along its own line, so a state is the
// list of the cars' positions along their axes, three bits per car, in one 64-bit word. Cells
// are bits 6y + x of a 36-bit occupancy mask.
#include <array>
#include <cstdint>
#include <vector>

#include "games/unblock/rules/UnblockSlide.hpp"
#include "games/unblock/rules/Unblock_CarMap.hpp"

namespace Quorvale::Unblock {

class UnblockStateSpace {
 public:
  using State = uint64_t;
  static constexpr int32_t kSide = 6;
  static constexpr size_t kMaxCars = 21;  // 3 bits each in 64 bits

  // Per car, indexed by 6 * car + k: the bit of the k-th cell of its line, and its cells when
  // its position is k.
  struct Tables {
    std::vector<uint64_t> cellBit;
    std::vector<uint64_t> mask;
    std::vector<int32_t> length;
    std::vector<int32_t> maxPos;
  };

  // Every car must lie on the board; overlaps are the caller's concern (Validate).
  explicit UnblockStateSpace(const Unblock_CarMap& map);

  size_t CarCount() const { return pieces_.size(); }
  State Initial() const { return initial_; }
  int32_t Position(State s, size_t car) const { return static_cast<int32_t>((s >> (3 * car)) & 7u); }
  bool HasMainCar() const { return hasMain_; }
  size_t MainCar() const { return main_; }
  bool IsGoal(State s) const { return hasMain_ && Position(s, main_) == kExitPos; }
  // The cells right of the main car at position p on its row, which must be free to leave.
  uint64_t RoadAhead(int32_t p) const { return road_[static_cast<size_t>(p)]; }
  uint64_t Occupancy(State s) const;
  const Tables& tables() const { return tables_; }

  // The level with the cars at the positions of s, pieces in the original order.
  Unblock_CarMap Decode(State s, int32_t minMoves = 0) const;
  // The piece of a car in state s.
  Unblock_CarPosition PieceAt(State s, size_t car) const;

  // Calls f(next, car) for every state one slide away: each car, each reachable distance.
  template <class F>
  void ForEachNeighbour(State s, F&& f) const {
    const uint64_t occ = Occupancy(s);
    const uint64_t* bits = tables_.cellBit.data();
    for (size_t i = 0; i < pieces_.size(); ++i, bits += kSide) {
      const int32_t p = Position(s, i);
      const State unit = State{1} << (3 * i);
      UnblockSlides(
          p, tables_.length[i], kSide, [occ, bits](int32_t k) { return (occ & bits[k]) == 0; },
          [&](int32_t q) {
            f(q < p ? s - unit * static_cast<State>(p - q) : s + unit * static_cast<State>(q - p), i);
            return false;
          });
    }
  }

 private:
  static constexpr int32_t kExitPos = 4;

  std::vector<Unblock_CarPosition> pieces_;  // as given
  std::vector<bool> horizontal_;
  Tables tables_;
  std::array<uint64_t, kSide> road_{};
  State initial_ = 0;
  size_t main_ = 0;
  bool hasMain_ = false;
};

}  // namespace Quorvale::Unblock
