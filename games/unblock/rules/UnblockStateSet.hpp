#pragma once
// An open-addressing set of packed states, reused between searches: the solver's record of
// what it has seen. Eight bytes a slot keep a search's working set small.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Quorvale::Unblock {

class UnblockStateSet {
 public:
  void Clear() {
    // A table much larger than the last search needed would spread the next one over too much
    // memory; shrink it to about twice that size.
    const size_t wanted = Capacity(size_);
    if (keys_.size() > 4 * wanted) {
      Allocate(wanted);
    } else if (size_ != 0) {
      std::fill(keys_.begin(), keys_.end(), kEmpty);
    }
    size_ = 0;
  }
  size_t size() const { return size_; }

  bool Contains(uint64_t s) const {
    if (keys_.empty()) return false;
    for (size_t i = Home(s);; i = (i + 1) & mask_) {
      if (keys_[i] == s) return true;
      if (keys_[i] == kEmpty) return false;
    }
  }

  // True when s was not in the set before.
  bool Insert(uint64_t s) {
    if ((size_ + 1) * 2 > keys_.size()) Grow();
    uint64_t* keys = keys_.data();
    for (size_t i = Home(s);; i = (i + 1) & mask_) {
      if (keys[i] == s) return false;
      if (keys[i] == kEmpty) {
        keys[i] = s;
        ++size_;
        return true;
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

  size_t Home(uint64_t s) const { return static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> shift_) & mask_; }

  void Allocate(size_t capacity) {
    keys_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
  }

  void Grow() {
    std::vector<uint64_t> old = std::move(keys_);
    Allocate(old.empty() ? kMinCapacity : old.size() * 2);
    size_ = 0;
    for (uint64_t key : old) {
      if (key != kEmpty) Insert(key);
    }
  }

  std::vector<uint64_t> keys_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
};

}  // namespace Quorvale::Unblock
