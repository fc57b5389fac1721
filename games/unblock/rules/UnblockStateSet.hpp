#pragma once
// An open-addressing set of packed states, reused between searches: the solver's record of
// what it has seen. Eight bytes a slot keep a search's working set small.
#include <cstdint>

#include "games/unblock/rules/UnblockSlotTable.hpp"

namespace Quorvale::Unblock {

// Packed states use at most 63 bits, so all ones is never a state.
class UnblockStateSet : public UnblockSlotTable<~uint64_t{0}> {
 public:
  bool Contains(uint64_t s) const {
    const uint64_t* slot = Slot(s);
    return slot && *slot != kEmpty;
  }

  // True when s was not in the set before.
  bool Insert(uint64_t s) {
    uint64_t& slot = SlotToInsert(s);
    if (slot != kEmpty) return false;
    Fill(slot, s);
    return true;
  }
};

}  // namespace Quorvale::Unblock
