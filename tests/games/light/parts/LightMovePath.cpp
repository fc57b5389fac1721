// Light's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Store.hpp"
#include "engine/render/Camera.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/rules/LightBoard.hpp"
#include "games/light/rules/LightSolver.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

// Gives the shared move-path suite what it needs to walk Light: a board read from resources, taps
// to try, the rules' answers, and a way to make the same taps in the running app. Start and
// Prepare share kLevel, so the rules' board and the scene begin at the same level. Prepare stores
// the progress Open enters the game with, so it must run first; InScene and Give then work on the
// opened scene.
struct LightGame {
  using Rules = Quorvale::Brenlow::Puzzle::LightBoard;
  using Input = Quorvale::Brenlow::Puzzle::Tap;
  using Move = Quorvale::Brenlow::Puzzle::Tap;
  static constexpr int kLevel = 3;

  static Rules Start() {
    using namespace Quorvale::Brenlow::Puzzle;
    auto catalogue = ReadCatalogue(Resource(kCatalogueResource));
    EXPECT_TRUE(catalogue.catalogue.has_value()) << catalogue.error;
    auto read = ReadLevel(Resource(LevelResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    return LightBoard::FromLevel(read.level, *catalogue.catalogue);
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    // Both loops run one cell past the board on every side: a 3 by 3 board gives 25 taps, 16 of
    // them outside it.
    for (int y = -1; y <= b.row(); ++y)
      for (int x = -1; x <= b.col(); ++x) out.push_back({x, y});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& t) { return b.Interpret(t.x, t.y); }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  static std::vector<Input> Solution(const Rules& b) {
    auto r = Quorvale::Brenlow::Puzzle::LightSolver::Solve(b);
    EXPECT_TRUE(r.solved);
    return r.taps;
  }
  // Keeps the taps Interpret gives no move for. They can be returned as moves because Input and
  // Move are the same type.
  static std::vector<Move> Refused(const Rules& b) {
    std::vector<Move> out;
    for (const Input& t : Inputs(b))
      if (!b.Interpret(t.x, t.y)) out.push_back(t);
    return out;
  }
  static bool Won(const Rules& b) { return b.IsWon(); }
  static const Rules& Key(const Rules& b) { return b; }

  static void Prepare() {
    engine::Store::SetInt("Light", 1);
    engine::Store::SetInt("MAX", kLevel);
    engine::Store::SetInt("SOUND", 1);
  }
  static void Open() {
    hubtest::Tap("Light");
    hubtest::Seconds(3.5f);
  }
  // Null while there is no PuzzleManager. Otherwise it points into the live board, so its contents
  // change with later taps.
  static const Rules* InScene() {
    auto* pm = Quorvale::Brenlow::Puzzle::PuzzleManager::Instance();
    return pm ? &pm->board() : nullptr;
  }
  static void Give(const Input& t) {
    auto& pm = *Quorvale::Brenlow::Puzzle::PuzzleManager::Instance();
    const engine::Vec3 p = pm.CellPosition(t.x, t.y);
    TapWorld(pm.cameras.empty() ? engine::Camera::main() : pm.cameras.front(), {p.x, p.y});
    hubtest::Seconds(0.22f);  // the turn shows before the next tap
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Light, MovePath, LightGame);

}  // namespace movepathtest
