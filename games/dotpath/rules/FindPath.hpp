#pragma once
// The game's own exhaustive solver: from each free cell in turn (rows outer, columns inner) a
// depth-first search without pruning for a stroke through every cell holding 1. It tries every
// start cell, so it answers whether a board admits any stroke, not whether a level can be played
// from its start dot (StartSolver is that proof).
#include <functional>
#include <string>
#include <vector>

#include "games/dotpath/rules/StrokeBoard.hpp"

namespace Trazel {

class FindPath {
 public:
  using Matrix = std::vector<std::vector<int>>;  // [x][y]

  Matrix visited;  // 0 off the trial stroke, else its step number from 1
  int Width = 0, Height = 0;
  Matrix matrix;
  int pointCount = 0;
  int dx[4] = {0, 0, 1, -1};
  int dy[4] = {1, -1, 0, 0};
  int count = 0;
  bool found = false;

  FindPath(int width, int height);
  // Takes the board; the count of free cells adds to what an earlier board left.
  void setMatrix(const Matrix& m);
  void reset();
  bool checkValid(int x, int y) const;
  void Move(int x, int y);
  // Writes "COunt: " and the stroke's length through the logger when a stroke is found.
  void Find(const std::function<void(const std::string&)>& log = {});
  bool isFound() const { return found; }
  const Matrix& getPathMatrix() const { return visited; }
  Cell getFirstPoint() const;
  // The stroke's cells in order, the start first.
  std::vector<Cell> getPathCells() const;
};

}  // namespace Trazel
