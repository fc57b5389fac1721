#include "games/onestroke/rules/OneStroke_Board.hpp"

#include <algorithm>

namespace Quorvale::OneStroke {

void OneStroke_Board::Clear() {
  repeatList = {};
  edges_.clear();
  current_.reset();
  stroke_.clear();
  actions_.clear();
  isWin_ = false;
}

void OneStroke_Board::Load(const OneStroke_Level& level) {
  Clear();
  edges_ = level.edges;
  for (const Edge& edge : edges_) {
    const int32_t s = ConvertStringToNumber(edge.start), e = ConvertStringToNumber(edge.end);
    // A pair named by several edges keeps the larger count, not the sum.
    repeatList[s][e] = std::max(edge.repeat, repeatList[e][s]);
    repeatList[e][s] = std::max(edge.repeat, repeatList[s][e]);
  }
}

bool OneStroke_Board::AnyPassLeft() const {
  for (const auto& row : repeatList)
    for (int32_t v : row)
      if (v >= 1) return true;
  return false;
}

void OneStroke_Board::Step(int32_t s, int32_t e, const std::string& to, UndoAction::Kind kind, const Edge& edge) {
  --repeatList[s][e];
  --repeatList[e][s];
  Push({kind, ConvertStringToNumber(edge.start), ConvertStringToNumber(edge.end), edge.start, edge.end});
  current_ = to;
  stroke_.push_back(to);
}

StepOutcome OneStroke_Board::CheckEdge(const std::string& a, const std::string& b) {
  StepOutcome out;
  if (a == b) return out;
  for (const Edge& edge : edges_) {
    const int32_t s = ConvertStringToNumber(edge.start), e = ConvertStringToNumber(edge.end);
    if (a == edge.start && b == edge.end && repeatList[s][e] > 0) {
      Step(s, e, b, UndoAction::Kind::Forward, edge);
      out.accepted = true;
      return out;
    }
    if (edge.locked) {
      if (a == edge.end && b == edge.start) {
        // Tracing a one-way edge backwards is refused and costs the last step.
        out.oneWayRefused = true;
        out.undone = UndoMovement();
        return out;
      }
    } else if (a == edge.end && b == edge.start && repeatList[e][s] > 0) {
      Step(e, s, b, UndoAction::Kind::Backward, edge);
      out.accepted = true;
      return out;
    }
  }
  return out;
}

StepOutcome OneStroke_Board::Press(const std::string& ball) {
  if (isWin_) return {};
  if (!current_) {
    current_ = ball;
    stroke_.push_back(ball);
    Push({UndoAction::Kind::FirstBall, 0, 0, ball, ball});
    StepOutcome out;
    out.accepted = true;
    out.won = CheckWin();
    return out;
  }
  return Enter(ball);
}

StepOutcome OneStroke_Board::Enter(const std::string& ball) {
  if (isWin_ || !current_) return {};
  StepOutcome out = CheckEdge(*current_, ball);
  if (out.accepted) out.won = CheckWin();
  return out;
}

bool OneStroke_Board::UndoMovement() {
  if (actions_.empty()) return false;
  const UndoAction action = actions_.back();
  actions_.pop_back();
  if (!stroke_.empty()) stroke_.pop_back();
  switch (action.kind) {
    case UndoAction::Kind::FirstBall:
      current_.reset();
      break;
    case UndoAction::Kind::Forward:
      ++repeatList[action.s][action.e];
      ++repeatList[action.e][action.s];
      current_ = action.startId;
      break;
    case UndoAction::Kind::Backward:
      ++repeatList[action.e][action.s];
      ++repeatList[action.s][action.e];
      current_ = action.endId;
      break;
  }
  return true;
}

bool OneStroke_Board::CheckWin() {
  if (AnyPassLeft()) return false;
  isWin_ = true;
  return true;
}

}  // namespace Quorvale::OneStroke
