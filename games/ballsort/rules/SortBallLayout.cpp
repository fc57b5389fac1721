#include "games/ballsort/rules/SortBallLayout.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvale::SortBall {

float SortBallLayout::BaseSize(float aspect) { return aspect <= 0.5625f ? 10.8f / (2.f * aspect) : 9.6f; }

SortBallLayout SortBallLayout::Compute(int tubes, int capacity, float aspect, float paddingTop, float heighOfTube) {
  SortBallLayout layout;
  const float base = BaseSize(aspect);
  layout.cameraSize = base;

  // The row count is a hint from rows of five; a board of eight or more widens its rows until
  // two rows hold it, and zooms out by the capacity so the taller rows still fit.
  int rowsHint = static_cast<int>(std::lround(tubes / 5.0));
  int perRow = 5;
  while (rowsHint >= 2) {
    ++perRow;
    rowsHint = tubes / perRow;
    layout.cameraSize = std::min(base + static_cast<float>(capacity), 15.f);
  }
  layout.perRow = perRow;

  float y = -base / 4.2f;
  if (rowsHint == 1 && tubes > perRow) y = heighOfTube * static_cast<float>(capacity) / 4.2f;

  for (int placed = 0; placed < tubes;) {
    int k = std::min(perRow, tubes - placed);
    for (int j = 0; j < k; ++j) layout.positions.push_back({static_cast<float>(2 * j + 1 - k), y});
    layout.rowSizes.push_back(k);
    placed += k;
    y -= paddingTop + heighOfTube * static_cast<float>(capacity);
  }
  return layout;
}

bool SortBallLayout::FitsScreen(int capacity, float aspect) const {
  const float halfHeight = cameraSize;
  const float halfWidth = cameraSize * aspect;
  const float lift = kTubeHeightPerSlot * static_cast<float>(capacity) + kBallRadius;
  for (const SortBallPoint& p : positions) {
    if (std::fabs(p.x) + kTubeHalfWidth > halfWidth) return false;
    if (p.y + lift > halfHeight || p.y - kBelowBottomBall < -halfHeight) return false;
  }
  return true;
}

bool SortBallLayout::FitsAllScreens(int tubes, int capacity) {
  // Width is tightest on the narrowest screen; height on any screen of 9:16 or wider, where the
  // camera no longer grows with the narrowing. These three bound every aspect in between.
  for (float aspect : {kNarrowestAspect, 0.5625f, kWidestAspect}) {
    if (!Compute(tubes, capacity, aspect).FitsScreen(capacity, aspect)) return false;
  }
  return true;
}

}  // namespace Quorvale::SortBall
