#pragma once
// The play state of one level: the 30 x 30 table of remaining passes, the stroke (its balls in order),
// the head, the undo stack and the win. Every step and every undo is applied here; the game's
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

  // The step from ball a to ball b (vertex ids): the first edge in file order that decides. An
  // accepted step is counted and its undo pushed; a one-way edge traced backwards is refused and
  // takes the last step back.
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
  void Step(int32_t s, int32_t e, const std::string& to, UndoAction::Kind kind, const Edge& edge);

  Table repeatList{};
  std::vector<Edge> edges_;
  std::optional<std::string> current_;
  std::vector<std::string> stroke_;
  std::vector<UndoAction> actions_;
  bool isWin_ = false;
};

}  // namespace Quorvale::OneStroke
