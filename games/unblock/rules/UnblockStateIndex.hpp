#pragma once
// An open-addressing map from packed states of up to 15 cars (45 bits) to an index below 2^19,
// both in one 64-bit slot so that a probe costs a single memory access. Reused between
// searches; Prefetch lets a caller overlap the probes of a batch of states.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvale::Unblock {

class UnblockStateIndex {
 public:
  static constexpr int kKeyBits = 45;
  static constexpr uint64_t kMaxKey = (uint64_t{1} << kKeyBits) - 1;
  static constexpr uint32_t kMaxValue = (1u << (64 - kKeyBits)) - 2;
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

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

  // The index stored for s, or kNone.
  uint32_t Find(uint64_t s) const {
    if (slots_.empty()) return kNone;
    for (size_t i = Home(s);; i = (i + 1) & mask_) {
      if (slots_[i] == kEmpty) return kNone;
      if ((slots_[i] & kMaxKey) == s) return static_cast<uint32_t>(slots_[i] >> kKeyBits);
    }
  }

  // Stores s (at most kMaxKey) with value (at most kMaxValue) when absent. Returns the stored
  // value and whether s was new.
  std::pair<uint32_t, bool> Insert(uint64_t s, uint32_t value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    uint64_t* slots = slots_.data();
    for (size_t i = Home(s);; i = (i + 1) & mask_) {
      const uint64_t slot = slots[i];
      if (slot == kEmpty) {
        slots[i] = (static_cast<uint64_t>(value) << kKeyBits) | s;
        ++size_;
        return {value, true};
      }
      if ((slot & kMaxKey) == s) return {static_cast<uint32_t>(slot >> kKeyBits), false};
    }
  }

  void Prefetch(uint64_t s) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(s)]);
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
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
    size_ = 0;
    for (uint64_t slot : old) {
      if (slot != kEmpty) Insert(slot & kMaxKey, static_cast<uint32_t>(slot >> kKeyBits));
    }
  }

  std::vector<uint64_t> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
};

}  // namespace Quorvale::Unblock
