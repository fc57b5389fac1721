// RollBall's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Store.hpp"
#include "engine/render/Camera.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_Tile.hpp"
#include "games/rollball/rules/RB_Board.hpp"
#include "tests/movepath/MovePath.hpp"
#include "tools/rollball_gen/RB_Solver.hpp"

namespace movepathtest {

// Roll ball: a drag on a tile names a direction to slide it, a tap a quarter turn.
struct RollBallGame {
  using Rules = Quorvale::RollBall::RB_Board;
  using Input = Quorvale::RollBall::RB_Touch;
  using Move = Quorvale::RollBall::RB_Move;
  static constexpr int kLevel = 68;  // slides and turns

  static Rules Start() {
    using namespace Quorvale::RollBall;
    std::string error;
    auto catalogue = RB_TileCatalogue::Parse(Resource(Quorvale::RollBall::RB_GameManager::kCatalogue), &error);
    EXPECT_TRUE(catalogue.has_value()) << error;
    auto level = RB_LevelFile::Parse(Resource(RB_LevelFile::ResourcePath(kLevel)), &error);
    EXPECT_TRUE(level.has_value()) << error;
    if (!catalogue || !level) return Rules{};
    return RB_Board::Build(*level, *catalogue);
  }
  static std::vector<std::optional<Quorvale::RollBall::DraggedDirection>> Gestures() {
    using Quorvale::RollBall::DraggedDirection;
    return {std::nullopt, DraggedDirection::Left, DraggedDirection::Right, DraggedDirection::Up,
            DraggedDirection::Down};
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (int t = -1; t <= static_cast<int>(b.tiles.size()); ++t)
      for (const auto& g : Gestures()) out.push_back({t, g});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& t) { return b.Interpret(t); }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  // The breadth-first solver's steps, each as the touch on the tile that stands on its cell then.
  static std::vector<Input> Solution(const Rules& b) {
    auto r = Quorvale::RollBall::RB_Solver::Solve(b);
    EXPECT_TRUE(r.solved);
    std::vector<Input> out;
    Rules s = b;
    for (const auto& step : r.steps) {
      auto touch = s.TouchOf(step, s.HEIGHT);
      EXPECT_TRUE(touch.has_value()) << step.x << "," << step.y << " " << step.move;
      if (!touch) break;
      out.push_back(*touch);
      EXPECT_TRUE(s.ApplyStep(step, s.HEIGHT));
    }
    return out;
  }
  // Slides of locked tiles or into a cell that is taken or off the board, turns of tiles that do not
  // turn, and either on no tile.
  static std::vector<Move> Refused(const Rules& b) {
    using K = Move::Kind;
    using namespace Quorvale::RollBall;
    std::vector<Move> out;
    for (int i = -1; i <= static_cast<int>(b.tiles.size()); ++i) {
      const bool onTile = i >= 0 && i < static_cast<int>(b.tiles.size());
      const RB_TileState* t = onTile ? &b.tiles[static_cast<std::size_t>(i)] : nullptr;
      if (!t || !t->canRotate) out.push_back({K::Turn, i, DraggedDirection::Left});
      for (int side = 0; side < 4; ++side) {
        const DraggedDirection d = RB_Board::DirectionOfSide(side);
        if (!t || t->locked ||
            !b.IsEmptyTile(t->X + deltaX[static_cast<std::size_t>(side)],
                           t->Y + deltaY[static_cast<std::size_t>(side)]))
          out.push_back({K::Slide, i, d});
      }
    }
    return out;
  }
  static bool Won(const Rules& b) { return b.Solved(); }
  static auto Key(const Rules& b) {
    std::vector<int> cells;
    for (int y = 0; y < b.HEIGHT; ++y)
      for (int x = 0; x < b.WIDTH; ++x) cells.push_back(b.TileAt(x, y));
    return std::tuple(b.tiles, b.listMovements, cells);
  }

  static void Prepare() {
    engine::Store::SetInt(Quorvale::RollBall::RB_GameManager::kFirstRunKey, 1);
    engine::Store::SetInt(Quorvale::RollBall::RB_GameManager::kLevelKey, kLevel);
  }
  static void Open() {
    hubtest::Tap("RollBall");
    hubtest::Seconds(3.5f);  // the hub's loading bar, the doors and the opening
  }
  static Quorvale::RollBall::RB_GameManager* Game() {
    using Quorvale::RollBall::RB_GameManager;
    return RB_GameManager::Exists() ? RB_GameManager::Instance() : nullptr;
  }
  static const Rules* InScene() { return Game() ? &Game()->rules : nullptr; }
  static void Give(const Input& t) {
    ASSERT_NE(Game(), nullptr);
    const auto& tile = *Game()->tiles.at(static_cast<std::size_t>(t.tile));
    const engine::Vec2 centre = Game()->CellCentre(tile.X(), tile.Y());
    if (!t.drag) {
      TapWorld(engine::Camera::main(), centre);
    } else {
      const int side = Quorvale::RollBall::RB_Board::SideOf(*t.drag);
      const engine::Vec2 way{0.8f * static_cast<float>(Quorvale::RollBall::deltaX[static_cast<std::size_t>(side)]),
                             0.8f * static_cast<float>(Quorvale::RollBall::deltaY[static_cast<std::size_t>(side)])};
      DragWorld(engine::Camera::main(), centre, centre + way);
    }
    hubtest::Seconds(0.25f);  // the slide or the turn shows before the next touch
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(RollBall, MovePath, RollBallGame);

}  // namespace movepathtest
