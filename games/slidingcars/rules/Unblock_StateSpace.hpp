#pragma once
// A level's cars packed for search: each car only slides along its own line, so a state is the
// list of the cars' positions along their axes, three bits per car, in one 64-bit word.
#include <array>
#include <cstdint>
#include <vector>

#include "games/slidingcars/rules/Unblock_CarMap.hpp"

namespace Quorvale::Unblock {

class Unblock_StateSpace {
public:
  using State = uint64_t;
  static constexpr int32_t kSide = 6;
  static constexpr size_t kMaxCars = 21;  // 3 bits each in 64 bits

  // The map must pass Validate (or at least have every car on the board without overlaps).
  explicit Unblock_StateSpace(const Unblock_CarMap& map);

  size_t CarCount() const { return cars_.size(); }
  State Initial() const { return initial_; }
  int32_t Position(State s, size_t car) const { return static_cast<int32_t>((s >> (3 * car)) & 7u); }
  bool IsGoal(State s) const { return hasMain_ && Position(s, main_) == exitPos_; }
  // Bit 6y + x is set for every covered cell.
  uint64_t Occupancy(State s) const;
  // The level with the cars at the positions of s, pieces in the original order.
  Unblock_CarMap Decode(State s, int32_t minMoves = 0) const;
  // The anchor a car has in state s.
  Unblock_CarPosition PieceAt(State s, size_t car) const;

  // Calls f(next, car) for every state one slide away: each car, each reachable distance.
  template <class F>
  void ForEachNeighbour(State s, F&& f) const {
    const uint64_t occ = Occupancy(s);
    for (size_t i = 0; i < cars_.size(); ++i) {
      const Car& car = cars_[i];
      const int32_t p = Position(s, i);
      const State unit = State{1} << (3 * i);
      for (int32_t q = p - 1; q >= 0 && (occ & car.cellBit[static_cast<size_t>(q)]) == 0; --q) {
        f(s - unit * static_cast<State>(p - q), i);
      }
      for (int32_t q = p + 1;
           q <= car.maxPos && (occ & car.cellBit[static_cast<size_t>(q + car.length - 1)]) == 0; ++q) {
        f(s + unit * static_cast<State>(q - p), i);
      }
    }
  }

private:
  struct Car {
    Unblock_CarPosition piece;     // as given; x or y is replaced by the position
    bool horizontal = true;
    int32_t length = 2;
    int32_t maxPos = 4;
    std::array<uint64_t, kSide> cellBit{};  // the cell at axis coordinate k of the car's line
    std::array<uint64_t, kSide> mask{};     // the car's cells at position p
  };

  std::vector<Car> cars_;
  State initial_ = 0;
  size_t main_ = 0;
  bool hasMain_ = false;
  int32_t exitPos_ = 4;
};

}  // namespace Quorvale::Unblock
