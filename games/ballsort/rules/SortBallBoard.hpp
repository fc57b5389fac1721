#pragma once
// The ball-sort board as plain data: tubes as stacks of colour ids, the move rule, the move record
// with its undo, the extra tube and the win test. It knows nothing of objects or drawing; the
// components animate what this says, and the solver and generator play by the same rules.
#include <optional>
#include <string>
#include <vector>

#include "games/ballsort/rules/SortBall_LevelGame.hpp"

namespace Quorvale::SortBall {

// One ball from tube `from` to tube `to` (indices into the board, the tubes' IDs).
struct SortBallMove {
  int from = 0;
  int to = 0;
  bool operator==(const SortBallMove&) const = default;
};

enum class MoveCheck {
  Ok,
  NoSuchTube,
  SameTube,
  SourceEmpty,
  SourceComplete,  // a complete tube cannot be selected
  TargetFull,
  ColourMismatch,
};
const char* ToString(MoveCheck check);

class SortBallBoard {
 public:
  static constexpr int kMaxColours = 12;      // ball skins draw at least this many colours
  static constexpr int kMaxTubes = 13;        // the largest board the two-row layout keeps on screen
  static constexpr int kMaxCapacity = 6;      // the tallest tube a row keeps on screen
  static constexpr int kExtraTubeLimit = 13;  // the extra tube is refused from this many tubes on

  SortBallBoard() = default;
  // Tubes bottom ball first, colours from 0. Unchecked; levels come in through FromLevel.
  SortBallBoard(int capacity, std::vector<std::vector<int>> tubes);

  // Empty when the level can be built and played to a win by the game's rules; otherwise why not.
  static std::string Validate(const SortBall_LevelGame& level);
  // The board a valid level builds (colour type t becomes id t - 1), or none with Validate's reason.
  static std::optional<SortBallBoard> FromLevel(const SortBall_LevelGame& level, std::string* reason = nullptr);
  // The level record of this position: pieces tube by tube, bottom first.
  SortBall_LevelGame ToLevel() const;

  int TubeCount() const { return static_cast<int>(tubes_.size()); }
  int Capacity() const { return capacity_; }
  const std::vector<std::vector<int>>& Tubes() const { return tubes_; }
  const std::vector<int>& Tube(int tube) const { return tubes_[tube]; }
  int BallCount(int tube) const { return static_cast<int>(tubes_[tube].size()); }
  int TopColour(int tube) const;  // -1 for an empty tube
  bool IsEmpty(int tube) const { return tubes_[tube].empty(); }
  bool IsFull(int tube) const { return BallCount(tube) >= capacity_; }
  bool IsComplete(int tube) const;  // exactly full, and every ball of one colour
  bool CanSelect(int tube) const;   // holds a ball and is not complete

  MoveCheck CheckMove(SortBallMove move) const;
  std::vector<SortBallMove> LegalMoves() const;
  void LegalMoves(std::vector<SortBallMove>& out) const;  // into a buffer the caller reuses
  // The one place a move changes the board; it is recorded for Undo. False (and no change) when refused.
  bool Apply(SortBallMove move);
  // Puts the last recorded move's ball back on its source tube. False when the record is empty.
  bool Undo();
  const std::vector<SortBallMove>& History() const { return history_; }

  bool CanAddTube() const { return TubeCount() < kExtraTubeLimit; }
  bool AddTube();  // one empty tube of the board's capacity; not part of the move record

  bool IsWon() const;  // every tube empty or complete

  // Sets up another position on this board's tubes (the solver revisits many) and empties the record.
  void SetPosition(const std::vector<std::vector<int>>& tubes);

  // Same capacity and the same balls in the same tubes; the move record does not count.
  bool SamePosition(const SortBallBoard& other) const { return capacity_ == other.capacity_ && tubes_ == other.tubes_; }

 private:
  static SortBallBoard Build(const SortBall_LevelGame& level);  // the level's structure already checked

  int capacity_ = 0;
  std::vector<std::vector<int>> tubes_;
  std::vector<SortBallMove> history_;
};

}  // namespace Quorvale::SortBall
