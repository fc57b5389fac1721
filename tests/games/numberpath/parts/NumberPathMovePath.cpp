// NumberPath's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/rules/CN_PathRules.hpp"
#include "games/numberpath/rules/CN_Solver.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

// Number path: a touch names a cell (in file order); the path grows from its end.
struct NumberPathGame {
  using Rules = Quorvale::ChainsNumber::CN_PathRules;
  using Input = int;
  using Move = int;
  static constexpr int kLevel = 40;

  // A level that fails to parse is reported by EXPECT, which does not stop the caller: whatever
  // record the reader left is still returned.
  static Quorvale::ChainsNumber::CN_Level Level() {
    using Quorvale::ChainsNumber::CN_LevelFile;
    auto read = CN_LevelFile::Parse(Resource(CN_LevelFile::ResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    return read.level;
  }
  static Rules Start() {
    Rules r;
    r.Load(Level());
    return r;
  }
  // Runs from -1 to the cell count inclusive, so one index past each end is tried too: a board of
  // 165 cells gives 167 inputs.
  static std::vector<Input> Inputs(const Rules& r) {
    std::vector<Input> out;
    for (int c = -1; c <= static_cast<int>(r.cells.size()); ++c) out.push_back(c);
    return out;
  }
  // Asks the rules through Test on a const board, so nothing moves. Refused and GuideFinished give
  // no move; any other kind does, and Apply then steps to the same cell.
  static std::optional<Move> Interpret(const Rules& r, Input cell) {
    using Quorvale::ChainsNumber::CN_StepKind;
    const CN_StepKind k = r.Test(cell);
    if (k == CN_StepKind::Refused || k == CN_StepKind::GuideFinished) return std::nullopt;
    return cell;
  }
  static void Apply(Rules& r, Move cell) { r.Step(cell); }
  static std::vector<Input> Solution(const Rules& r) {
    auto s = Quorvale::ChainsNumber::CN_Solver::Count(Level(), 1);
    EXPECT_EQ(s.solutions, 1);
    std::vector<Input> out;
    // The solver numbers cells row by row, so the column is the remainder and the row the
    // quotient: with 11 columns, 25 is column 3, row 2. CellAt turns that into the rules' own
    // index. Entry 0 is skipped because the path already stands on its first cell.
    for (std::size_t i = 1; i < s.first.size(); ++i) out.push_back(r.CellAt(s.first[i] % r.col, s.first[i] / r.col));
    return out;
  }
  // Leaves out the two out-of-range inputs, so each index listed names a real cell.
  static std::vector<Move> Refused(const Rules& r) {
    std::vector<Move> out;
    for (Input c : Inputs(r))
      if (!Interpret(r, c) && c >= 0 && c < static_cast<int>(r.cells.size())) out.push_back(c);
    return out;
  }
  static bool Won(const Rules& r) { return r.Won(); }
  // Of the movements only the number is compared, so two states that differ just in what those
  // entries hold have equal keys.
  static auto Key(const Rules& r) {
    std::vector<int> numbers;
    for (const auto& c : r.cells) numbers.push_back(c.idNumberTemp);
    return std::tuple(numbers, r.stackPoints, r.hashNumber, r.countNumber, r.movements.size());
  }

  // Stores the same kLevel that Level() parses, so the scene and the bare rules play one board. It
  // has to run before Open.
  static void Prepare() {
    engine::Store::SetInt("NUMBER CONNECT", 1);
    engine::Store::SetInt("MAX NUMBERCONNECT", kLevel);
    engine::Store::SetInt("HINT NUMBERCONNECT", 5);
  }
  static void Open() {
    hubtest::Tap("NumberConnect");
    hubtest::Seconds(3.f);
  }
  static Quorvale::ChainsNumber::CN_GameManager* Game() {
    using Quorvale::ChainsNumber::CN_GameManager;
    return CN_GameManager::Exists() ? CN_GameManager::Instance() : nullptr;
  }
  // Points at the live rules inside the manager, not a copy, so it must not be kept after the game
  // closes.
  static const Rules* InScene() { return Game() ? &Game()->rules : nullptr; }
  // One finger from the path's end onto the cell, lifted there: a step of the drag the game reads.
  static void Give(Input cell) {
    // Needs the game open, since Game() is dereferenced unchecked below.
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto at = [&](int c) {
      const engine::Vec3 w = Game()->CellPosition(c);
      return cam->WorldToScreenPoint({w.x, w.y});
    };
    engine::Input::InjectPress(at(Game()->rules.End()));
    // Frames run between press, move and release so that the game meets each in an update of its
    // own.
    hubtest::Frames(2);
    engine::Input::InjectMove(at(cell));
    hubtest::Frames(2);
    engine::Input::InjectRelease(at(cell));
    hubtest::Frames(1);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(NumberPath, MovePath, NumberPathGame);

}  // namespace movepathtest
