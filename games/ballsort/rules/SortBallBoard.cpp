#include "games/ballsort/rules/SortBallBoard.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace Quorvale::SortBall {

const char* ToString(MoveCheck check) {
  switch (check) {
    case MoveCheck::Ok:
      return "ok";
    case MoveCheck::NoSuchTube:
      return "no such tube";
    case MoveCheck::SameTube:
      return "source and target are the same tube";
    case MoveCheck::SourceEmpty:
      return "source tube is empty";
    case MoveCheck::SourceComplete:
      return "source tube is complete";
    case MoveCheck::TargetFull:
      return "target tube is full";
    case MoveCheck::ColourMismatch:
      return "target's top ball is another colour";
  }
  return "?";
}

SortBallBoard::SortBallBoard(int capacity, std::vector<std::vector<int>> tubes)
    : capacity_(capacity), tubes_(std::move(tubes)) {}

std::string SortBallBoard::Validate(const SortBall_LevelGame& level) {
  if (level.tube < 1 || level.tube > kMaxTubes)
    return "tube count " + std::to_string(level.tube) + " is outside 1.." + std::to_string(kMaxTubes);
  if (level.max < 1 || level.max > kMaxCapacity)
    return "capacity " + std::to_string(level.max) + " is outside 1.." + std::to_string(kMaxCapacity);
  if (level.pieces.empty()) return "the level has no balls";

  std::vector<int> perTube(level.tube, 0);
  std::map<int, int> perColour;
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    const SortBall_LevelGame::Ball& ball = level.pieces[i];
    std::string where = "piece " + std::to_string(i) + ": ";
    if (ball.tube < 1 || ball.tube > level.tube)
      return where + "tube " + std::to_string(ball.tube) + " is outside 1.." + std::to_string(level.tube);
    if (ball.type < 1 || ball.type > kMaxColours)
      return where + "colour " + std::to_string(ball.type) + " is outside 1.." + std::to_string(kMaxColours);
    if (++perTube[ball.tube - 1] > level.max)
      return "tube " + std::to_string(ball.tube) + " holds more than " + std::to_string(level.max) + " balls";
    ++perColour[ball.type];
  }
  // A won board has every ball in a full tube of one colour, so each colour fills whole tubes.
  for (const auto& [colour, count] : perColour) {
    if (count % level.max != 0)
      return "colour " + std::to_string(colour) + " has " + std::to_string(count) +
             " balls, not a multiple of the capacity " + std::to_string(level.max);
  }
  // Nothing moves off complete tubes or out of empty ones, so a sorted start never reaches a win.
  if (Build(level).IsWon()) return "the level starts sorted";
  return {};
}

std::optional<SortBallBoard> SortBallBoard::FromLevel(const SortBall_LevelGame& level, std::string* reason) {
  std::string why = Validate(level);
  if (reason) *reason = why;
  if (!why.empty()) return std::nullopt;
  return Build(level);
}

SortBallBoard SortBallBoard::Build(const SortBall_LevelGame& level) {
  std::vector<std::vector<int>> tubes(level.tube);
  for (const SortBall_LevelGame::Ball& ball : level.pieces) tubes[ball.tube - 1].push_back(ball.type - 1);
  return SortBallBoard(level.max, std::move(tubes));
}

SortBall_LevelGame SortBallBoard::ToLevel() const {
  SortBall_LevelGame level;
  level.tube = TubeCount();
  level.max = capacity_;
  for (int t = 0; t < TubeCount(); ++t) {
    for (int slot = 0; slot < BallCount(t); ++slot) {
      SortBall_LevelGame::Ball ball;
      ball.id = static_cast<int>(level.pieces.size());
      ball.type = tubes_[t][slot] + 1;
      ball.tube = t + 1;
      ball.possition = slot;
      level.pieces.push_back(ball);
    }
  }
  return level;
}

int SortBallBoard::TopColour(int tube) const { return tubes_[tube].empty() ? -1 : tubes_[tube].back(); }

bool SortBallBoard::IsComplete(int tube) const {
  const std::vector<int>& balls = tubes_[tube];
  return BallCount(tube) == capacity_ &&
         std::all_of(balls.begin(), balls.end(), [&](int colour) { return colour == balls.front(); });
}

bool SortBallBoard::CanSelect(int tube) const { return !IsEmpty(tube) && !IsComplete(tube); }

MoveCheck SortBallBoard::CheckMove(SortBallMove move) const {
  if (move.from < 0 || move.from >= TubeCount() || move.to < 0 || move.to >= TubeCount()) return MoveCheck::NoSuchTube;
  if (move.from == move.to) return MoveCheck::SameTube;
  if (IsEmpty(move.from)) return MoveCheck::SourceEmpty;
  if (IsComplete(move.from)) return MoveCheck::SourceComplete;
  if (IsFull(move.to)) return MoveCheck::TargetFull;
  if (!IsEmpty(move.to) && TopColour(move.to) != TopColour(move.from)) return MoveCheck::ColourMismatch;
  return MoveCheck::Ok;
}

std::vector<SortBallMove> SortBallBoard::LegalMoves() const {
  std::vector<SortBallMove> moves;
  LegalMoves(moves);
  return moves;
}

void SortBallBoard::LegalMoves(std::vector<SortBallMove>& out) const {
  // CheckMove's rule with the source's tests hoisted out of the inner loop: the solver lives here.
  out.clear();
  for (int from = 0; from < TubeCount(); ++from) {
    if (!CanSelect(from)) continue;
    int colour = TopColour(from);
    for (int to = 0; to < TubeCount(); ++to) {
      if (to != from && !IsFull(to) && (IsEmpty(to) || TopColour(to) == colour)) out.push_back({from, to});
    }
  }
}

bool SortBallBoard::Apply(SortBallMove move) {
  if (CheckMove(move) != MoveCheck::Ok) return false;
  tubes_[move.to].push_back(tubes_[move.from].back());
  tubes_[move.from].pop_back();
  history_.push_back(move);
  return true;
}

bool SortBallBoard::Undo() {
  if (history_.empty()) return false;
  // The reverse move may break the move rule (its target can be complete or of another colour),
  // so it is applied directly: it restores the position the recorded move started from.
  SortBallMove last = history_.back();
  history_.pop_back();
  tubes_[last.from].push_back(tubes_[last.to].back());
  tubes_[last.to].pop_back();
  return true;
}

bool SortBallBoard::AddTube() {
  if (!CanAddTube()) return false;
  tubes_.emplace_back();
  return true;
}

void SortBallBoard::SetPosition(const std::vector<std::vector<int>>& tubes) {
  tubes_ = tubes;
  history_.clear();
}

bool SortBallBoard::IsWon() const {
  for (int t = 0; t < TubeCount(); ++t) {
    if (!IsEmpty(t) && !IsComplete(t)) return false;
  }
  return true;
}

}  // namespace Quorvale::SortBall
