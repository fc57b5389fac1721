#pragma once
// Chooses the table's levels from the components the walks found: every array gets its levels
// of each car count, spread over the distances of its band, no layout twice, and each
// component used as little as the pool allows.
#include <array>
#include <cstdint>
#include <vector>

#include "games/unblock/rules/Unblock_CarMap.hpp"
#include "tools/unblock_gen/UnblockGenerator.hpp"
#include "tools/unblock_gen/UnblockTablePlan.hpp"

namespace Quorvale::Unblock::Gen {

using UnblockCarCounts = std::array<int32_t, kCarCounts>;

struct UnblockSelection {
  std::array<std::vector<Unblock_CarMap>, kBands.size()> levels;  // generated levels per array
  Unblock_CarMap spare;
  bool hasSpare = false;
  std::array<UnblockCarCounts, kBands.size()> missing{};  // levels still wanted

  int32_t TotalMissing() const;
};

class UnblockSelector {
 public:
  // Components already in the pool (by key) are ignored.
  void Add(UnblockComponentFind&& find);
  size_t size() const { return pool_.size(); }

  UnblockSelection Select() const;

 private:
  std::vector<UnblockComponentFind> pool_;
  std::array<std::vector<uint32_t>, kCarCounts> byCars_;
  std::vector<UnblockLayoutKey> keys_;  // sorted, for the duplicate test
};

}  // namespace Quorvale::Unblock::Gen
