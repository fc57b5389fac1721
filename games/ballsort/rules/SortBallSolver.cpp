#include "games/ballsort/rules/SortBallSolver.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <queue>
#include <tuple>

#include "games/ballsort/rules/SortBallStateTable.hpp"

namespace Quorvale::SortBall {
namespace {

constexpr std::uint32_t kNone = 0xffffffffu;

// A position as bytes: each tube a code of one nibble per slot (colour + 1, 0 for a free slot,
// bottom slot most significant), the tubes sorted by code so that reordered tubes give one key.
class PositionCodec {
 public:
  static constexpr int kMaxSlots = 16;    // slots of a tube that fit one 64-bit code
  static constexpr int kMaxColours = 15;  // colour values that fit a nibble beside the free slot

  PositionCodec(int tubes, int capacity)
      : tubes_(tubes), capacity_(capacity), bytesPerTube_((capacity + 1) / 2), codes_(tubes), order_(tubes) {}

  std::size_t KeyBytes() const { return static_cast<std::size_t>(tubes_ * bytesPerTube_); }

  // The tube indices of board in key order; tubes of equal content keep their index order.
  const std::vector<int>& Order(const SortBallBoard& board) {
    for (int t = 0; t < tubes_; ++t) {
      const std::vector<int>& balls = board.Tube(t);
      std::uint64_t code = 0;
      for (int i = 0; i < capacity_; ++i)
        code = (code << 4) | (i < static_cast<int>(balls.size()) ? static_cast<std::uint64_t>(balls[i] + 1) : 0);
      codes_[t] = code;
    }
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(),
              [&](int a, int b) { return codes_[a] != codes_[b] ? codes_[a] < codes_[b] : a < b; });
    return order_;
  }

  void Encode(const SortBallBoard& board, std::vector<std::uint8_t>& key) {
    Order(board);
    key.resize(KeyBytes());
    const int pad = 8 * bytesPerTube_ - 4 * capacity_;
    std::uint8_t* out = key.data();
    for (int t : order_) {
      std::uint64_t code = codes_[t] << pad;
      for (int byte = bytesPerTube_ - 1; byte >= 0; --byte) *out++ = static_cast<std::uint8_t>(code >> (8 * byte));
    }
  }

  void Decode(const std::uint8_t* key, std::vector<std::vector<int>>& tubes) const {
    tubes.resize(tubes_);
    const int pad = 8 * bytesPerTube_ - 4 * capacity_;
    for (int t = 0; t < tubes_; ++t) {
      std::uint64_t code = 0;
      for (int byte = 0; byte < bytesPerTube_; ++byte) code = (code << 8) | *key++;
      code >>= pad;
      tubes[t].clear();
      for (int i = capacity_ - 1; i >= 0; --i) {
        int v = static_cast<int>((code >> (4 * i)) & 0x0f);
        if (v == 0) break;
        tubes[t].push_back(v - 1);
      }
    }
  }

 private:
  int tubes_;
  int capacity_;
  int bytesPerTube_;
  std::vector<std::uint64_t> codes_;
  std::vector<int> order_;
};

struct Node {
  std::uint32_t parent = kNone;
  std::uint8_t from = 0;  // the move from the parent, in the parent's key order
  std::uint8_t to = 0;
  bool expanded = false;
  bool won = false;
  std::uint32_t depth = 0;
  std::uint32_t edgeBegin = 0;  // children in `edges`, recorded when expanded
  std::uint32_t edgeCount = 0;
};

class Explorer {
 public:
  Explorer(const SortBallBoard& start, const SortBallSolver::Options& options)
      : start_(start),
        options_(options),
        codec_(start.TubeCount(), start.Capacity()),
        table_(codec_.KeyBytes()),
        board_(start) {}

