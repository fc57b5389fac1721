#include "tools/rollball_gen/RB_Solver.hpp"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Quorvale::RollBall {

namespace {

// Tiles that differ only in where they stand and how they are turned are interchangeable: a state is,
// per cell, the tile's class and its openings, two bytes a cell. Moves and the walk work on that text
// directly, so the search copies no boards.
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
// A clockwise quarter turn: the new left is the old down, up the old left, and so on.
uint16_t TurnMask(uint16_t m) { return static_cast<uint16_t>(((m << 1) | (m >> 3)) & 15); }

class State {
 public:
  State(int32_t w, int32_t h, const ClassTable& classes) : w_(w), h_(h), classes_(classes) {}

  static uint16_t Code(const std::string& key, int cell) {
    return static_cast<uint16_t>(static_cast<unsigned char>(key[static_cast<size_t>(cell) * 2]) |
                                 static_cast<unsigned char>(key[static_cast<size_t>(cell) * 2 + 1]) << 8);
  }
  static void SetCode(std::string& key, int cell, uint16_t code) {
    key[static_cast<size_t>(cell) * 2] = static_cast<char>(code & 0xff);
    key[static_cast<size_t>(cell) * 2 + 1] = static_cast<char>(code >> 8);
  }
  const RB_TileState& Proto(uint16_t code) const { return classes_.prototypes[static_cast<size_t>((code >> 4) - 1)]; }
  int Neighbour(int cell, int side) const {
    const int x = cell % w_ + deltaX[static_cast<size_t>(side)], y = cell / w_ + deltaY[static_cast<size_t>(side)];
    return x < 0 || y < 0 || x >= w_ || y >= h_ ? -1 : y * w_ + x;
  }

  // The game's greedy walk (RB_Board::CHECKNEXT), cell by cell.
  bool Solved(const std::string& key, int startCell, std::vector<char>& seen) const {
    std::fill(seen.begin(), seen.end(), 0);
    int current = startCell;
    seen[static_cast<size_t>(current)] = 1;
    for (;;) {
      const uint16_t code = Code(key, current);
      if (Proto(code).finishTile) return true;
      int next = -1;
      for (int k = 0; k < 4 && next < 0; ++k) {
        if (!(code >> k & 1)) continue;
        const int n = Neighbour(current, k);
        if (n < 0 || seen[static_cast<size_t>(n)]) continue;
        const uint16_t nc = Code(key, n);
        if (!nc) continue;
        const int back = (k + 2) % 4;
        if (!(nc >> back & 1) || Proto(nc).forceDirect == back) continue;
        next = n;
      }
      if (next < 0) return false;
      seen[static_cast<size_t>(next)] = 1;
      current = next;
    }
  }

 private:
  int32_t w_, h_;
  const ClassTable& classes_;
};

struct Node {
  uint32_t parent;
  int16_t cell;  // board cell of the moved tile before the move
  int8_t move;   // 0..3 a slide by side, 4 a turn
};

const char* MoveName(int move) {
  static const char* kNames[5] = {"left", "up", "right", "down", "turn"};
  return kNames[move];
}

// The board `key` after tile `code` at `cell` makes `move` (0-3 a slide to a free neighbour, 4 a
// turn) into `next`; false when the tile cannot make it.
bool Moved(const State& state, const std::string& key, int cell, uint16_t code, int move, std::string& next) {
  const RB_TileState& p = state.Proto(code);
  if (move == 4) {
    if (!p.canRotate) return false;
    next = key;
    State::SetCode(next, cell, static_cast<uint16_t>((code & ~15) | TurnMask(code & 15)));
    return true;
  }
  if (p.locked) return false;
  const int to = state.Neighbour(cell, move);
  if (to < 0 || State::Code(key, to)) return false;
  next = key;
  State::SetCode(next, to, code);
  State::SetCode(next, cell, 0);
  return true;
}

}  // namespace

RB_Solver::Result RB_Solver::Solve(const RB_Board& board, size_t maxStates) {
  Result result;
  if (board.Solved()) {
    result.solved = true;
    return result;
  }
  if (board.startTile() < 0) return result;
  const int32_t w = board.WIDTH, h = board.HEIGHT;
  ClassTable classes;
  std::string root(static_cast<size_t>(w * h) * 2, '\0');
  for (const RB_TileState& t : board.tiles)
    State::SetCode(root, t.Y * w + t.X, static_cast<uint16_t>((classes.ClassOf(t) + 1) << 4 | Mask(t.direction)));
  const RB_TileState& s = board.tiles[static_cast<size_t>(board.startTile())];
  // The start is locked in every shipped level; one that can move is followed by its class.
  const State state(w, h, classes);
  std::vector<char> seen(static_cast<size_t>(w * h));

  std::vector<std::string> keys{root};
  std::vector<Node> nodes{{0, -1, -1}};
  std::unordered_map<std::string, uint32_t> visited{{root, 0}};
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
  auto startCell = [&](const std::string& key) {
    if (s.locked) return s.Y * w + s.X;
    for (int c = 0; c < w * h; ++c)
      if (State::Code(key, c) && state.Proto(State::Code(key, c)).start) return c;
    return -1;
  };

  while (!frontier.empty()) {
    const uint32_t index = frontier.front();
    frontier.pop_front();
    for (int cell = 0; cell < w * h; ++cell) {
      const uint16_t code = State::Code(keys[index], cell);
      if (!code) continue;
      for (int move = 0; move < 5; ++move) {
        std::string next;
        if (!Moved(state, keys[index], cell, code, move, next) || visited.count(next)) continue;
        const uint32_t id = static_cast<uint32_t>(nodes.size());
        nodes.push_back({index, static_cast<int16_t>(cell), static_cast<int8_t>(move)});
        const int start = startCell(next);
        if (start >= 0 && state.Solved(next, start, seen)) {
          result.states = nodes.size();
          finish(id);
          return result;
        }
        visited.emplace(next, id);
        keys.push_back(std::move(next));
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
