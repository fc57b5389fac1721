#pragma once
// Pages of level buttons for the games' level lists: which page holds a level, turning pages with
// wrap-around, and which level each button of a page shows (none past the last level).
//   LevelPages pages{30, 396};
//   int page = pages.PageOf(level);          // level 30 -> page 0, level 31 -> page 1
//   int id = pages.LevelAt(page, i);         // 30 * page + i + 1, or 0 when the button hides
#include <algorithm>

namespace Quorvale {

struct LevelPages {
  int perPage = 30;
  int levelMax = 396;

  // levelMax / perPage + 1 pages, as the lists count them (one empty page when levelMax is a multiple).
  int PageCount() const { return perPage > 0 ? levelMax / perPage + 1 : 1; }
  // The page of a level from 1; levels outside 1..levelMax fall on the nearest page.
  int PageOf(int level) const {
    if (perPage <= 0) return 0;
    return std::clamp((std::clamp(level, 1, std::max(1, levelMax)) - 1) / perPage, 0, PageCount() - 1);
  }
  int Next(int page) const { return (page + 1) % PageCount(); }
  int Previous(int page) const { return page - 1 < 0 ? PageCount() - 1 : page - 1; }
  // The level of button `index` on `page`, or 0 when that button has no level to show.
  int LevelAt(int page, int index) const {
    if (index < 0 || index >= perPage) return 0;
    const int id = perPage * page + index + 1;
    return id >= 1 && id <= levelMax ? id : 0;
  }
};

}  // namespace Quorvale
