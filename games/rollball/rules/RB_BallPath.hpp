#pragma once
// The ball's run once the walk has reached the finish: ten curve points per tile, from the finish
// tile's centre back toward the start, and the set of tiles on the path (the others fall).
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "games/rollball/rules/RB_BezierCurve.hpp"
#include "games/rollball/rules/RB_Board.hpp"

namespace Quorvale::RollBall {

// Where cells are drawn: pitch SIZEOFUNIT / 100, half a tile sizeOfUnit / 200, and the board offset.
struct RB_Geometry {
  float unit = 1.f;
  float half = 0.5f;
  float offsetX = 0, offsetY = 0;

  static RB_Geometry For(int32_t width, int32_t height, int32_t sizeOfUnit, int32_t sizeOfBoard, int32_t SIZEOFUNIT);
  // The lower-left corner of a cell, and its centre.
  RB_Point Corner(int32_t X, int32_t Y) const { return {X * unit - offsetX, Y * unit - offsetY, 0}; }
  RB_Point Centre(int32_t X, int32_t Y) const { return {X * unit - offsetX + half, Y * unit - offsetY + half, 0}; }
  // The middle of a tile's side k (0 left, 1 up, 2 right, 3 down).
  RB_Point Edge(int32_t X, int32_t Y, int side) const;
};

class RB_BallPath {
 public:
  std::vector<RB_Point> listPos;
  std::set<int> pathTiles;

  static RB_BallPath Make(const RB_Board& board, const std::map<int, int>& walk, const RB_Geometry& g);
  // The four edge points of a tile (zero for a closed side) and how many sides are open.
  static void GetPosInDirection(const RB_TileState& tile, const RB_Geometry& g, RB_Point& left, RB_Point& up,
                                RB_Point& right, RB_Point& down, int& dir);
  // The finish tile's path side: its last open side in the order up, right, left, down.
  static int FinishSide(const RB_TileState& finish);

 private:
  void AddCurve(RB_Point p1, RB_Point p2, RB_Point centre);
};

}  // namespace Quorvale::RollBall
