/*
 * Makes sliding-tile levels backwards: Generate lays a winding path that is solved as it stands,
 * fills other cells, scrambles the board with legal moves and has the solver measure the shortest
 * way back. A try can be dropped at several stages, and the next one goes on with the same random
 * stream, so the order and number of draws decide which level a seed yields. RB_Difficulty::For
 * supplies the size, the chances and the move window, and RB_CheckContent replays the result in
 * file form before it is returned. Sides are numbered 0 left, 1 up, 2 right, 3 down.
 */
#include "tools/rollball_gen/RB_Generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "games/rollball/rules/RB_Board.hpp"
#include "tools/rollball_gen/RB_Solver.hpp"

namespace Quorvale::RollBall {

namespace {

// A small generator of our own, so a seed gives the same levels with any standard library.
class Rng {
 public:
  // Adding 1 gives seed 0 the state 1; the shifts and xors in Next() would keep a state of 0 at 0
  // for good.
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(double p) { return static_cast<double>(Next() % 1'000'000) < p * 1'000'000; }

 private:
  uint64_t s_;
};

struct Cell {
  int32_t X, Y;
  bool operator==(const Cell&) const = default;
};

int SideTowards(Cell a, Cell b) {
  for (int k = 0; k < 4; ++k)
    if (a.X + deltaX[static_cast<size_t>(k)] == b.X && a.Y + deltaY[static_cast<size_t>(k)] == b.Y) return k;
  return -1;
}

// The fixed kind (1..6) open on two sides.
int PipeKind(int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  if (lo == 0 && hi == 2) return 1;
  if (lo == 1 && hi == 3) return 2;
  if (lo == 1 && hi == 2) return 3;
  if (lo == 2 && hi == 3) return 4;
  if (lo == 0 && hi == 3) return 5;
  return 6;  // left and up
}

// A self-avoiding path of `length` cells, or empty when the walk got stuck.
std::vector<Cell> LayPath(Rng& rng, int32_t w, int32_t h, int length) {
  std::vector<Cell> path{{rng.Below(w), rng.Below(h)}};
  std::set<std::pair<int, int>> used{{path[0].X, path[0].Y}};
  int lastSide = -1;
  while (static_cast<int>(path.size()) < length) {
    std::vector<int> sides;
    for (int k = 0; k < 4; ++k) {
      Cell n{path.back().X + deltaX[static_cast<size_t>(k)], path.back().Y + deltaY[static_cast<size_t>(k)]};
      if (n.X < 0 || n.Y < 0 || n.X >= w || n.Y >= h || used.count({n.X, n.Y})) continue;
      sides.push_back(k);
      // A second entry doubles the chance: with straight on and two other sides free, straight on
      // is picked 2 times in 4.
      if (k == lastSide) sides.push_back(k);  // some liking for straight runs
    }
    if (sides.empty()) return {};
    const int k = sides[static_cast<size_t>(rng.Below(static_cast<int>(sides.size())))];
    Cell n{path.back().X + deltaX[static_cast<size_t>(k)], path.back().Y + deltaY[static_cast<size_t>(k)]};
    path.push_back(n);
    used.insert({n.X, n.Y});
    lastSide = k;
  }
  return path;
}

constexpr int32_t kArrowValue[4] = {1, 4, 2, 3};  // side to file value
constexpr int32_t kStartType[4] = {7, 8, 9, 10};  // side to start or finish type

// `moves` legal moves at random (a slide into an empty cell, or a turn), never a tile straight back.
void Scramble(RB_Board& board, int moves, Rng& rng) {
  // Bars the tile that slid last from sliding again, in any direction. A turn resets it to -1, so
  // after a turn every unlocked tile may slide.
  int lastTile = -1;
  for (int m = 0; m < moves; ++m) {
    std::vector<std::pair<int, int>> legal;
    for (size_t i = 0; i < board.tiles.size(); ++i) {
      const RB_TileState& t = board.tiles[i];
      // Move 4 stands for a turn, 0 to 3 for a slide towards that side. The turn is listed before
      // the slide checks, so a tile that has just slid can still turn.
      if (t.canRotate) legal.push_back({static_cast<int>(i), 4});
      if (t.locked || static_cast<int>(i) == lastTile) continue;
      for (int k = 0; k < 4; ++k)
        if (board.IsEmptyTile(t.X + deltaX[static_cast<size_t>(k)], t.Y + deltaY[static_cast<size_t>(k)]))
          legal.push_back({static_cast<int>(i), k});
    }
    if (legal.empty()) break;
    const auto [tile, move] = legal[static_cast<size_t>(rng.Below(static_cast<int>(legal.size())))];
    if (move == 4)
      board.Turn(tile, false);
    else
      board.Slide(tile, RB_Board::DirectionOfSide(move), false);
    lastTile = move == 4 ? -1 : tile;
  }
}

// The cells off the path: the first d.empties of them (shuffled) stay empty, the rest get plain or
// decoy tiles.
void AddFillers(std::vector<RB_TileState>& tiles, const std::vector<Cell>& free, const RB_Difficulty& d, Rng& rng,
                const RB_TileCatalogue& catalogue) {
  for (size_t i = static_cast<size_t>(d.empties); i < free.size(); ++i) {
    RB_TileState t;
    t.X = free[i].X;
    t.Y = free[i].Y;
    if (rng.Chance(d.decoys)) {
      // Six decoys in ten take types 7 to 10, the numbers that start and finish tiles use too;
      // with neither flag set they count as junctions.
      t.type = rng.Chance(0.6) ? 7 + rng.Below(4) : 1 + rng.Below(6);
      t.locked = !rng.Chance(d.loose);
    } else {
      t.type = 0;
      t.locked = !rng.Chance(d.loose * 0.5);
    }
    t.direction = catalogue.kinds[static_cast<size_t>(t.type)].open;
    tiles.push_back(t);
  }
}

}  // namespace

RB_Difficulty RB_Difficulty::For(int32_t level) {
  RB_Difficulty d;
  const double p = std::clamp((level - 3) / 297.0, 0.0, 1.0);
  d.col = level <= 70 ? 4 : level <= 170 ? 5 : 6;
  const int bandStart = level <= 70 ? 3 : level <= 170 ? 71 : 171;
  const int bandEnd = level <= 70 ? 70 : level <= 170 ? 170 : 300;
  const double q = (level - bandStart) / static_cast<double>(bandEnd - bandStart + 1);
  // The rows grow by thirds of a band: level 3 gives 4 x 4, level 26 (q = 23/68) gives 4 x 5 and
  // level 49 (q = 46/68) gives 4 x 6. The min holds at two extra rows when q reaches 1 past level
  // 300.
  d.row = d.col + std::min(2, static_cast<int>(q * 3));
  // At level 3 the target is 1, so the window is 1 to 2 moves; at level 300 it is 19, so 17 to 20.
  const int target = 1 + static_cast<int>(std::lround(18 * std::pow(p, 0.85)));
  d.minMoves = std::max(1, target - 2);
  d.maxMoves = target + 1;
  d.empties = p < 0.3 ? 3 : 2;
  d.turnables = 0.1 + 0.5 * p;
  d.arrows = 0.1 + 0.4 * p;
  d.decoys = 0.15 + 0.5 * p;
  d.loose = 0.15 + 0.2 * p;
  return d;
}

Level RB_Generator::HandLevel(int32_t n) {
  Level l;
  l.col = 4;
  l.row = 4;
  // Rows count from the top here, y = 0 first. A cell with no add() call is the gap.
  auto add = [&l](int32_t type, int32_t x, int32_t y, bool locked, bool start = false, bool finish = false) {
    Grid g;
    g.id = static_cast<int32_t>(l.grid.size());
    g.type = type;
    g.x = x;
    g.y = y;
    g.locked = locked;
    g.start = start;
    g.finish = finish;
    l.grid.push_back(g);
  };
  if (n == 1) {
    // The bottom row runs start, straight, gap, finish; the straight above drops into the gap.
    add(0, 0, 0, true), add(0, 1, 0, true), add(9, 2, 0, true), add(0, 3, 0, true);
    add(0, 0, 1, true), add(2, 1, 1, true), add(5, 2, 1, true), add(0, 3, 1, true);
    add(0, 0, 2, true), add(0, 1, 2, true), add(1, 2, 2, false), add(0, 3, 2, true);
    add(9, 0, 3, true, true), add(1, 1, 3, true), add(7, 3, 3, true, false, true);
  } else {
    // Start top left; the corner at (1, 1) goes up first, then the corner at (1, 2) follows it.
    add(9, 0, 0, true, true), add(0, 2, 0, true), add(0, 3, 0, true);
    add(0, 0, 1, true), add(5, 1, 1, false), add(1, 2, 1, true), add(7, 3, 1, true, false, true);
    add(0, 0, 2, true), add(3, 1, 2, false), add(0, 2, 2, true), add(0, 3, 2, true);
    add(0, 0, 3, true), add(0, 1, 3, true), add(4, 2, 3, true), add(0, 3, 3, true);
  }
  return l;
}

// Each step names the cell the tile stands in before its move. In level 2 the order matters: the
// second corner can only move up once the first has left (1, 1).
std::vector<SolutionStep> RB_Generator::HandSolution(int32_t level) {
  if (level == 1) return {{2, 2, "down"}};
  return {{1, 1, "up"}, {1, 2, "up"}};
}

std::optional<RB_GeneratedLevel> RB_Generator::Generate(int32_t number, uint64_t seed) const {
  const RB_Difficulty d = RB_Difficulty::For(number);
  // The level number goes into the seed, so a level does not depend on which others are made or in
  // what order.
  Rng rng(seed * 1000003ull + static_cast<uint64_t>(number));
  const int32_t w = d.col, h = d.row;
  for (int attempt = 1; attempt <= 8000; ++attempt) {
    // The hardest levels may take a little less than their target after many tries.
    const int minMoves = attempt > 4000 ? std::max(1, d.minMoves - 2) : d.minMoves;
    // The path covers at most about 45% of the board: 4 to 7 cells on 4 x 4, 6 to 21 on 6 x 8.
    const int minLen = w, maxLen = std::max(w + 1, static_cast<int>(w * h * 0.45));
    std::vector<Cell> path = LayPath(rng, w, h, minLen + rng.Below(maxLen - minLen + 1));
    if (path.empty()) continue;
    std::vector<RB_TileState> tiles;
    std::set<std::pair<int, int>> onPath;
    for (size_t i = 0; i < path.size(); ++i) {
      onPath.insert({path[i].X, path[i].Y});
      RB_TileState t;
      t.X = path[i].X;
      t.Y = path[i].Y;
      if (i == 0 || i + 1 == path.size()) {
        const int side = i == 0 ? SideTowards(path[0], path[1]) : SideTowards(path[i], path[i - 1]);
        if (side < 0) break;
        t.type = kStartType[side];
        if (side == 0 && rng.Chance(0.5)) t.type = 1;
        t.start = i == 0;
        t.finishTile = i != 0;
        t.locked = true;
        // Set by hand rather than from the catalogue, since an end that opens left may carry type
        // 7 or type 1 and has the same single opening either way.
        t.direction = {0, 0, 0, 0};
        t.direction[static_cast<size_t>(side)] = 1;
      } else {
        const int in = SideTowards(path[i], path[i - 1]), out = SideTowards(path[i], path[i + 1]);
        const int kind = PipeKind(in, out);
        t.direction = catalogue_.kinds[static_cast<size_t>(kind)].open;
        if (rng.Chance(d.turnables)) {
          // Types 11 to 16 are the turnable forms of kinds 1 to 6. They get no arrow, which
          // RB_CheckContent allows on types 1 to 6 only.
          t.type = kind + 10;
          t.canRotate = true;
        } else {
          t.type = kind;
          t.locked = !rng.Chance(0.55);
          // The walk refuses to enter a tile through the side its arrow marks, so the arrow has to
          // sit on the exit side; on the entry side it would block the laid path.
          if (rng.Chance(d.arrows)) t.forceDirect = out;
        }
      }
      tiles.push_back(t);
    }
    std::vector<Cell> free;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (!onPath.count({x, y})) free.push_back({x, y});
    if (static_cast<int>(free.size()) < d.empties) continue;
    // A Fisher-Yates shuffle written out with this file's Rng, because std::shuffle may order
    // differently from one library to another.
    for (size_t i = free.size(); i > 1; --i)
      std::swap(free[i - 1], free[static_cast<size_t>(rng.Below(static_cast<int>(i)))]);
    AddFillers(tiles, free, d, rng, catalogue_);
    std::sort(tiles.begin(), tiles.end(), [](const RB_TileState& a, const RB_TileState& b) {
      return a.Y != b.Y ? a.Y > b.Y : a.X < b.X;  // file order: top row first
    });
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i].id = static_cast<int32_t>(i);
    RB_Board board = RB_Board::FromTiles(w, h, tiles);
    // The scramble uses only legal moves, so a way back exists as long as the board is solved
    // before it starts.
    if (!board.Solved()) continue;
    // Scramble by legal moves, never straight back.
    Scramble(board, d.maxMoves * 3 + 2 + rng.Below(4), rng);
    if (board.Solved()) continue;
    // An unsolved answer can also mean that the state budget ran out; the try is dropped either
    // way.
    RB_Solver::Result r = RB_Solver::Solve(board, kStateBudget);
    if (!r.solved) continue;
    const int length = static_cast<int>(r.steps.size());
    // This is the length of the shortest solution, not of the scramble: the 62 to 65 random moves
    // asked for at level 300 may come out well short of 17.
    if (length < minMoves || length > d.maxMoves) continue;
    RB_GeneratedLevel out;
    out.level = board.ToLevel(catalogue_);
    out.solution = std::move(r.steps);
    out.states = r.states;
    out.attempts = attempt;
    if (!RB_CheckContent(out.level, out.solution, catalogue_).empty()) continue;
    return out;
  }
  return std::nullopt;
}

