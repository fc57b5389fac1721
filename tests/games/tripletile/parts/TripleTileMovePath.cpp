// TripleTile's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Store.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "games/tripletile/rules/TileRules.hpp"
#include "games/tripletile/rules/TileSolver.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

// Adapts the triple-tile rules to the typed MovePath suite, which is instantiated with this struct
// at the end. Start deals shipped level 40 from a fixed seed, and the rule-side methods then work
// on the state they are given. Prepare stores the same level number for the app, while Open,
// InScene and Give drive the real scene. InScene returns null when there is no board, but Give
// dereferences the board at once, so it may run only while one exists.
struct TripleTileGame {
  using Rules = Quorvale::Tesselot::TripleGame;
  using Input = Quorvale::Tesselot::Place;
  using Move = Quorvale::Tesselot::TileMove;

  static Rules Start() {
    using namespace Quorvale::Tesselot;
    std::string error;
    auto level = ParseLevel(Resource("Level/40"), &error);
    EXPECT_TRUE(level.has_value()) << error;
    const LevelShape shape = ShapeOf(*level);
    std::mt19937_64 rng(40);
    return Rules(shape, DrawKinds(shape.Tiles(), 40, rng));
  }
  static std::vector<Input> Inputs(const Rules& g) {
    std::vector<Input> out;
    // Each axis runs from one before the board to one past it, so places just outside are offered
    // too: one layer of 2 by 2 gives 3 * 4 * 4 = 48 inputs.
    for (int z = -1; z <= g.board().layers(); ++z)
      for (int y = -1; y <= g.board().height(); ++y)
        for (int x = -1; x <= g.board().width(); ++x) out.push_back({z, y, x});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& g, const Input& p) { return g.Interpret(p); }
  static void Apply(Rules& g, const Move& m) { g.Apply(m); }
  static std::vector<Input> Solution(const Rules& g) {
    auto plan = Quorvale::Tesselot::TileSolver::Solve(g);
    EXPECT_TRUE(plan.won);
    return plan.order;
  }
  static std::vector<Move> Refused(const Rules& g) {
    std::vector<Move> out;
    // A place that yields no move is wrapped into one by hand, giving callers moves that Interpret
    // itself would not hand out.
    for (const Input& p : Inputs(g))
      if (!g.Interpret(p)) out.push_back({p});
    return out;
  }
  static bool Won(const Rules& g) { return g.won(); }
  static const Rules& Key(const Rules& g) { return g; }

  static void Prepare() { engine::Store::SetInt("TilePuzzle", 40); }
  static void Open() {
    hubtest::Tap("Tesselot");
    hubtest::Seconds(3.8f);  // the hub's loading bar, then the layers slide in
  }
  static const Rules* InScene() {
    auto* b = Quorvale::Tesselot::Board::Instance();
    return b ? &b->game() : nullptr;
  }
  static void Give(const Input& p) {
    auto* t = Quorvale::Tesselot::Board::Instance()->TileAt(p);
    ASSERT_NE(t, nullptr);
    hubtest::Tap(t->object().name());
    hubtest::Seconds(0.6f);  // the slide into the tray, and a triple's leaving
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(TripleTile, MovePath, TripleTileGame);

}  // namespace movepathtest
