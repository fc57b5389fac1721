/*
 * Turns rows of text into a level for the tests, with ids running row by row, walls included.
 */
#pragma once
// Small boards written as rows of cells: "3" a hidden 3, "3*" a shown 3, "#" a wall.
#include <sstream>
#include <string>
#include <vector>

#include "games/numberpath/rules/CN_Level.hpp"

namespace Quorvale::ChainsNumber::test {

// The width comes from the last row, so all rows need the same number of cells, parted by spaces.
// "12*" becomes 12 with show set.
inline CN_Level Board(const std::vector<std::string>& rows) {
  CN_Level level;
  level.row = static_cast<int>(rows.size());
  int id = 0;
  for (int y = 0; y < level.row; ++y) {
    std::istringstream in(rows[static_cast<size_t>(y)]);
    std::string cell;
    int x = 0;
    while (in >> cell) {
      CN_Level::Grid g;
      g.id = id++;
      g.x = x++;
      g.y = y;
      if (cell != "#") {
        g.show = cell.back() == '*';
        g.num = std::stoi(g.show ? cell.substr(0, cell.size() - 1) : cell);
      }
      level.grid.push_back(g);
    }
    level.col = x;
  }
  return level;
}

}  // namespace Quorvale::ChainsNumber::test
