// DotPath's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/LoadScene.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "games/dotpath/rules/StartSolver.hpp"
#include "games/dotpath/rules/StrokeBoard.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

// Dot path: the finger names a cell next to the stroke's end; the stroke grows onto it.
struct DotPathGame {
  using Rules = Trazel::StrokeBoard;
  using Input = Trazel::Cell;
  using Move = Trazel::Cell;
  static constexpr int kLevel = 30;

  static Trazel::Level Level() {
    auto read = Trazel::ReadLevel(Resource(Trazel::LevelResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    return read.level;
  }
  static Rules Start() {
    Rules b;
    const Trazel::Level level = Level();
    b.Load(level);
    Trazel::Cell start;
    EXPECT_TRUE(Rules::FindStart(level, &start));
    b.SetFirstPoint(start);
    return b;
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (int y = -1; y <= b.rows(); ++y)
      for (int x = -1; x <= b.cols(); ++x) out.push_back({x, y});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& c) {
    if (!b.CanAdd(c)) return std::nullopt;
    return c;
  }
  static void Apply(Rules& b, const Move& c) { b.Add(c); }
  static std::vector<Input> Solution(const Rules& b) {
    auto r = Trazel::StartSolver::Solve(b.Columns(), b.current());
    EXPECT_TRUE(r.found);
    return r.stroke.empty() ? r.stroke : std::vector<Input>(r.stroke.begin() + 1, r.stroke.end());
  }
  static std::vector<Move> Refused(const Rules& b) {
    std::vector<Move> out;
    for (const Input& c : Inputs(b))
      if (!b.CanAdd(c)) out.push_back(c);
    return out;
  }
  static bool Won(const Rules& b) { return b.AllCovered(); }
  static auto Key(const Rules& b) { return std::tuple(b.stroke(), b.Columns()); }

  static void Prepare() {
    engine::Store::SetInt("Trazel", 0);
    engine::Store::SetInt("C", kLevel);
    engine::Store::SetInt("COIN", 0);
  }
  static void Open() {
    hubtest::Tap("TRZ");
    hubtest::Seconds(2.5f + Trazel::LoadScene::kSeconds + 0.2f);  // the hub's overlay, then the game's
  }
  static const Rules* InScene() {
    auto* b = Trazel::Board::Instance();
    return b ? &b->state : nullptr;
  }
  // The finger down on the stroke's end, over to the cell, and up.
  static void Give(const Input& c) {
    auto& board = *Trazel::Board::Instance();
    auto at = [&](Trazel::Cell cell) {
      const engine::Vec3 p = board.board.at(cell.x).at(cell.y)->transform().position();
      return engine::Camera::main()->WorldToScreenPoint({p.x, p.y});
    };
    engine::Input::InjectPress(at(board.state.current()));
    hubtest::Frames(1);
    engine::Input::InjectMove(at(c));
    hubtest::Frames(1);
    engine::Input::InjectRelease(at(c));
    hubtest::Frames(1);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(DotPath, MovePath, DotPathGame);

}  // namespace movepathtest
