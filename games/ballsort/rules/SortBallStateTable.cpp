/*
 * Numbers byte keys through an open-addressing hash table. Insert probes from the hash slot to a
 * match or a free slot; a new key's bytes go to the arena and its number to the slot. Grow
 * rebuilds only the slots, so numbers already handed out stay valid.
 */
#include "games/ballsort/rules/SortBallStateTable.hpp"

#include <cstring>

namespace Quorvale::SortBall {

SortBallStateTable::SortBallStateTable(std::size_t keyBytes) : keyBytes_(keyBytes), slots_(1024, kFree) {}

std::uint64_t SortBallStateTable::Hash(const std::uint8_t* key) const {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a, then a final mix for the low bits
  for (std::size_t i = 0; i < keyBytes_; ++i) h = (h ^ key[i]) * 0x100000001b3ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

std::pair<std::uint32_t, bool> SortBallStateTable::Insert(const std::uint8_t* key) {
  // Keeps at least half the slots free, so probing ends. With 1024 slots, the 513th key gives 1026
  // and doubles them first.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
    std::uint32_t index = slots_[slot];
    if (index == kFree) {
      index = static_cast<std::uint32_t>(count_++);
      slots_[slot] = index;
      arena_.insert(arena_.end(), key, key + keyBytes_);
      return {index, true};
    }
    if (std::memcmp(Key(index), key, keyBytes_) == 0) return {index, false};
  }
}

void SortBallStateTable::Grow() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, kFree);
  std::size_t mask = slots.size() - 1;
  for (std::uint32_t index = 0; index < count_; ++index) {
    std::size_t slot = Hash(Key(index)) & mask;
    while (slots[slot] != kFree) slot = (slot + 1) & mask;
    slots[slot] = index;
  }
  slots_ = std::move(slots);
}

}  // namespace Quorvale::SortBall
