#pragma once
// The deal: which catalogue entry a slot receives, and when the slots are filled again. A draw is
// uniform over the entries (repeats counted) that fit the board somewhere, so a repeated entry comes
// twice as often. When none fits, any entry: the slot then shows a shape that cannot be placed, and
// the end check ends the game. Every slot is dealt at once, and the next deal comes the moment the
// last waiting shape of the current one is placed.
#include <random>
#include <vector>

#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/ShapeData.hpp"

namespace Quorvale::BlockFit {

struct DealPick {
  int index = -1;
  bool fits = false;
};

DealPick DrawShape(const StoredShape& stored, const BlockBoard& board, std::mt19937& rng);

// What one slot holds: its shape, the catalogue entry it was drawn from (-1 for a given one), which of
// the tile looks it wears, and whether it still waits to be placed.
struct DealtShape {
  ShapeData shape;
  int entry = -1;
  int look = 0;
  bool waiting = false;
};

class ShapeDeal {
 public:
  // A new deal: for each of `slots` slots in order, a shape drawn as DrawShape does and then its look
  // among `looks` (none drawn when there are no looks).
  void Deal(int slots, int looks, const StoredShape& stored, const BlockBoard& board, std::mt19937& rng);
  // `slots` empty slots: nothing waits (the first run's deal starts so, then gets its one shape).
  void Empty(int slots);
  // The slot holds `shape` and it waits; its look is drawn as a dealt shape's is.
  void Give(int slot, const ShapeData& shape, int looks, std::mt19937& rng);
  // The shape waiting in `slot` was placed. When it was the last one waiting, every slot is dealt
  // anew at once, against the board as it is now; true then.
  bool Place(int slot, int looks, const StoredShape& stored, const BlockBoard& board, std::mt19937& rng);

  int Slots() const { return static_cast<int>(slots_.size()); }
  // The shapes still waiting in the slots.
  int Waiting() const;
  // The slot's content; null outside the slots.
  const DealtShape* At(int slot) const;

 private:
  static int DrawLook(int looks, std::mt19937& rng);
  std::vector<DealtShape> slots_;
};

}  // namespace Quorvale::BlockFit
