/*
 * Turns a finished walk into the points the ball rolls through, built backwards. Make begins at
 * the finish tile and follows the walk's predecessor map, and each tile's side toward the start
 * fixes the side by which the next tile is entered. The start tile itself adds no points.
 */
#include "games/rollball/rules/RB_BallPath.hpp"

namespace Quorvale::RollBall {

RB_Geometry RB_Geometry::For(int32_t width, int32_t height, int32_t sizeOfUnit, int32_t sizeOfBoard,
                             int32_t SIZEOFUNIT) {
  // With SIZEOFUNIT, sizeOfUnit and sizeOfBoard all 100 and a width of 6: unit 1, half 0.5 and
  // offsetX 3, so the board's middle lies at x 0.
  RB_Geometry g;
  g.unit = SIZEOFUNIT / 100.f;
  g.half = sizeOfUnit / 200.f;
  g.offsetX = width * 0.5f * sizeOfBoard / 100.f;
  g.offsetY = height * 0.5f * sizeOfBoard / 100.f;
  return g;
}

RB_Point RB_Geometry::Edge(int32_t X, int32_t Y, int side) const {
  RB_Point c = Centre(X, Y);
  c.x += deltaX[static_cast<size_t>(side & 3)] * half;
  c.y += deltaY[static_cast<size_t>(side & 3)] * half;
  return c;
}

void RB_BallPath::GetPosInDirection(const RB_TileState& tile, const RB_Geometry& g, RB_Point& left, RB_Point& up,
                                    RB_Point& right, RB_Point& down, int& dir) {
  RB_Point* out[4] = {&left, &up, &right, &down};
  dir = 0;
  for (int k = 0; k < 4; ++k) {
    const bool open = tile.direction[static_cast<size_t>(k)] == 1;
    *out[k] = open ? g.Edge(tile.X, tile.Y, k) : RB_Point{};
    dir += open ? 1 : 0;
  }
}

int RB_BallPath::FinishSide(const RB_TileState& finish) {
  // The last match wins: with left and up both open the result is 0, left. -1 means no side is
  // open.
  int side = -1;
  for (int k : {1, 2, 0, 3})
    if (finish.direction[static_cast<size_t>(k)] == 1) side = k;
  return side;
}

void RB_BallPath::AddCurve(RB_Point p1, RB_Point p2, RB_Point centre) {
  // Single-precision steps of 0.1 while t <= 1: t = 0 to 0.9, ten points.
  int added = 0;
  // p2 itself is never reached; the next tile's curve starts from its own edge.
  for (float t = 0; t <= 1.f && added < 10; t += 0.1f, ++added)
    listPos.push_back(RB_BezierCurve::CalculateBezierCurve(p1, p2, centre, t));
}

RB_BallPath RB_BallPath::Make(const RB_Board& board, const std::map<int, int>& walk, const RB_Geometry& g) {
  RB_BallPath path;
  const int start = board.startTile(), finish = board.finishTile();
  path.pathTiles = {start, finish};
  if (finish < 0) return path;
  const RB_TileState& f = board.tiles[static_cast<size_t>(finish)];
  int side = FinishSide(f);
  if (side < 0) return path;
  // With the control point at the centre, a point lies t squared of the way to the edge: a quarter
  // at t = 0.5.
  path.AddCurve(g.Centre(f.X, f.Y), g.Edge(f.X, f.Y, side), g.Centre(f.X, f.Y));
  auto predecessor = [&walk](int tile) {
    auto it = walk.find(tile);
    return it == walk.end() ? -1 : it->second;
  };
  int current = predecessor(finish);
  // The start's predecessor is -1, so the loop ends before drawing it.
  while (current >= 0 && predecessor(current) >= 0) {
    path.pathTiles.insert(current);
    const RB_TileState& t = board.tiles[static_cast<size_t>(current)];
    // Facing sides differ by two: leaving by 0, left, enters the next tile at 2, right.
    const int finishSide = (side + 2) % 4;
    int startSide = -1;
    int open = 0;
    for (int v : t.direction) open += v == 1 ? 1 : 0;
    if (open == 2) {
      for (int k = 0; k < 4; ++k)
        if (t.direction[static_cast<size_t>(k)] == 1 && k != finishSide) startSide = k;
    } else {
      // A junction on the path: toward the tile the walk came from.
      const RB_TileState& p = board.tiles[static_cast<size_t>(predecessor(current))];
      for (int k = 0; k < 4; ++k)
        if (t.X + deltaX[static_cast<size_t>(k)] == p.X && t.Y + deltaY[static_cast<size_t>(k)] == p.Y) startSide = k;
    }
    if (startSide < 0) break;
    path.AddCurve(g.Edge(t.X, t.Y, finishSide), g.Edge(t.X, t.Y, startSide), g.Centre(t.X, t.Y));
    side = startSide;
    current = predecessor(current);
  }
  return path;
}

}  // namespace Quorvale::RollBall