  SortBallSolution Run() {
    SortBallSolution result;
    std::uint32_t goal = kNone;
    Add(start_, kNone, {}, 0, goal);
    bool complete = options_.search == SortBallSolver::Search::Exhaustive ? Breadth(goal) : BestFirst(goal);

    result.stats.exploredStates = table_.Size();
    result.stats.exhaustive = complete;
    result.stats.hitStateLimit = hitLimit_;
    result.stats.deadEndStates = CountDeadEnds();
    result.stats.deadEndShare =
        static_cast<double>(result.stats.deadEndStates) / static_cast<double>(result.stats.exploredStates);
    if (goal != kNone) {
      result.moves = Path(goal);
      result.solved = true;
      result.stats.solutionLength = static_cast<int>(result.moves.size());
    }
    return result;
  }

 private:
  // Records a reached position; answers its number and whether it is new.
  std::pair<std::uint32_t, bool> Add(const SortBallBoard& board, std::uint32_t parent, SortBallMove move,
                                     std::uint32_t depth, std::uint32_t& goal) {
    codec_.Encode(board, key_);
    auto [index, inserted] = table_.Insert(key_.data());
    if (inserted) {
      Node node;
      node.parent = parent;
      node.from = static_cast<std::uint8_t>(move.from);
      node.to = static_cast<std::uint8_t>(move.to);
      node.depth = depth;
      node.won = board.IsWon();
      nodes_.push_back(node);
      if (node.won && goal == kNone) goal = index;
    }
    return {index, inserted};
  }

  // Expands one position; calls onNew for each child reached for the first time.
  template <class OnNew>
  void Expand(std::uint32_t index, std::uint32_t& goal, OnNew onNew) {
    codec_.Decode(table_.Key(index), tubes_);
    SortBallBoard& board = board_;
    board.SetPosition(tubes_);
    board.LegalMoves(moves_);
    nodes_[index].expanded = true;
    nodes_[index].edgeBegin = static_cast<std::uint32_t>(edges_.size());
    std::uint32_t depth = nodes_[index].depth + 1;
    for (SortBallMove move : moves_) {
      board.Apply(move);
      auto [child, inserted] = Add(board, index, move, depth, goal);
      edges_.push_back(child);
      if (inserted) onNew(child, board);
      board.Undo();
    }
    nodes_[index].edgeCount = static_cast<std::uint32_t>(edges_.size()) - nodes_[index].edgeBegin;
  }

  bool Full() {
    if (table_.Size() < options_.maxStates) return false;
    hitLimit_ = true;
    return true;
  }

  // Positions are numbered in the order they are reached, so expanding them by number is breadth-first.
  bool Breadth(std::uint32_t& goal) {
    for (std::uint32_t next = 0; next < table_.Size(); ++next) {
      if (Full()) return false;
      Expand(next, goal, [](std::uint32_t, const SortBallBoard&) {});
    }
    return true;
  }

  bool BestFirst(std::uint32_t& goal) {
    using Entry = std::tuple<int, int, std::uint32_t>;  // priority, lower bound, number (ties: oldest)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    int h0 = SortBallSolver::MovesLowerBound(start_);
    open.emplace(2 * h0, h0, 0);
    while (!open.empty() && goal == kNone) {
      if (Full()) return false;
      std::uint32_t index = std::get<2>(open.top());
      open.pop();
      Expand(index, goal, [&](std::uint32_t child, const SortBallBoard& board) {
        int h = SortBallSolver::MovesLowerBound(board);
        open.emplace(static_cast<int>(nodes_[child].depth) + 2 * h, h, child);
      });
    }
    return open.empty();
  }

  // A position is alive when a win is reachable from it, or when it was never expanded and so
  // might be; the rest are proven dead ends.
  std::size_t CountDeadEnds() const {
    std::size_t n = nodes_.size();
    std::vector<std::uint32_t> parentsBegin(n + 1, 0);
    for (const Node& node : nodes_)
      for (std::uint32_t e = 0; e < node.edgeCount; ++e) ++parentsBegin[edges_[node.edgeBegin + e] + 1];
    for (std::size_t i = 0; i < n; ++i) parentsBegin[i + 1] += parentsBegin[i];
    std::vector<std::uint32_t> parents(parentsBegin[n]);
    std::vector<std::uint32_t> fill(parentsBegin.begin(), parentsBegin.end() - 1);
    for (std::uint32_t s = 0; s < n; ++s)
      for (std::uint32_t e = 0; e < nodes_[s].edgeCount; ++e) parents[fill[edges_[nodes_[s].edgeBegin + e]]++] = s;

    std::vector<bool> alive(n, false);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t s = 0; s < n; ++s) {
      if (nodes_[s].won || !nodes_[s].expanded) {
        alive[s] = true;
        queue.push_back(s);
      }
    }
    for (std::size_t q = 0; q < queue.size(); ++q) {
      std::uint32_t s = queue[q];
      for (std::uint32_t p = parentsBegin[s]; p < parentsBegin[s + 1]; ++p) {
        if (!alive[parents[p]]) {
          alive[parents[p]] = true;
          queue.push_back(parents[p]);
        }
      }
    }
    return n - queue.size();
  }

