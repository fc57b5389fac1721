#pragma once
// What the slots need of the board they deal for: the rules' deal and what it draws against, the
// board's round and the way a game is lost. The board makes it; it is good while the board lives.
#include <functional>
#include <memory>
#include <random>

#include "engine/core/Ref.hpp"
#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/ShapeData.hpp"
#include "games/blockfit/rules/ShapeDeal.hpp"

namespace Quorvale::BlockFit {

struct DealTable {
  ShapeDeal* deal = nullptr;
  const StoredShape* shapes = nullptr;
  const BlockBoard* board = nullptr;
  std::mt19937* rng = nullptr;
  std::function<int()> round;             // raised by every replay
  std::function<void()> grayOut;          // the board turns to gray stone
  std::function<void()> showEnd;          // the end panel opens (the template wires it)
  std::weak_ptr<engine::LifeToken> life;  // the board's

  bool ready() const { return deal && shapes && board && rng && round && !life.expired(); }
};

}  // namespace Quorvale::BlockFit
