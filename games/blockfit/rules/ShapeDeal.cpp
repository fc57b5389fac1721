/*
 * Fills the slots with shapes drawn from the catalogue and tracks which still wait. Deal and Give
 * mark a slot as waiting, Place clears the mark, and clearing the last one deals again against the
 * board passed in, so that board must already hold the placed shape. The draws share the caller's
 * generator, so their order decides what a seed gives.
 */
#include "games/blockfit/rules/ShapeDeal.hpp"

#include <algorithm>
#include <cstddef>

namespace Quorvale::BlockFit {

DealPick DrawShape(const StoredShape& stored, const BlockBoard& board, std::mt19937& rng) {
  if (stored.datas.empty()) return {};
  std::vector<int> fitting;
  for (int i = 0; i < static_cast<int>(stored.datas.size()); ++i)
    if (board.CanPlace(stored.datas[static_cast<std::size_t>(i)])) fitting.push_back(i);
  if (fitting.empty()) {
    std::uniform_int_distribution<int> any(0, static_cast<int>(stored.datas.size()) - 1);
    return {any(rng), false};
  }
  std::uniform_int_distribution<int> pick(0, static_cast<int>(fitting.size()) - 1);
  // The draw picks a position in `fitting`, not a catalogue index: with {2, 5}, drawing 1 gives
  // entry 5.
  return {fitting[static_cast<std::size_t>(pick(rng))], true};
}

int ShapeDeal::DrawLook(int looks, std::mt19937& rng) {
  if (looks <= 0) return 0;
  // Drawn as a size, as the looks were always drawn: a seed gives the same looks it gave before.
  std::uniform_int_distribution<std::size_t> pick(0, static_cast<std::size_t>(looks) - 1);
  return static_cast<int>(pick(rng));
}

void ShapeDeal::Deal(int slots, int looks, const StoredShape& stored, const BlockBoard& board, std::mt19937& rng) {
  // Emptying first means that an empty catalogue leaves the slots present but with nothing
  // waiting.
  Empty(slots);
  if (stored.datas.empty()) return;
  // Each slot is drawn against the same board, so shapes that fit one by one may not fit together.
  for (DealtShape& d : slots_) {
    const DealPick pick = DrawShape(stored, board, rng);
    d.entry = pick.index;
    d.shape = stored.datas[static_cast<std::size_t>(pick.index)];
    d.look = DrawLook(looks, rng);
    d.waiting = true;
  }
}

void ShapeDeal::Empty(int slots) { slots_.assign(static_cast<std::size_t>(std::max(slots, 0)), DealtShape{}); }

void ShapeDeal::Give(int slot, const ShapeData& shape, int looks, std::mt19937& rng) {
  if (slot < 0 || slot >= Slots()) return;
  DealtShape& d = slots_[static_cast<std::size_t>(slot)];
  d.shape = shape;
  d.entry = -1;
  d.look = DrawLook(looks, rng);
  d.waiting = true;
}

bool ShapeDeal::Place(int slot, int looks, const StoredShape& stored, const BlockBoard& board, std::mt19937& rng) {
  if (slot < 0 || slot >= Slots() || !slots_[static_cast<std::size_t>(slot)].waiting) return false;
  // The mark is cleared before counting, or the last shape would count itself and no new deal
  // would come.
  slots_[static_cast<std::size_t>(slot)].waiting = false;
  if (Waiting() > 0) return false;
  Deal(Slots(), looks, stored, board, rng);
  return true;
}

int ShapeDeal::Waiting() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const DealtShape& d) { return d.waiting; }));
}

const DealtShape* ShapeDeal::At(int slot) const {
  return slot >= 0 && slot < Slots() ? &slots_[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace Quorvale::BlockFit
