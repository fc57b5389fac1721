// OneStroke's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Store.hpp"
#include "engine/render/Camera.hpp"
#include "games/onestroke/OneStroke_BallAgent.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/rules/OneStroke_Board.hpp"
#include "tests/movepath/MovePath.hpp"
#include "tools/onestroke_gen/OneStrokeSolver.hpp"

namespace movepathtest {

// One stroke: a press on a ball starts the stroke; a drag from the head onto a ball steps along an edge.
struct OneStrokeGame {
  using Rules = Quorvale::OneStroke::OneStroke_Board;
  using Input = Quorvale::OneStroke::BallTouch;
  using Move = Quorvale::OneStroke::StrokeMove;
  static constexpr int kLevel = 45;  // passes and one-way edges

  static Quorvale::OneStroke::OneStroke_Level Level() {
    using namespace Quorvale::OneStroke;
    LevelReadResult read = ReadLevel(Resource("onestroke/lvl" + std::to_string(kLevel)));
    EXPECT_TRUE(read.level.has_value()) << read.error;
    EXPECT_EQ(Validate(read.level.value_or(OneStroke_Level{})), "");
    return read.level.value_or(OneStroke_Level{});
  }
  static Rules Start() {
    Rules b;
    b.Load(Level());
    return b;
  }
  static std::vector<std::string> Balls(const Rules& b) {
    std::vector<std::string> out;
    for (const auto& e : b.edges())
      for (const std::string& id : {e.start, e.end})
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
  }
  static std::vector<Input> Inputs(const Rules& b) {
    std::vector<Input> out;
    for (const std::string& id : Balls(b))
      for (bool press : {true, false}) out.push_back({id, press});
    return out;
  }
  static std::optional<Move> Interpret(const Rules& b, const Input& t) { return b.Interpret(t); }
  static void Apply(Rules& b, const Move& m) { b.Apply(m); }
  // The search's stroke: a press on its first ball, then a drag onto each next one.
  static std::vector<Input> Solution(const Rules&) {
    auto r = Quorvale::OneStroke::OneStrokeSolver().Solve(Level());
    EXPECT_TRUE(r.solved);
    std::vector<Input> out;
    for (std::size_t i = 0; i < r.balls.size(); ++i) out.push_back({r.balls[i], i == 0});
    return out;
  }
  // Every move named on the level that the board cannot take now: a first ball while the stroke has a
  // head, a step not from the head or over a pair with no pass left, a one-way refusal on a two-way
  // edge or not from the edge's end; everything once won.
  static std::vector<Move> Refused(const Rules& b) {
    using K = Move::Kind;
    using Quorvale::OneStroke::ConvertStringToNumber;
    std::vector<Move> candidates, out;
    for (const std::string& id : Balls(b)) candidates.push_back({K::FirstBall, id, 0});
    for (std::size_t i = 0; i < b.edges().size(); ++i) {
      const auto& e = b.edges()[i];
      candidates.push_back({K::Forward, e.end, i});
      candidates.push_back({K::Backward, e.start, i});
      candidates.push_back({K::OneWayBack, e.start, i});
    }
    const auto& head = b.current();
    for (const Move& m : candidates) {
      bool refused = b.IsWin();
      if (m.kind == K::FirstBall) {
        refused |= head.has_value();
      } else {
        const auto& e = b.edges()[m.edge];
        const bool passLeft = b.Remaining(ConvertStringToNumber(e.start), ConvertStringToNumber(e.end)) > 0;
        const std::string& from = m.kind == K::Forward ? e.start : e.end;
        refused |= !head || *head != from;
        if (m.kind != K::OneWayBack) refused |= !passLeft;
        if (m.kind == K::Backward) refused |= e.locked;
        if (m.kind == K::OneWayBack) refused |= !e.locked;
      }
      if (refused) out.push_back(m);
    }
    return out;
  }
  static bool Won(const Rules& b) { return b.IsWin(); }
  static auto Key(const Rules& b) { return std::tuple(b.table(), b.stroke(), b.current(), b.undoCount(), b.IsWin()); }

  static void Prepare() {
    engine::Store::SetInt(Quorvale::OneStroke::OneStroke_GameManager::GameName, 1);
    engine::Store::SetInt(Quorvale::OneStroke::OneStroke_GameManager::LevelUnlock_KEY, kLevel);
    engine::Store::SetInt(Quorvale::OneStroke::OneStroke_GameManager::HintCount_KEY, 1);
  }
  static void Open() {
    hubtest::Tap("Onestroke");
    hubtest::Seconds(3.f);
  }
  static Quorvale::OneStroke::OneStroke_GameManager* Game() {
    using Quorvale::OneStroke::OneStroke_GameManager;
    return OneStroke_GameManager::Exists() ? OneStroke_GameManager::Instance() : nullptr;
  }
  static const Rules* InScene() { return Game() ? &Game()->board() : nullptr; }
  static engine::Vec2 At(const std::string& ball) { return Game()->listBalls.at(ball)->GetPosition(); }
  // A press is a tap on the ball; a step, one drag from the head's ball onto it.
  static void Give(const Input& t) {
    ASSERT_NE(Game(), nullptr);
    const auto& head = Game()->board().current();
    if (t.press || !head)
      TapWorld(engine::Camera::main(), At(t.ball));
    else
      DragWorld(engine::Camera::main(), At(*head), At(t.ball));
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(OneStroke, MovePath, OneStrokeGame);

}  // namespace movepathtest
