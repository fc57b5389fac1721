#pragma once
// The play state of one level: the 30 x 30 table of remaining passes, the stroke (its balls in order),
// the head, the undo stack and the win. A touch on a ball becomes a move by Interpret, which changes
// nothing; Apply is the one place a move changes the board and records its undo. The game's
// components draw what this state says.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/onestroke/rules/OneStroke_Level.hpp"

namespace Quorvale::OneStroke {

// What an undo takes back: the first ball of a stroke, or one step along an edge.
struct UndoAction {
  enum class Kind { FirstBall, Forward, Backward };
  Kind kind = Kind::FirstBall;
  int32_t s = 0, e = 0;        // table indices of the edge's start and end
  std::string startId, endId;  // the edge's ends (the first ball: its id in both)
};

// A touch on a ball as the game reads it: the finger pressed on it, or, held down, entered it.
struct BallTouch {
  std::string ball;
  bool press = false;
  bool operator==(const BallTouch&) const = default;
};

// What a touch means for the stroke: its first ball, a step along an edge (in the file's direction or
// against it), or a one-way edge traced backwards, which is refused and takes the last step back.
struct StrokeMove {
  enum class Kind { FirstBall, Forward, Backward, OneWayBack };
  Kind kind = Kind::FirstBall;
  std::string ball;  // the first ball, or the ball the step goes to
  size_t edge = 0;   // the deciding edge in file order (not for the first ball)
  bool operator==(const StrokeMove&) const = default;
};

// What one press or step did, for the components to show.
struct StepOutcome {
  bool accepted = false;       // the stroke grew by one ball
  bool oneWayRefused = false;  // a one-way edge was tried backwards: the direction help, one step undone
  bool undone = false;         // that refusal took a step back
  bool won = false;            // the level is won by this press or step
};

class OneStroke_Board {
 public:
  using Table = std::array<std::array<int32_t, kTableSize>, kTableSize>;

  // A fresh board for a checked record (Validate passed): the table filled by the max rule, no
  // stroke, no undo, not won.
  void Load(const OneStroke_Level& level);
  void Clear();

  // What a touch means now, or none; changes nothing. A press with no stroke starts one on its ball;
  // otherwise a press or an entry is a step from the head. Nothing after the win.
  std::optional<StrokeMove> Interpret(const BallTouch& touch) const;
  // The step from the head a to ball b (vertex ids): the first edge in file order that decides; none
  // when a is not the head, b is a, or no edge between them has a pass left that way.
  std::optional<StrokeMove> InterpretStep(const std::string& a, const std::string& b) const;
  // The one place a move changes the board. An accepted step is counted, its undo pushed and the win
  // checked; a one-way refusal takes the last step back. A move the board does not allow now (after
  // the win, a first ball while a stroke has a head, a step not from the head or over a pair with no
  // pass left that way) changes nothing and answers an empty outcome.
  StepOutcome Apply(const StrokeMove& move);

  // Interpret and Apply in one: the step from the head a to ball b.
  StepOutcome CheckEdge(const std::string& a, const std::string& b);
  // A press on a ball: the first ball of a stroke, or a step from the head.
  StepOutcome Press(const std::string& ball);
  // The pointer, held down, entered a ball: a step from the head when there is one.
  StepOutcome Enter(const std::string& ball);
  // Takes the last step back; false (and nothing changes) when there is nothing to undo.
  bool UndoMovement();
  // True when no pass is left; the first such check marks the level won.
  bool CheckWin();

  int32_t Remaining(int32_t s, int32_t e) const { return repeatList[s][e]; }
  bool AnyPassLeft() const;
  const std::optional<std::string>& current() const { return current_; }
  // The balls of the stroke in order, the head last.
  const std::vector<std::string>& stroke() const { return stroke_; }
  size_t undoCount() const { return actions_.size(); }
  bool IsWin() const { return isWin_; }
  const std::vector<Edge>& edges() const { return edges_; }
  const Table& table() const { return repeatList; }

 private:
  void Push(UndoAction action) { actions_.push_back(std::move(action)); }
  StepOutcome Take(const std::optional<StrokeMove>& move) { return move ? Apply(*move) : StepOutcome{}; }
  void Step(int32_t s, int32_t e, const std::string& to, UndoAction::Kind kind, const Edge& edge);

  Table repeatList{};
  std::vector<Edge> edges_;
  std::optional<std::string> current_;
  std::vector<std::string> stroke_;
  std::vector<UndoAction> actions_;
  bool isWin_ = false;
};

}  // namespace Quorvale::OneStroke
