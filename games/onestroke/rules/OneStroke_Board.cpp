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

std::optional<StrokeMove> OneStroke_Board::Interpret(const BallTouch& touch) const {
  if (isWin_) return std::nullopt;
  if (!current_) {
    if (!touch.press) return std::nullopt;
    return StrokeMove{StrokeMove::Kind::FirstBall, touch.ball, 0};
  }
  return InterpretStep(*current_, touch.ball);
}

std::optional<StrokeMove> OneStroke_Board::InterpretStep(const std::string& a, const std::string& b) const {
  if (isWin_ || !current_ || *current_ != a || a == b) return std::nullopt;
  for (size_t i = 0; i < edges_.size(); ++i) {
    const Edge& edge = edges_[i];
    const int32_t s = ConvertStringToNumber(edge.start), e = ConvertStringToNumber(edge.end);
    if (a == edge.start && b == edge.end && repeatList[s][e] > 0) return StrokeMove{StrokeMove::Kind::Forward, b, i};
    if (edge.locked) {
      // Tracing a one-way edge backwards is refused and costs the last step.
      if (a == edge.end && b == edge.start) return StrokeMove{StrokeMove::Kind::OneWayBack, b, i};
    } else if (a == edge.end && b == edge.start && repeatList[e][s] > 0) {
      return StrokeMove{StrokeMove::Kind::Backward, b, i};
    }
  }
  return std::nullopt;
}

StepOutcome OneStroke_Board::Apply(const StrokeMove& move) {
  StepOutcome out;
  if (isWin_) return out;
  if (move.kind == StrokeMove::Kind::FirstBall) {
    if (current_) return out;
    current_ = move.ball;
    stroke_.push_back(move.ball);
    Push({UndoAction::Kind::FirstBall, 0, 0, move.ball, move.ball});
    out.accepted = true;
    out.won = CheckWin();
    return out;
  }
  if (!current_ || move.edge >= edges_.size()) return out;
  const Edge& edge = edges_[move.edge];
  const int32_t s = ConvertStringToNumber(edge.start), e = ConvertStringToNumber(edge.end);
  switch (move.kind) {
    case StrokeMove::Kind::Forward:
      if (*current_ != edge.start || move.ball != edge.end || repeatList[s][e] <= 0) return out;
      Step(s, e, edge.end, UndoAction::Kind::Forward, edge);
      break;
    case StrokeMove::Kind::Backward:
      if (edge.locked || *current_ != edge.end || move.ball != edge.start || repeatList[e][s] <= 0) return out;
      Step(e, s, edge.start, UndoAction::Kind::Backward, edge);
      break;
    case StrokeMove::Kind::OneWayBack:
      if (!edge.locked || *current_ != edge.end || move.ball != edge.start) return out;
      out.oneWayRefused = true;
      out.undone = UndoMovement();
      return out;
    case StrokeMove::Kind::FirstBall:
      return out;
  }
  out.accepted = true;
  out.won = CheckWin();
  return out;
}

StepOutcome OneStroke_Board::CheckEdge(const std::string& a, const std::string& b) { return Take(InterpretStep(a, b)); }

StepOutcome OneStroke_Board::Press(const std::string& ball) { return Take(Interpret({ball, true})); }

StepOutcome OneStroke_Board::Enter(const std::string& ball) { return Take(Interpret({ball, false})); }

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
