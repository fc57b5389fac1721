/*
 * Clamps level numbers and turns them into page numbers by integer division.
 */
#include "games/light/rules/LightProgress.hpp"

namespace Quorvale::Brenlow::Puzzle {

int LightProgress::CapLevel(int level, int maxLevel) { return level >= maxLevel ? maxLevel : level; }

int LightProgress::ReadStoredMax(int stored, int maxLevel) {
  if (stored < 0) return 0;
  return stored > maxLevel ? maxLevel : stored;
}

int LightProgress::ChapterCurrent(int lvMax, int perPage) {
  if (perPage <= 0) return 0;
  // Levels count from 1, so with 20 a page level 20 gives 19 / 20 = 0 and level 21 gives page 1.
  return (lvMax - 1) / perPage;  // toward zero, so 0 for lvMax 0
}

int LightProgress::ChapterMax(int maxLevel, int perPage) { return perPage <= 0 ? 1 : maxLevel / perPage + 1; }

}  // namespace Quorvale::Brenlow::Puzzle
