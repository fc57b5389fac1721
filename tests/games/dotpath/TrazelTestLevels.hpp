#pragma once
// Small levels written as pictures, for the rules tests: '#' a wall, '.' an unlisted cell, digits
// and letters the dot numbers (1-9, then a = 10, b = 11 ...).
#include <string>
#include <vector>

#include "games/dotpath/rules/Level.hpp"

namespace trazeltest {

inline Trazel::Level Picture(const std::vector<std::string>& rows) {
  Trazel::Level level;
  level.row = static_cast<int>(rows.size());
  level.col = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  int id = 0;
  for (int y = 0; y < level.row; ++y)
    for (int x = 0; x < level.col; ++x) {
      const char c = rows[y][x];
      if (c == '.') continue;
      int num = 0;
      if (c >= '1' && c <= '9') num = c - '0';
      if (c >= 'a' && c <= 'z') num = 10 + (c - 'a');
      level.grid.push_back({id++, num, x, y});
    }
  return level;
}

}  // namespace trazeltest
