/*
 * Searches by brute force for a stroke through the cells holding 1. setMatrix loads the board,
 * Find launches Move from one start after another, and Move leaves step numbers in visited, which
 * getFirstPoint and getPathCells read back.
 */
#include "games/dotpath/rules/FindPath.hpp"

namespace Trazel {

FindPath::FindPath(int width, int height) : Width(width), Height(height) {
  visited.assign(Width > 0 ? Width : 0, std::vector<int>(Height > 0 ? Height : 0, 0));
  matrix = visited;
}

void FindPath::setMatrix(const Matrix& m) {
  matrix = m;
  Width = static_cast<int>(m.size());
  Height = Width > 0 ? static_cast<int>(m[0].size()) : 0;
  visited.assign(Width, std::vector<int>(Height, 0));
  for (const auto& column : m)
    for (int v : column) pointCount += v == 1 ? 1 : 0;
}

void FindPath::reset() {
  for (auto& column : visited)
    for (int& v : column) v = 0;
  count = 0;
}

bool FindPath::checkValid(int x, int y) const {
  // The row is also tested against this column's own length, since matrix may have columns of
  // unequal length.
  return x >= 0 && x < Width && y >= 0 && y < Height && y < static_cast<int>(matrix[x].size()) && matrix[x][y] == 1 &&
         visited[x][y] == 0;
}

void FindPath::Move(int x, int y) {
  if (found) return;
  ++count;
  visited[x][y] = count;
  for (int d = 0; d < 4; ++d) {
    // Tested before each step, so the last cell ends the search in its own loop and the marks stay
    // in visited.
    if (count == pointCount) {
      found = true;
      return;
    }
    if (checkValid(x + dx[d], y + dy[d])) Move(x + dx[d], y + dy[d]);
  }
  if (found) return;
  // Dead end: the cell gives back its step number so that another branch can enter it.
  --count;
  visited[x][y] = 0;
}

void FindPath::Find(const std::function<void(const std::string&)>& log) {
  for (int y = 0; y < Height; ++y) {
    reset();
    for (int x = 0; x < Width; ++x) {
      if (matrix[x][y] != 1) continue;
      Move(x, y);
      if (found) {
        if (log) log("COunt: " + std::to_string(count));
        return;
      }
      reset();
    }
  }
}

Cell FindPath::getFirstPoint() const {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (visited[x][y] == 1) return {x, y};
  // Also the answer when no cell is numbered 1, so isFound must be asked first.
  return {0, 0};
}

std::vector<Cell> FindPath::getPathCells() const {
  std::vector<Cell> out;
  for (int i = 1; i <= count; ++i) {
    bool placed = false;
    for (int y = 0; y < Height && !placed; ++y)
      for (int x = 0; x < Width && !placed; ++x)
        if (visited[x][y] == i) {
          out.push_back({x, y});
          placed = true;
        }
  }
  return out;
}

}  // namespace Trazel