  // Replays the key-order moves on the real board, translating each into its tube indices.
  std::vector<SortBallMove> Path(std::uint32_t goal) {
    std::vector<std::uint32_t> chain;
    for (std::uint32_t s = goal; nodes_[s].parent != kNone; s = nodes_[s].parent) chain.push_back(s);
    std::reverse(chain.begin(), chain.end());
    SortBallBoard board = start_;
    std::vector<SortBallMove> moves;
    for (std::uint32_t s : chain) {
      const std::vector<int>& order = codec_.Order(board);
      SortBallMove move{order[nodes_[s].from], order[nodes_[s].to]};
      board.Apply(move);
      moves.push_back(move);
    }
    return moves;
  }

  const SortBallBoard& start_;
  SortBallSolver::Options options_;
  PositionCodec codec_;
  SortBallStateTable table_;
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> edges_;
  std::vector<std::uint8_t> key_;
  SortBallBoard board_;  // the position being expanded, reused to spare allocations
  std::vector<std::vector<int>> tubes_;
  std::vector<SortBallMove> moves_;
  bool hitLimit_ = false;
};

}  // namespace

SortBallSolution SortBallSolver::Solve(const SortBallBoard& start, const Options& options) {
  // Boards beyond what the position keys hold are answered unsolved rather than misread.
  bool fits = start.Capacity() >= 1 && start.Capacity() <= PositionCodec::kMaxSlots && start.TubeCount() >= 1 &&
              start.TubeCount() <= 255;
  for (const std::vector<int>& tube : start.Tubes()) {
    fits = fits && static_cast<int>(tube.size()) <= start.Capacity();
    for (int colour : tube) fits = fits && colour >= 0 && colour < PositionCodec::kMaxColours;
  }
  if (!fits) return {};
  return Explorer(start, options).Run();
}

int SortBallSolver::MovesLowerBound(const SortBallBoard& board) {
  int bound = 0;
  std::vector<std::pair<int, int>> bottomRuns;  // (colour, run length at a tube's bottom)
  std::vector<int> ballsOfColour;
  bottomRuns.reserve(board.TubeCount());
  for (const std::vector<int>& tube : board.Tubes()) {
    for (int colour : tube) {
      if (colour >= static_cast<int>(ballsOfColour.size())) ballsOfColour.resize(colour + 1, 0);
      ++ballsOfColour[colour];
    }
    if (tube.empty()) continue;
    int run = 1;
    while (run < static_cast<int>(tube.size()) && tube[run] == tube[0]) ++run;
    bound += static_cast<int>(tube.size()) - run;
    bottomRuns.emplace_back(tube[0], run);
  }
  // Longest runs of each colour first: those are the ones that may stay.
  std::sort(bottomRuns.begin(), bottomRuns.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
  const int capacity = std::max(1, board.Capacity());
  for (size_t i = 0; i < bottomRuns.size();) {
    const int colour = bottomRuns[i].first;
    // The colour fills this many tubes; only that many bottom runs can stay where they are.
    int stays = ballsOfColour[colour] / capacity;
    for (; i < bottomRuns.size() && bottomRuns[i].first == colour; ++i, --stays) {
      if (stays <= 0) bound += bottomRuns[i].second;
    }
  }
  return bound;
}

}  // namespace Quorvale::SortBall
