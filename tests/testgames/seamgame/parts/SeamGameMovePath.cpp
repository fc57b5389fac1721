// The seam game's part of the move-path walk (tests/movepath/MovePath.hpp): a tap names a lamp; only
// the next unlit one lights.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/movepath/MovePath.hpp"
#include "tests/testgames/seamgame/Lamps.hpp"

namespace movepathtest {

struct SeamGame {
  using Rules = seamgame::LampRow;
  using Input = int;
  using Move = int;

  static Rules Start() { return Rules(); }
  static std::vector<Input> Inputs(const Rules& r) {
    std::vector<Input> out;
    // Goes one past each end, so taps on lamps that do not exist are tried too: three lamps give
    // -1, 0, 1, 2, 3.
    for (int i = -1; i <= r.lamps(); ++i) out.push_back(i);
    return out;
  }
  static std::optional<Move> Interpret(const Rules& r, const Input& i) { return r.Interpret(i); }
  static void Apply(Rules& r, const Move& m) { r.Apply(m); }
  static std::vector<Input> Solution(const Rules& r) {
    std::vector<Input> out;
    // Starts at the next unlit lamp, so a row already begun gets only the rest: with one of three
    // lit, 1 and 2.
    for (int i = r.lit(); i < r.lamps(); ++i) out.push_back(i);
    return out;
  }
  static std::vector<Move> Refused(const Rules& r) {
    std::vector<Move> out;
    // Input and Move are both int, so a tap that Interpret turns down can itself stand as a
    // refused move: with one of three lit, -1, 0, 2 and 3.
    for (const Input& i : Inputs(r))
      if (!r.Interpret(i)) out.push_back(i);
    return out;
  }
  static bool Won(const Rules& r) { return r.won(); }
  static int Key(const Rules& r) { return r.lit(); }

  static void Prepare() {}
  static void Open() {
    hubtest::Tap("SeamTest");
    hubtest::Seconds(3.f);  // the hub's loading bar
  }
  static const Rules* InScene() { return seamgame::ShownRow(); }
  static void Give(const Input& i) {
    hubtest::Tap("SeamLamp" + std::to_string(i));
    hubtest::Frames(2);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(SeamGame, MovePath, SeamGame);

}  // namespace movepathtest
