#pragma once
// The path rules of one level, without the engine: which cell may follow the path's end, how hidden
// cells take numbers, the two undo actions, the guide queue, the taken-numbers table and the count
// of cells still to enter. The game's components animate what this state says.
#include <array>
#include <deque>
#include <vector>

#include "games/numberpath/rules/CN_Level.hpp"

namespace Quorvale::ChainsNumber {

struct CN_Cell {
  int idNumber = 1;      // the number from the file; 0 on a wall
  int idNumberTemp = 1;  // the number it carries now, -1 for none
  bool show = false;     // shown from the file
  bool locked = false;   // a wall
  int X = 0, Y = 0;
};

enum class CN_StepKind {
  Refused,        // not a neighbour, a wall, or the number does not follow
  GuideFinished,  // guided mode with nothing left to guide
  Numbered,       // the cell gets (or keeps) the next number; undone by a numbered undo
  Plain,          // a cell whose number already showed
};

struct CN_Undo {
  bool numbered = false;
  int cell = -1;
};

class CN_PathRules {
 public:
  static constexpr int kTableSize = 200;

  std::vector<CN_Cell> cells;  // every cell of the level, in file order
  std::vector<int> stackPoints;
  std::array<int, kTableSize> hashNumber{};
  int countNumber = 0;
  std::deque<int> listTutorial;  // the cells of 2..N in number order; the guide's queue
  std::vector<int> listEffect;   // the same cells, for the guide pulse
  int numberEffect = 0;          // index into listEffect of the next cell to pulse
  std::vector<CN_Undo> movements;
  bool isInTutorial = false;
  int largest = 0;  // N, after Load
  int col = 0, row = 0;

  // Empties everything, as a level set-up does before loading.
  void Reset();
  // Builds the state of a record that passed CN_LevelFile::Validate.
  void Load(const CN_Level& level);

  // The steps to the eight cells around a cell, row by row from below; the path moves only by them.
  static constexpr int kAroundX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
  static constexpr int kAroundY[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  // The same cell or one of the eight around it.
  static bool CheckSafeConnect(int x1, int y1, int x2, int y2);
  int End() const { return stackPoints.empty() ? -1 : stackPoints.back(); }
  bool OnPath(int cell) const;
  // The cell at grid (x, y), -1 for none.
  int CellAt(int x, int y) const;

  // What a step from the path's end onto `cell` would be, without changing anything.
  CN_StepKind Test(int cell) const;
  // Tests and applies: the pulse index advances, the cell is pushed and its number marked taken, the
  // count drops, the undo is recorded; in guided mode the queue's head is taken off.
  CN_StepKind Step(int cell);
  // Pops and runs the newest undo action; false when none is recorded.
  bool Undo();
  // The hint: guided mode on and every step undone, newest first. False (and nothing changes) when
  // guided mode was already on.
  bool StartGuide();
  bool Won() const { return countNumber == 0; }
  // The queue's head, -1 when empty.
  int GuideHead() const { return listTutorial.empty() ? -1 : listTutorial.front(); }
};

}  // namespace Quorvale::ChainsNumber
