#pragma once
// An open-addressing map from packed states to their index in a search, reused between
// searches. Keys and values live apart so that a probe touches only the dense key array.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvale::Unblock {

class Unblock_StateIndex {
public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  void Clear() {
    // A table much larger than the last search needed would spread the next search over too
    // much memory; shrink it to about twice that size.
    const size_t wanted = Capacity(size_);
    if (keys_.size() > 4 * wanted) {
      Allocate(wanted);
    } else if (size_ != 0) {
      std::fill(keys_.begin(), keys_.end(), kEmpty);
    }
    size_ = 0;
  }
  size_t size() const { return size_; }

  // The index stored for s, or kNone.
  uint32_t Find(uint64_t s) const {
    if (keys_.empty()) return kNone;
    for (size_t i = Home(s);; i = (i + 1) & mask_) {
      if (keys_[i] == s) return values_[i];
      if (keys_[i] == kEmpty) return kNone;
    }
  }

  // Stores s with value when absent. Returns the stored value and whether s was new.
  std::pair<uint32_t, bool> Insert(uint64_t s, uint32_t value) {
    if ((size_ + 1) * 2 > keys_.size()) Grow();
    for (size_t i = Home(s);; i = (i + 1) & mask_) {
      if (keys_[i] == s) return {values_[i], false};
      if (keys_[i] == kEmpty) {
        keys_[i] = s;
        values_[i] = value;
        ++size_;
        return {value, true};
      }
    }
  }

private:
  // Packed states use at most 63 bits, so all ones is never a state.
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  static constexpr size_t kMinCapacity = 1024;

  static size_t Capacity(size_t entries) {
    size_t capacity = kMinCapacity;
    while (capacity < 2 * entries) capacity *= 2;
    return capacity;
  }

  size_t Home(uint64_t s) const {
    return static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
  }

  void Allocate(size_t capacity) {
    keys_.assign(capacity, kEmpty);
    values_.assign(capacity, 0);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
  }

  void Grow() {
    std::vector<uint64_t> oldKeys = std::move(keys_);
    std::vector<uint32_t> oldValues = std::move(values_);
    Allocate(oldKeys.empty() ? kMinCapacity : oldKeys.size() * 2);
    size_ = 0;
    for (size_t i = 0; i < oldKeys.size(); ++i) {
      if (oldKeys[i] != kEmpty) Insert(oldKeys[i], oldValues[i]);
    }
  }

  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
};

}  // namespace Quorvale::Unblock
