#pragma once
// Open addressing over 64-bit slots, reused between searches: the part the solver's set of seen
// states and the component's state index share. A slot's low bits (`KeyMask`) hold the key; the
// bits above are the owner's. All ones is the empty slot, never a key.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvale::Unblock {

template <uint64_t KeyMask>
class UnblockSlotTable {
 public:
  void Clear() {
    // A table much larger than the last search needed would spread the next one over too much
    // memory; shrink it to about twice that size.
    const size_t wanted = Capacity(size_);
    if (slots_.size() > 4 * wanted) {
      Allocate(wanted);
    } else if (size_ != 0) {
      std::fill(slots_.begin(), slots_.end(), kEmpty);
    }
    size_ = 0;
  }
  size_t size() const { return size_; }

 protected:
  static constexpr uint64_t kEmpty = ~uint64_t{0};

  // The slot holding key s, or the empty slot where it would go; the table must not be empty.
  size_t Probe(uint64_t s) const {
    const uint64_t* slots = slots_.data();
    for (size_t i = Home(s);; i = (i + 1) & mask_) {
      if (slots[i] == kEmpty || (slots[i] & KeyMask) == s) return i;
    }
  }
  // The slot for key s, room made for one more first.
  uint64_t& SlotToInsert(uint64_t s) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    return slots_[Probe(s)];
  }
  void Fill(uint64_t& slot, uint64_t value) {
    slot = value;
    ++size_;
  }
  const uint64_t* Slot(uint64_t s) const { return slots_.empty() ? nullptr : &slots_[Probe(s)]; }
  void Prefetch(uint64_t s) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(s)]);
  }

 private:
  static constexpr size_t kMinCapacity = 1024;

  static size_t Capacity(size_t entries) {
    size_t capacity = kMinCapacity;
    while (capacity < 2 * entries) capacity *= 2;
    return capacity;
  }

  size_t Home(uint64_t s) const { return static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> shift_) & mask_; }

  void Allocate(size_t capacity) {
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
  }

  void Grow() {
    std::vector<uint64_t> old = std::move(slots_);
    Allocate(old.empty() ? kMinCapacity : old.size() * 2);
    for (uint64_t slot : old) {
      if (slot != kEmpty) slots_[Probe(slot & KeyMask)] = slot;
    }
  }

  std::vector<uint64_t> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
};

}  // namespace Quorvale::Unblock
