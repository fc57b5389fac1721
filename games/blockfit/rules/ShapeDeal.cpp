#include "games/blockfit/rules/ShapeDeal.hpp"

#include <vector>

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
  return {fitting[static_cast<std::size_t>(pick(rng))], true};
}

}  // namespace Quorvale::BlockFit