std::string RB_CheckContent(const Level& level, const std::vector<SolutionStep>& solution,
                            const RB_TileCatalogue& catalogue) {
  if (std::string why = RB_LevelFile::Validate(level, catalogue); !why.empty()) return why;
  if (level.col < 4 || level.col > 6 || level.row < 4 || level.row > level.col + 2) return "board size out of range";
  if (static_cast<int32_t>(level.grid.size()) >= level.col * level.row) return "no empty cell";
  for (const Grid& g : level.grid) {
    if (g.start || g.finish) {
      if (!g.locked) return "a start or finish is not locked";
      if (g.diretion != -1) return "a start or finish carries an arrow";
      continue;
    }
    if (g.locked && g.type > 10) return "a turnable tile is marked locked";
    if (g.diretion != -1) {
      if (g.type < 1 || g.type > 6) return "an arrow on a kind without arrow marks";
      const int side = RB_Board::ArrowSide(g.diretion);
      if (side < 0 || !catalogue.kinds[static_cast<size_t>(g.type)].open[static_cast<size_t>(side)])
        return "an arrow names a closed side";
    }
  }
  // Replays the solution on a board built from the file form, so the conversion from tiles to
  // level is tested along with the moves.
  RB_Board board = RB_Board::Build(level, catalogue);
  if (board.Solved()) return "solved at first";
  if (solution.empty()) return "no solution";
  for (size_t i = 0; i < solution.size(); ++i) {
    if (!board.ApplyStep(solution[i], level.row)) return "solution move " + std::to_string(i + 1) + " is not legal";
    // The board has to be unsolved after each step but the last: three steps must read false,
    // false, true.
    if (board.Solved() != (i + 1 == solution.size()))
      return i + 1 == solution.size() ? "the solution does not solve" : "solved before the last move";
  }
  return {};
}

}  // namespace Quorvale::RollBall
