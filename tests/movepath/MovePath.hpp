#pragma once
// One test of the move path, passed by every game whose rules turn input into a move (interpret) and
// change their state in one place (apply): interpreting changes nothing, apply refuses what the rules
// refuse, and a solver's moves played through the game's real input, with touches injected at the
// views of each move in the headless app, reach the state the rules reach alone.
// The walk is typed by a game's traits; each game instantiates it from its own test folder
// (tests/games/<name>/movepath, hub_test_part), so a game joins it without an edit here.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace engine {
class Camera;
}

namespace movepathtest {

// The text of a shipped resource (a failure when it is missing).
std::string Resource(const std::string& path);
// A press and release at a world point, as a finger gives it, over two frames.
void TapWorld(engine::Camera* cam, engine::Vec2 world);
// A finger down at one world point, over to another in three moves, and up there; a frame each.
void DragWorld(engine::Camera* cam, engine::Vec2 from, engine::Vec2 to);

// Each game as a traits struct:
// Rules: the state the scene holds. Input: what a touch names. Move: what interpret makes of it.
// Start(): a shipped level as the rules build it. Inputs(s): every input worth trying in s.
// Solution(s): a solver's answer from s, as inputs. Refused(s): moves apply must refuse in s.
// Key(s): what must agree between the scene and the rules. Prepare (the stored keys before the hub
// boots), Open (the hub's tile), InScene (the scene's rules) and Give (a touch at the views) drive the
// app.

template <class G>
class MovePath : public hubtest::WholeAppFixture {
 public:
  using Rules = typename G::Rules;
  // The states along the solver's line from the level's start, the start and the end included.
  static std::vector<Rules> Line() {
    Rules s = G::Start();
    std::vector<Rules> out{s};
    for (const auto& in : G::Solution(s)) {
      auto m = G::Interpret(s, in);
      EXPECT_TRUE(m.has_value()) << "a solver's move is refused by the game's input";
      if (!m) break;
      G::Apply(s, *m);
      out.push_back(s);
    }
    EXPECT_TRUE(G::Won(out.back()));
    return out;
  }
};
TYPED_TEST_SUITE_P(MovePath);

TYPED_TEST_P(MovePath, InterpretChangesNothingAndAnswersTheSameTwice) {
  using G = TypeParam;
  for (const auto& state : TestFixture::Line()) {
    const auto before = state;
    const auto beforeKey = G::Key(before);
    for (const auto& in : G::Inputs(state)) {
      const auto first = G::Interpret(state, in);
      EXPECT_TRUE(G::Key(state) == beforeKey);
      EXPECT_EQ(first.has_value(), G::Interpret(before, in).has_value());
      if (first) {
        EXPECT_TRUE(*first == *G::Interpret(before, in));
      }
    }
  }
}

TYPED_TEST_P(MovePath, ApplyRefusesWhatTheRulesRefuseAndMovesTheLevelToItsEnd) {
  using G = TypeParam;
  const auto line = TestFixture::Line();
  ASSERT_GT(line.size(), 1u);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    for (const auto& m : G::Refused(line[i])) {
      auto s = line[i];
      G::Apply(s, m);
      EXPECT_TRUE(G::Key(s) == G::Key(line[i])) << "step " << i;
    }
    EXPECT_FALSE(G::Key(line[i]) == G::Key(line[i + 1])) << "a move that changes nothing, step " << i;
  }
}

TYPED_TEST_P(MovePath, ASolversMovesThroughTheScenesInputReachTheRulesState) {
  using G = TypeParam;
  G::Prepare();
  this->BootToMenu();
  G::Open();
  const auto* scene = G::InScene();
  ASSERT_NE(scene, nullptr);
  typename G::Rules rules = *scene;  // the level as the scene drew it
  const auto solution = G::Solution(rules);
  ASSERT_FALSE(solution.empty());
  for (std::size_t i = 0; i < solution.size(); ++i) {
    auto m = G::Interpret(rules, solution[i]);
    ASSERT_TRUE(m.has_value()) << "step " << i;
    G::Apply(rules, *m);
    G::Give(solution[i]);
    scene = G::InScene();
    ASSERT_NE(scene, nullptr) << "step " << i;
    ASSERT_TRUE(G::Key(*scene) == G::Key(rules)) << "the scene and the rules part at step " << i;
  }
  EXPECT_TRUE(G::Won(rules));
}

REGISTER_TYPED_TEST_SUITE_P(MovePath, InterpretChangesNothingAndAnswersTheSameTwice,
                            ApplyRefusesWhatTheRulesRefuseAndMovesTheLevelToItsEnd,
                            ASolversMovesThroughTheScenesInputReachTheRulesState);

}  // namespace movepathtest
