#include "tools/rollball_gen/RB_Solver.hpp"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Quorvale::RollBall {

namespace {

// Tiles that differ only in where they stand are interchangeable: a state is, per cell, the tile's
// class (everything but its place and openings) and its openings.
struct ClassTable {
  std::vector<RB_TileState> prototypes;

  uint16_t ClassOf(const RB_TileState& t) {
    for (size_t i = 0; i < prototypes.size(); ++i) {
      const RB_TileState& p = prototypes[i];
      if (p.type == t.type && p.locked == t.locked && p.canRotate == t.canRotate && p.start == t.start &&
          p.finishTile == t.finishTile && p.forceDirect == t.forceDirect && (p.canRotate || p.direction == t.direction))
        return static_cast<uint16_t>(i);
    }
    prototypes.push_back(t);
    return static_cast<uint16_t>(prototypes.size() - 1);
  }
};

uint16_t Mask(const Openings& o) { return static_cast<uint16_t>(o[0] | o[1] << 1 | o[2] << 2 | o[3] << 3); }
Openings FromMask(uint16_t m) { return {m & 1, (m >> 1) & 1, (m >> 2) & 1, (m >> 3) & 1}; }

std::string Key(const RB_Board& b, ClassTable& classes) {
  std::string key(static_cast<size_t>(b.WIDTH * b.HEIGHT) * 2, '\0');
  for (const RB_TileState& t : b.tiles) {
    const uint16_t code = static_cast<uint16_t>((classes.ClassOf(t) + 1) << 4 | Mask(t.direction));
    const size_t cell = static_cast<size_t>(t.Y * b.WIDTH + t.X) * 2;
    key[cell] = static_cast<char>(code & 0xff);
    key[cell + 1] = static_cast<char>(code >> 8);
  }
  return key;
}

RB_Board Decode(const std::string& key, int32_t w, int32_t h, const ClassTable& classes) {
  std::vector<RB_TileState> tiles;
  for (int32_t cell = 0; cell < w * h; ++cell) {
    const uint16_t code =
        static_cast<uint16_t>(static_cast<unsigned char>(key[static_cast<size_t>(cell) * 2]) |
                              static_cast<unsigned char>(key[static_cast<size_t>(cell) * 2 + 1]) << 8);
    if (!code) continue;
    RB_TileState t = classes.prototypes[static_cast<size_t>((code >> 4) - 1)];
    t.direction = FromMask(code & 15);
    t.X = cell % w;
    t.Y = cell / w;
    tiles.push_back(t);
  }
  return RB_Board::FromTiles(w, h, std::move(tiles));
}

struct Node {
  uint32_t parent;
  int16_t cell;  // board cell of the moved tile before the move
  int8_t move;   // 0..3 a slide by side, 4 a turn
};

const char* MoveName(int move) {
  static const char* kNames[5] = {"left", "up", "right", "down", "turn"};
  return kNames[move];
}

}  // namespace

RB_Solver::Result RB_Solver::Solve(const RB_Board& board, size_t maxStates) {
  Result result;
  if (board.Solved()) {
    result.solved = true;
    return result;
  }
  const int32_t w = board.WIDTH, h = board.HEIGHT;
  ClassTable classes;
  std::vector<std::string> keys;
  std::vector<Node> nodes;
  std::unordered_map<std::string, uint32_t> seen;
  keys.push_back(Key(board, classes));
  nodes.push_back({0, -1, -1});
  seen.emplace(keys.back(), 0);
  std::deque<uint32_t> frontier{0};

  auto finish = [&](uint32_t last) {
    std::vector<SolutionStep> steps;
    for (uint32_t n = last; n != 0; n = nodes[n].parent) {
      const Node& node = nodes[n];
      steps.push_back({node.cell % w, h - 1 - node.cell / w, MoveName(node.move)});
    }
    std::reverse(steps.begin(), steps.end());
    result.solved = true;
    result.steps = std::move(steps);
  };

  while (!frontier.empty()) {
    const uint32_t index = frontier.front();
    frontier.pop_front();
    const RB_Board current = Decode(keys[index], w, h, classes);
    for (size_t tile = 0; tile < current.tiles.size(); ++tile) {
      const RB_TileState& t = current.tiles[tile];
      for (int move = 0; move < 5; ++move) {
        // Only moves that can happen are tried on a copy.
        if (move == 4 ? !t.canRotate
                      : t.locked || !current.IsEmptyTile(t.X + deltaX[static_cast<size_t>(move)],
                                                         t.Y + deltaY[static_cast<size_t>(move)]))
          continue;
        RB_Board next = current;
        const bool moved = move == 4 ? next.Turn(static_cast<int>(tile), false)
                                     : next.Slide(static_cast<int>(tile), RB_Board::DirectionOfSide(move), false);
        if (!moved) continue;
        std::string key = Key(next, classes);
        if (seen.count(key)) continue;
        const uint32_t id = static_cast<uint32_t>(nodes.size());
        nodes.push_back({index, static_cast<int16_t>(t.Y * w + t.X), static_cast<int8_t>(move)});
        if (next.Solved()) {
          result.states = nodes.size();
          finish(id);
          return result;
        }
        seen.emplace(key, id);
        keys.push_back(std::move(key));
        frontier.push_back(id);
        if (nodes.size() >= maxStates) {
          result.exhausted = true;
          result.states = nodes.size();
          return result;
        }
      }
    }
  }
  result.states = nodes.size();
  return result;
}

}  // namespace Quorvale::RollBall
