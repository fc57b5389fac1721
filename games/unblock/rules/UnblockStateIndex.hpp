#pragma once
// An open-addressing map from packed states of up to 15 cars (45 bits) to an index below 2^19,
// both in one 64-bit slot so that a probe costs a single memory access. Reused between
// searches; Prefetch lets a caller overlap the probes of a batch of states.
#include <cstdint>
#include <utility>

#include "games/unblock/rules/UnblockSlotTable.hpp"

namespace Quorvale::Unblock {

inline constexpr int kUnblockIndexKeyBits = 45;

class UnblockStateIndex : public UnblockSlotTable<(uint64_t{1} << kUnblockIndexKeyBits) - 1> {
 public:
  static constexpr int kKeyBits = kUnblockIndexKeyBits;
  static constexpr uint64_t kMaxKey = (uint64_t{1} << kKeyBits) - 1;
  static constexpr uint32_t kMaxValue = (1u << (64 - kKeyBits)) - 2;
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // The index stored for s, or kNone.
  uint32_t Find(uint64_t s) const {
    const uint64_t* slot = Slot(s);
    return !slot || *slot == kEmpty ? kNone : static_cast<uint32_t>(*slot >> kKeyBits);
  }

  // Stores s (at most kMaxKey) with value (at most kMaxValue) when absent. Returns the stored
  // value and whether s was new.
  std::pair<uint32_t, bool> Insert(uint64_t s, uint32_t value) {
    uint64_t& slot = SlotToInsert(s);
    if (slot != kEmpty) return {static_cast<uint32_t>(slot >> kKeyBits), false};
    Fill(slot, (static_cast<uint64_t>(value) << kKeyBits) | s);
    return {value, true};
  }

  using UnblockSlotTable::Prefetch;
};

}  // namespace Quorvale::Unblock
