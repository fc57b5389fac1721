/*
 * Holds the tiles and the grid of cells that points into them, and keeps the two in step through
 * slides, turns and undo. Build reads a level and ToLevel makes one, both flipping the rows
 * because files count y from the top and the board from the bottom. Interpret makes a move out of
 * a touch and Apply carries it out; Walk follows the open sides from the start to see whether the
 * finish is reached.
 */
#include "games/rollball/rules/RB_Board.hpp"

#include <cmath>

namespace Quorvale::RollBall {

RB_Board RB_Board::Build(const Level& level, const RB_TileCatalogue& catalogue) {
  RB_Board b;
  b.WIDTH = level.col;
  b.HEIGHT = level.row;
  // Each cell holds an index into tiles, or -1 when empty.
  b.cells_.assign(static_cast<size_t>(level.col * level.row), -1);
  for (size_t i = 0; i < level.grid.size(); ++i) {
    const Grid& g = level.grid[i];
    RB_TileState t;
    t.id = g.id;
    t.type = g.type;
    t.X = g.x;
    // With 6 rows, file y 0 becomes board Y 5 and y 5 becomes 0.
    t.Y = level.row - 1 - g.y;
    t.locked = g.locked && g.type < 11;
    t.start = g.start;
    t.finishTile = g.finish && !g.start;
    t.fileIndex = static_cast<int32_t>(i);
    if (g.start || g.finish) {
      const int index = RB_TileCatalogue::EndTemplateIndex(g.type);
      if (index >= 0) t.direction = (g.start ? catalogue.start : catalogue.finish)[static_cast<size_t>(index)].open;
    } else if (const RB_TileKind* k = catalogue.Kind(g.type)) {
      t.direction = k->open;
      t.canRotate = k->turn;
      if (k->arrows) t.forceDirect = ArrowSide(g.diretion);
    }
    if (!b.IsInBoard(t.X, t.Y)) continue;
    b.Add(t);
  }
  return b;
}

RB_Board RB_Board::FromTiles(int32_t width, int32_t height, std::vector<RB_TileState> tiles) {
  RB_Board b;
  b.WIDTH = width;
  b.HEIGHT = height;
  b.cells_.assign(static_cast<size_t>(width * height), -1);
  for (RB_TileState& t : tiles) {
    // A tile off the board or on a taken cell is dropped, so the first to claim a cell keeps it
    // and later indexes shift down.
    if (!b.IsInBoard(t.X, t.Y) || b.At(t.X, t.Y) >= 0) continue;
    b.Add(t);
  }
  return b;
}

void RB_Board::Add(const RB_TileState& t) {
  const int index = static_cast<int>(tiles.size());
  if (t.start) start_ = index;
  if (t.finishTile) finish_ = index;
  At(t.X, t.Y) = index;
  tiles.push_back(t);
}

Level RB_Board::ToLevel(const RB_TileCatalogue& catalogue) const {
  Level level;
  level.col = WIDTH;
  level.row = HEIGHT;
  for (const RB_TileState& t : tiles) {
    Grid g;
    g.id = t.id;
    g.type = t.type;
    // quarterTurns is not written, so a turned tile is saved as the kind whose openings it now
    // shows; with no such kind it keeps its own type.
    if (t.canRotate)
      for (const RB_TileKind& k : catalogue.kinds)
        if (k.turn && k.open == t.direction) g.type = k.type;
    g.x = t.X;
    g.y = HEIGHT - 1 - t.Y;
    g.locked = t.locked;
    g.start = t.start;
    g.finish = t.finishTile;
    // The inverse of ArrowSide: side 1 is written as 4, and ArrowSide(4) gives 1 again.
    static constexpr int32_t kArrowValue[4] = {1, 4, 2, 3};
    if (t.forceDirect >= 0 && t.forceDirect < 4) g.diretion = kArrowValue[t.forceDirect];
    level.grid.push_back(g);
  }
  return level;
}

DraggedDirection RB_Board::GetDragDirection(float x, float y) {
  // A tie goes to the vertical: (3, -2) is Right, (3, 3) is Up and (0, 0) is Down.
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
  return y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
}

int RB_Board::SideOf(DraggedDirection d) {
  switch (d) {
    case DraggedDirection::Left:
      return 0;
    case DraggedDirection::Up:
      return 1;
    case DraggedDirection::Right:
      return 2;
    case DraggedDirection::Down:
      return 3;
  }
  return 0;
}

DraggedDirection RB_Board::DirectionOfSide(int side) {
  static constexpr DraggedDirection kBySide[4] = {DraggedDirection::Left, DraggedDirection::Up, DraggedDirection::Right,
                                                  DraggedDirection::Down};
  return kBySide[side & 3];
}

int32_t RB_Board::ArrowSide(int32_t diretion) {
  switch (diretion) {
    case 1:
      return 0;
    case 2:
      return 2;
    case 3:
      return 3;
    case 4:
      return 1;
    default:
      return -1;
  }
}

std::optional<RB_Move> RB_Board::Interpret(const RB_Touch& touch) const {
  if (touch.tile < 0 || static_cast<size_t>(touch.tile) >= tiles.size()) return std::nullopt;
  const RB_TileState& t = tiles[static_cast<size_t>(touch.tile)];
  if (!touch.drag) {
    if (!t.canRotate) return std::nullopt;
    // The direction is a filler; Apply does not read it for a turn.
    return RB_Move{RB_Move::Kind::Turn, touch.tile, DraggedDirection::Left};
  }
  // A lock stops slides only; the tap above never looks at it.
  if (t.locked) return std::nullopt;
  const int side = SideOf(*touch.drag);
  if (!IsEmptyTile(t.X + deltaX[static_cast<size_t>(side)], t.Y + deltaY[static_cast<size_t>(side)]))
    return std::nullopt;
  return RB_Move{RB_Move::Kind::Slide, touch.tile, *touch.drag};
}

bool RB_Board::Apply(const RB_Move& move, bool record) {
  return move.kind == RB_Move::Kind::Turn ? Turn(move.tile, record) : Slide(move.tile, move.direction, record);
}

std::optional<RB_Touch> RB_Board::TouchOf(const SolutionStep& step, int32_t fileRows) const {
  // Looks the cell up on the board as it is now, so solution steps must be replayed in order.
  const int tile = TileAt(step.x, fileRows - 1 - step.y);
  if (tile < 0) return std::nullopt;
  if (step.move == "turn") return RB_Touch{tile, std::nullopt};
  if (step.move == "left") return RB_Touch{tile, DraggedDirection::Left};
  if (step.move == "right") return RB_Touch{tile, DraggedDirection::Right};
  if (step.move == "up") return RB_Touch{tile, DraggedDirection::Up};
  if (step.move == "down") return RB_Touch{tile, DraggedDirection::Down};
  return std::nullopt;
}

bool RB_Board::Slide(int tile, DraggedDirection d, bool record) {
  if (tile < 0 || static_cast<size_t>(tile) >= tiles.size()) return false;
  RB_TileState& t = tiles[static_cast<size_t>(tile)];
  if (t.locked) return false;
  const int side = SideOf(d);
  const int32_t tx = t.X + deltaX[static_cast<size_t>(side)], ty = t.Y + deltaY[static_cast<size_t>(side)];
  if (!IsEmptyTile(tx, ty)) return false;
  // Recorded before X and Y change, since undo needs the cell the tile came from.
  if (record) listMovements.push_back({Action::Kind::Slide, tile, t.X, t.Y});
  At(t.X, t.Y) = -1;
  At(tx, ty) = tile;
  t.X = tx;
  t.Y = ty;
  return true;
}

bool RB_Board::Turn(int tile, bool record) {
  if (tile < 0 || static_cast<size_t>(tile) >= tiles.size()) return false;
  RB_TileState& t = tiles[static_cast<size_t>(tile)];
  if (!t.canRotate) return false;
  t.direction = TurnedClockwise(t.direction);
  t.quarterTurns = (t.quarterTurns + 1) % 4;
  if (record) listMovements.push_back({Action::Kind::Turn, tile, t.X, t.Y});
  return true;
}

std::optional<RB_Board::Action> RB_Board::Undo() {
  if (listMovements.empty()) return std::nullopt;
  Action a = listMovements.back();
  listMovements.pop_back();
  RB_TileState& t = tiles[static_cast<size_t>(a.tile)];
  if (a.kind == Action::Kind::Slide) {
    // Actions come back newest first, so the old cell is free again unless an unrecorded slide has
    // filled it.
    At(t.X, t.Y) = -1;
    At(a.fromX, a.fromY) = a.tile;
    t.X = a.fromX;
    t.Y = a.fromY;
  } else {
    t.direction = TurnedBack(t.direction);
    // Three quarters on is one back modulo 4: 0 becomes 3 and 1 becomes 0.
    t.quarterTurns = (t.quarterTurns + 3) % 4;
  }
  return a;
}

// hashMap holds each entered tile with the tile before it, and so doubles as the visited set. The
// walk takes the first side that fits, in the order left, up, right, down, and does not go back to
// try another.
bool RB_Board::CHECKNEXT(int32_t X, int32_t Y, std::map<int, int>& hashMap) const {
  // A loop rather than the call per step: a tile is entered at most once, so it ends.
  int current = TileAt(X, Y);
  while (current >= 0) {
    const RB_TileState& t = tiles[static_cast<size_t>(current)];
    if (t.finishTile) return true;
    int next = -1;
    for (int k = 0; k < 4 && next < 0; ++k) {
      if (!t.direction[static_cast<size_t>(k)]) continue;
      const int n = TileAt(t.X + deltaX[static_cast<size_t>(k)], t.Y + deltaY[static_cast<size_t>(k)]);
      if (n < 0 || hashMap.count(n)) continue;
      const RB_TileState& nt = tiles[static_cast<size_t>(n)];
      const int back = (k + 2) % 4;
      // Both tiles must be open on the shared side, and an arrow bars entry through the side it
      // points to: a tile with its arrow to the left cannot be entered by a ball rolling right.
      if (!nt.direction[static_cast<size_t>(back)] || nt.forceDirect == back) continue;
      next = n;
    }
    if (next < 0) return false;
    hashMap[next] = current;
    current = next;
  }
  return false;
}

std::optional<std::map<int, int>> RB_Board::Walk() const {
  if (start_ < 0) return std::nullopt;
  // The start's -1 marks the end of the trail for RB_BallPath::Make.
  std::map<int, int> map{{start_, -1}};
  const RB_TileState& s = tiles[static_cast<size_t>(start_)];
  if (!CHECKNEXT(s.X, s.Y, map)) return std::nullopt;
  return map;
}

bool RB_Board::ApplyStep(const SolutionStep& step, int32_t fileRows) {
  const std::optional<RB_Touch> touch = TouchOf(step, fileRows);
  if (!touch) return false;
  // A stored step passes the same test as a touch, so one that breaks the rules returns false.
  const std::optional<RB_Move> move = Interpret(*touch);
  return move && Apply(*move);
}

}  // namespace Quorvale::RollBall
