#pragma once
// A set of fixed-width byte keys numbered in insertion order: the solver's visited positions.
// Keys live in one arena and the hash table holds only their numbers, so millions of positions
// cost a few tens of bytes each.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvale::SortBall {

class SortBallStateTable {
 public:
  explicit SortBallStateTable(std::size_t keyBytes);

  // The key's number and whether it was new. Numbers count up from 0 in insertion order.
  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key);
  const std::uint8_t* Key(std::uint32_t index) const { return arena_.data() + index * keyBytes_; }
  std::size_t Size() const { return count_; }
  std::size_t KeyBytes() const { return keyBytes_; }

 private:
  static constexpr std::uint32_t kFree = 0xffffffffu;
  std::uint64_t Hash(const std::uint8_t* key) const;
  void Grow();

  std::size_t keyBytes_;
  std::size_t count_ = 0;
  std::vector<std::uint8_t> arena_;
  std::vector<std::uint32_t> slots_;
};

}  // namespace Quorvale::SortBall
