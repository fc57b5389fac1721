#pragma once
// The board's rules: which tile stands where, slides into empty cells, quarter turns, the undo stack,
// and the walk from the start through matching openings. A touch on a tile becomes a move by
// Interpret, which changes nothing; Apply changes the board. Components only animate what this says.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/rollball/rules/RB_LevelFile.hpp"
#include "games/rollball/rules/RB_TileCatalogue.hpp"

namespace Quorvale::RollBall {

enum class DraggedDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

// The neighbour offsets by side index (left, up, right, down), in board coordinates (Y grows upward).
inline constexpr std::array<int, 4> deltaX{-1, 0, 1, 0};
inline constexpr std::array<int, 4> deltaY{0, 1, 0, -1};

struct RB_TileState {
  int32_t id = 0;
  int32_t type = 0;
  int32_t X = 0;
  int32_t Y = 0;
  bool locked = false;
  bool canRotate = false;
  bool start = false;
  bool finishTile = false;
  Openings direction{0, 0, 0, 0};
  int32_t forceDirect = -1;
  int32_t quarterTurns = 0;  // clockwise turns from the template's drawing, 0..3
  int32_t fileIndex = 0;     // the entry's place in the level file
  bool operator==(const RB_TileState&) const = default;
};

// A finger on a tile (its board index) as the game reads it: dragged half a tile in a direction, or
// tapped (no direction).
struct RB_Touch {
  int tile = -1;
  std::optional<DraggedDirection> drag;
  bool operator==(const RB_Touch&) const = default;
};

// What a touch means: a slide of the tile one cell in the direction, or a clockwise quarter turn.
struct RB_Move {
  enum class Kind { Slide, Turn };
  Kind kind = Kind::Slide;
  int tile = -1;
  DraggedDirection direction = DraggedDirection::Left;  // a slide's
  bool operator==(const RB_Move&) const = default;
};

class RB_Board {
 public:
  struct Action {
    enum class Kind { Slide, Turn } kind = Kind::Slide;
    int tile = -1;
    int32_t fromX = 0, fromY = 0;  // a slide's old cell
    bool operator==(const Action&) const = default;
  };

  int32_t WIDTH = 0, HEIGHT = 0;
  std::vector<RB_TileState> tiles;  // file order
  std::vector<Action> listMovements;

  // The board of a level that passed RB_LevelFile::Validate.
  static RB_Board Build(const Level& level, const RB_TileCatalogue& catalogue);
  // A board of tiles already placed (for the solver); tiles outside the board are dropped.
  static RB_Board FromTiles(int32_t width, int32_t height, std::vector<RB_TileState> tiles);
  // Back to a level record: turnable tiles take the kind whose openings they now show.
  Level ToLevel(const RB_TileCatalogue& catalogue) const;

  // The drag direction of a vector: horizontal only when |x| > |y|, so exactly 45 degrees is vertical.
  static DraggedDirection GetDragDirection(float x, float y);
  static int SideOf(DraggedDirection d);
  static DraggedDirection DirectionOfSide(int side);
  // A press becomes a slide once it has travelled half a tile, and a tap while it stays under 0.4 tiles.
  static bool IsDragStep(float travel, int32_t sizeOfUnit) { return travel >= sizeOfUnit / 200.f; }
  static bool IsTap(float travel, int32_t sizeOfUnit) { return travel < sizeOfUnit / 250.f; }
  // The file value of an arrow to its side index, or -1 for none.
  static int32_t ArrowSide(int32_t diretion);
  // The openings after a clockwise quarter turn, and after its undo.
  static Openings TurnedClockwise(const Openings& o) { return {o[3], o[0], o[1], o[2]}; }
  static Openings TurnedBack(const Openings& o) { return {o[1], o[2], o[3], o[0]}; }

  bool IsInBoard(int32_t X, int32_t Y) const { return X >= 0 && Y >= 0 && X < WIDTH && Y < HEIGHT; }
  bool IsEmptyTile(int32_t X, int32_t Y) const { return IsInBoard(X, Y) && At(X, Y) < 0; }
  bool IsTileExist(int32_t X, int32_t Y) const { return IsInBoard(X, Y) && At(X, Y) >= 0; }
  // The tile on a cell, or -1 (also outside the board).
  int TileAt(int32_t X, int32_t Y) const { return IsInBoard(X, Y) ? At(X, Y) : -1; }
  int startTile() const { return start_; }
  int finishTile() const { return finish_; }

  // What a touch means now, or none; changes nothing. A drag slides an unlocked tile into the empty
  // neighbour in its direction; a tap turns a turnable tile.
  std::optional<RB_Move> Interpret(const RB_Touch& touch) const;
  // The one place a move is applied (by Slide or Turn); false, and nothing changes, for a move the
  // board does not allow now. record pushes its undo.
  bool Apply(const RB_Move& move, bool record = true);
  // A stored move in file cells as the touch that makes it, on the board as it stands; none for a cell
  // without a tile or an unknown move.
  std::optional<RB_Touch> TouchOf(const SolutionStep& step, int32_t fileRows) const;

  // A slide needs an unlocked tile and an empty neighbour in the direction; record pushes its undo. A
  // turn needs a turnable tile.
  bool Slide(int tile, DraggedDirection d, bool record = true);
  bool Turn(int tile, bool record = true);
  // Takes the top action off and reverses it; none when the stack is empty.
  std::optional<Action> Undo();

  // The walk from (X, Y), with the map of every tile entered so far to the tile it came from (-1 for
  // the first). Greedy: at each tile the first usable side in the order left, up, right, down.
  bool CHECKNEXT(int32_t X, int32_t Y, std::map<int, int>& hashMap) const;
  // The walk from the start tile; the map when it reaches the finish.
  std::optional<std::map<int, int>> Walk() const;
  bool Solved() const { return Walk().has_value(); }

  // A stored move in file cells, applied as the player would make it (its touch interpreted, the move
  // applied); false when it is not legal.
  bool ApplyStep(const SolutionStep& step, int32_t fileRows);

 private:
  // Puts a tile on its cell (in the board, and free), noting it when it is the start or the finish.
  void Add(const RB_TileState& t);
  int& At(int32_t X, int32_t Y) { return cells_[static_cast<size_t>(Y * WIDTH + X)]; }
  int At(int32_t X, int32_t Y) const { return cells_[static_cast<size_t>(Y * WIDTH + X)]; }
  std::vector<int> cells_;
  int start_ = -1, finish_ = -1;
};

}  // namespace Quorvale::RollBall
