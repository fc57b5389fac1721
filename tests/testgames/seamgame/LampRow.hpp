#pragma once
// The seam game's rules: a row of lamps lit one by one from the left; the level is won when all are lit.
// Small, but shaped as every game's rules are (a tap turned into a move by a pure function, the move
// applied in one place), so that the shared walks visit the game through its folder alone.
#include <optional>

namespace seamgame {

class LampRow {
 public:
  explicit LampRow(int lamps = 3) : lamps_(lamps) {}
  // The lamp a tap on lamp `lamp` lights: only the next unlit one.
  std::optional<int> Interpret(int lamp) const {
    if (lamp != lit_) return std::nullopt;
    return lamp;
  }
  // Lights the lamp a move names; any other is refused, nothing changed.
  void Apply(int lamp) {
    if (Interpret(lamp)) ++lit_;
  }
  int lamps() const { return lamps_; }
  int lit() const { return lit_; }
  bool won() const { return lit_ == lamps_; }
  bool operator==(const LampRow&) const = default;

 private:
  int lamps_;
  int lit_ = 0;
};

}  // namespace seamgame
