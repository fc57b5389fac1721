// Unblock's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Store.hpp"
#include "games/unblock/rules/UnblockBoard.hpp"
#include "games/unblock/rules/UnblockSolver.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"
#include "tests/games/unblock/game/UnblockGameFixture.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

// Unblock: a drag names a car and how many cells it asks along the car's axis.
struct UnblockGame {
  using Rules = Quorvale::Unblock::UnblockBoard;
  struct Input {
    int car = 0;
    int cells = 0;
  };
  using Move = Quorvale::Unblock::UnblockSlideMove;
  static constexpr int kLevel = 300;

  static Rules Start() {
    Rules b;
    b.Place(Quorvale::Unblock::Unblock_Map().getLevel(kLevel));
    return b;
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (int car = -1; car <= static_cast<int>(b.CarCount()); ++car)
      for (int cells = -6; cells <= 6; ++cells) out.push_back({car, cells});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& in) {
    if (in.car < 0) return std::nullopt;
    return b.Interpret(static_cast<std::size_t>(in.car), in.cells);
  }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  static int Along(const Rules& b, int car, int x, int y) {
    const auto& c = b.Car(static_cast<std::size_t>(car));
    using Quorvale::Unblock::UnblockCarShape;
    return UnblockCarShape::AxisOf(c.pType) == Quorvale::Unblock::UnblockAxis::HORIZONTAL ? x - c.x : y - c.y;
  }
  static std::vector<Input> Solution(const Rules& b) {
    Quorvale::Unblock::Unblock_CarMap map;
    map.pieces = b.Cars();
    Quorvale::Unblock::UnblockSolver solver;
    auto path = solver.SolvePath(map);
    EXPECT_TRUE(path.has_value());
    std::vector<Input> out;
    Rules s = b;
    for (const auto& m : path.value_or(std::vector<Quorvale::Unblock::UnblockMove>{})) {
      out.push_back({m.car, Along(s, m.car, m.x, m.y)});
      s.Slide(static_cast<std::size_t>(m.car), out.back().cells);
    }
    return out;
  }
  static std::vector<Move> Refused(const Rules& b) {
    std::vector<Move> out;
    for (const Input& in : Inputs(b))
      if (in.car >= 0 && in.car < static_cast<int>(b.CarCount()) && !Interpret(b, in))
        out.push_back({static_cast<std::size_t>(in.car), in.cells});
    return out;
  }
  static bool Won(const Rules& b) { return b.IsSolved(); }
  static auto Key(const Rules& b) { return std::tuple(b.Cars(), b.matrix()); }

  static void Prepare() {
    engine::Store::SetInt(Quorvale::Unblock::Unblock_GameManager::GameKEY, 1);
    engine::Store::SetInt(Quorvale::Unblock::Unblock_GameManager::LevelKEY, kLevel);
  }
  static void Open() {
    hubtest::Tap("Unblock");
    hubtest::Seconds(3.7f);  // the hub's loading bar, then the cars fly in
  }
  static const Rules* InScene() {
    using Quorvale::Unblock::Unblock_GameManager;
    return Unblock_GameManager::Instance() ? &Unblock_GameManager::Instance()->Board() : nullptr;
  }
  static void Give(const Input& in) {
    auto* gm = Quorvale::Unblock::Unblock_GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    unblocktest::DragCells(*gm->listCars.at(static_cast<std::size_t>(in.car)), in.cells);
    hubtest::Seconds(0.25f);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Unblock, MovePath, UnblockGame);

}  // namespace movepathtest
