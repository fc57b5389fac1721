/*
 * Holds the state of one board in play and the rules for moving along it. Load fills it from a
 * level record; after that Test judges a step without changing anything, Step carries it out and
 * records it, and Undo takes the latest one back. stackPoints is the path with the start at its
 * bottom, hashNumber marks the numbers already taken, and countNumber is how many cells remain to
 * be stepped on. Step and Undo must change these together.
 */
#include "games/numberpath/rules/CN_PathRules.hpp"

#include <algorithm>

namespace Quorvale::ChainsNumber {

// Load appends cells and counts on from the present countNumber, so a used object has to be reset
// first. isInTutorial is not touched here.
void CN_PathRules::Reset() {
  cells.clear();
  stackPoints.clear();
  hashNumber.fill(0);
  countNumber = 0;
  listTutorial.clear();
  listEffect.clear();
  numberEffect = 0;
  movements.clear();
  largest = 0;
  col = row = 0;
}

void CN_PathRules::Load(const CN_Level& level) {
  col = level.col;
  row = level.row;
  // Cell index by number, needed because the file may list cells in any order. Cells numbered 3,
  // 1, 2 give the path {1} and the guide list {2, 0}, with largest 3 and countNumber ending at 2.
  std::vector<int> recorded(kTableSize, -1);
  for (const CN_Level::Grid& g : level.grid) {
    CN_Cell c;
    c.idNumber = g.num;
    c.show = g.show;
    c.locked = g.num == 0;
    c.X = g.x;
    c.Y = g.y;
    c.idNumberTemp = c.show ? c.idNumber : -1;  // a wall marked shown carries 0
    const int index = static_cast<int>(cells.size());
    cells.push_back(c);
    if (g.num != 0) ++countNumber;
    // A shown wall carries 0 and marks nothing a player could reach.
    if (g.show && g.num < kTableSize) hashNumber[static_cast<size_t>(g.num)] = 1;
    if (g.num == 1) {
      stackPoints.push_back(index);
    } else if (g.num > 0 && g.num < kTableSize && recorded[static_cast<size_t>(g.num)] < 0) {
      recorded[static_cast<size_t>(g.num)] = index;
    }
  }
  for (int k = 2; k <= countNumber && k < kTableSize; ++k) {
    const int cell = recorded[static_cast<size_t>(k)];
    if (cell < 0) continue;
    listTutorial.push_back(cell);
    listEffect.push_back(cell);
    if (k == countNumber) {
      // The largest number always shows, whatever the file says.
      CN_Cell& last = cells[static_cast<size_t>(cell)];
      last.show = true;
      last.idNumberTemp = last.locked ? -1 : last.idNumber;
      hashNumber[static_cast<size_t>(k)] = 1;
    }
  }
  // Taken before the decrement below, so largest keeps the full count while countNumber goes on to
  // mean the cells left.
  largest = countNumber;
  if (countNumber > 0) --countNumber;  // the start cell is already on the path
}

// Counts a cell as connected to itself; Test therefore refuses the path's end before asking.
bool CN_PathRules::CheckSafeConnect(int x1, int y1, int x2, int y2) {
  const long dx = static_cast<long>(x2) - x1, dy = static_cast<long>(y2) - y1;
  if (dx == 0 && dy == 0) return true;
  for (int d = 0; d < 8; ++d)
    if (dx == kAroundX[d] && dy == kAroundY[d]) return true;
  return false;
}

bool CN_PathRules::OnPath(int cell) const {
  return std::find(stackPoints.begin(), stackPoints.end(), cell) != stackPoints.end();
}

int CN_PathRules::CellAt(int x, int y) const {
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i].X == x && cells[i].Y == y) return static_cast<int>(i);
  return -1;
}

CN_StepKind CN_PathRules::Test(int cell) const {
  const int end = End();
  if (end < 0 || cell < 0 || cell >= static_cast<int>(cells.size()) || cell == end) return CN_StepKind::Refused;
  const CN_Cell& c = cells[static_cast<size_t>(cell)];
  const CN_Cell& e = cells[static_cast<size_t>(end)];
  if (!CheckSafeConnect(c.X, c.Y, e.X, e.Y)) return CN_StepKind::Refused;
  if (c.locked) return CN_StepKind::Refused;
  if (isInTutorial) {
    if (listTutorial.empty()) return CN_StepKind::GuideFinished;
    // In the guide the one accepted cell is the front of the list, whether its number is shown or
    // hidden.
    return listTutorial.front() == cell ? CN_StepKind::Numbered : CN_StepKind::Refused;
  }
  const int next = e.idNumberTemp + 1;
  // Keeps next within hashNumber; an end cell without a number (-1) gives 0 and is refused.
  if (next <= 0 || next >= kTableSize) return CN_StepKind::Refused;
  // A blank cell may take the next number only if no cell has it yet. With the path at 4 and a
  // shown 5 elsewhere, a blank neighbour is refused and the player must reach that 5.
  if (c.idNumberTemp == -1)
    return hashNumber[static_cast<size_t>(next)] == 0 ? CN_StepKind::Numbered : CN_StepKind::Refused;
  if (!OnPath(cell) && c.idNumberTemp == next) return CN_StepKind::Plain;
  return CN_StepKind::Refused;
}

CN_StepKind CN_PathRules::Step(int cell) {
  const CN_StepKind kind = Test(cell);
  if (kind == CN_StepKind::Refused || kind == CN_StepKind::GuideFinished) return kind;
  // Read before the push, because afterwards End() would be the new cell.
  const int next = cells[static_cast<size_t>(End())].idNumberTemp + 1;
  if (numberEffect < static_cast<int>(listEffect.size())) ++numberEffect;
  CN_Cell& c = cells[static_cast<size_t>(cell)];
  // A guided step can land on a shown cell, which keeps the number it has.
  if (kind == CN_StepKind::Numbered && !c.show) c.idNumberTemp = next;
  stackPoints.push_back(cell);
  if (c.idNumberTemp >= 0 && c.idNumberTemp < kTableSize) hashNumber[static_cast<size_t>(c.idNumberTemp)] = 1;
  --countNumber;
  movements.push_back({kind == CN_StepKind::Numbered, cell});
  if (isInTutorial && !listTutorial.empty()) listTutorial.pop_front();
  return kind;
}

bool CN_PathRules::Undo() {
  if (movements.empty()) return false;
  const CN_Undo u = movements.back();
  movements.pop_back();
  --numberEffect;
  ++countNumber;
  // The start cell belongs to the path from Load on and is never popped.
  if (stackPoints.size() > 1) stackPoints.pop_back();
  // A plain step leaves its mark in hashNumber, since a shown number counts as taken from Load on.
  if (u.numbered) {
    CN_Cell& c = cells[static_cast<size_t>(u.cell)];
    if (c.idNumberTemp >= 0 && c.idNumberTemp < kTableSize) hashNumber[static_cast<size_t>(c.idNumberTemp)] = 0;
    if (!c.show) c.idNumberTemp = -1;
  }
  return true;
}

bool CN_PathRules::StartGuide() {
  if (isInTutorial) return false;
  isInTutorial = true;
  // Winds the path back to the start cell. Steps outside the guide do not shorten listTutorial, so
  // its front is then the cell that follows the start.
  while (Undo()) {
  }
  return true;
}

}  // namespace Quorvale::ChainsNumber
