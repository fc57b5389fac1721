// BallSort's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Store.hpp"
#include "engine/render/Camera.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_TubeAgent.hpp"
#include "games/ballsort/rules/SortBallSolver.hpp"
#include "games/ballsort/rules/SortBallTap.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

// Ball sort: a tap names a tube; what it means depends on the tube already lifted from.
struct BallSortGame {
  // The tube lifted from is kept beside the board because a tap's meaning depends on both. Empty
  // means no tube is lifted.
  struct Rules {
    Quorvale::SortBall::SortBallBoard board;
    std::optional<int> selected;
  };
  using Input = int;
  using Move = Quorvale::SortBall::SortBallTap;
  static constexpr int kLevel = 150;

  // Failed expectations here don't stop the test, so a level that won't build still returns a
  // default board, with nothing lifted.
  static Rules Start() {
    using namespace Quorvale::SortBall;
    auto read = ReadLevel(Resource(LevelResourcePath(kLevel)));
    EXPECT_TRUE(read.ok) << read.error;
    std::string why;
    auto board = SortBallBoard::FromLevel(read.level, &why);
    EXPECT_TRUE(board.has_value()) << why;
    return {board.value_or(SortBallBoard{}), std::nullopt};
  }
  static std::vector<Input> Inputs(const Rules& s) {
    std::vector<Input> out;
    // Runs one index past each end, so taps that name no tube are tried too: with 3 tubes the
    // inputs are -1, 0, 1, 2, 3.
    for (int t = -1; t <= s.board.TubeCount(); ++t) out.push_back(t);
    return out;
  }
  static std::optional<Move> Interpret(const Rules& s, Input tube) {
    Move m = Move::Of(s.board, s.selected, tube);
    if (m.kind == Move::Kind::Nothing) return std::nullopt;
    return m;
  }
  static void Apply(Rules& s, const Move& m) {
    switch (m.kind) {
      case Move::Kind::Select:
        s.selected = m.tube;
        break;
      case Move::Kind::Drop:
        s.selected.reset();
        break;
      case Move::Kind::Move:
        // The lift ends only if the board accepts the move; after a refusal the same tube stays
        // selected.
        if (s.board.Apply(m.move)) s.selected.reset();
        break;
      case Move::Kind::Nothing:
        break;
    }
  }
  static std::vector<Input> Solution(const Rules& s) {
    auto r = Quorvale::SortBall::SortBallSolver::Solve(s.board);
    EXPECT_TRUE(r.solved);
    std::vector<Input> out;
    // Each solver move becomes two taps, source then target: a move from 0 to 2 adds 0, 2. This
    // counts on no tube being lifted when the line starts.
    for (const auto& m : r.moves) {
      out.push_back(m.from);
      out.push_back(m.to);
    }
    return out;
  }
  static std::vector<Move> Refused(const Rules& s) {
    std::vector<Move> out;
    for (int from = 0; from < s.board.TubeCount(); ++from)
      for (int to = 0; to < s.board.TubeCount(); ++to)
        if (s.board.CheckMove({from, to}) != Quorvale::SortBall::MoveCheck::Ok)
          out.push_back({Move::Kind::Move, from, {from, to}});
    return out;
  }
  static bool Won(const Rules& s) { return s.board.IsWon(); }
  // The history's length is part of the key, so equal tubes reached by different numbers of
  // recorded moves still compare as different.
  static auto Key(const Rules& s) { return std::tuple(s.board.Tubes(), s.board.History().size(), s.selected); }

  static void Prepare() {
    engine::Store::SetInt("Sortball", 1);
    // Stored before the app opens, so that the scene loads the level Start() reads.
    engine::Store::SetInt("Sortball level", kLevel);
  }
  static void Open() {
    hubtest::Tap("Sortball");
    hubtest::Seconds(3.f);
    if (engine::ScriptRunner::FindActive("SortBall_Popup/Panel/OK")) {
      hubtest::Tap("SortBall_Popup/Panel/OK");
      hubtest::Seconds(0.4f);
    }
  }
  static const Rules* InScene() {
    // Static so that the returned pointer outlives the call; the next call overwrites what it
    // points to, so copy it to compare two moments.
    static Rules shown;
    auto* gm = Quorvale::SortBall::SortBall_GameManager::Instance();
    if (!gm) return nullptr;
    shown.board = gm->board();
    shown.selected.reset();
    // The scene keeps the lifted tube as a pointer, so its index is found by searching the list; a
    // null pointer leaves nothing selected.
    const auto* lifted = Quorvale::SortBall::SortBall_GameManager::previousChoose.get();
    for (std::size_t i = 0; i < gm->listTubes.size(); ++i)
      if (lifted && gm->listTubes[i] == lifted) shown.selected = static_cast<int>(i);
    return &shown;
  }
  static void Give(Input tube) {
    auto& gm = *Quorvale::SortBall::SortBall_GameManager::Instance();
    // Needs an existing tube: -1 turns into a huge index and at() throws, as it does for
    // TubeCount().
    const auto& t = *gm.listTubes.at(static_cast<std::size_t>(tube));
    TapWorld(engine::Camera::main(), {t.pivotPos.x, t.pivotPos.y + t.GetHeight() / 2 - 0.9f});
    hubtest::Seconds(0.3f);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(BallSort, MovePath, BallSortGame);

}  // namespace movepathtest
