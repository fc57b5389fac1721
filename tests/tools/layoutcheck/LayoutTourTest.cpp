// The tour is collected from the games' declarations: each built game brings its own routes (the test
// tree's game, which lives in its folder alone, included), a game that declares none is a route the walk
// cannot take, and the late store puts every bounded level key at its high end before the values each
// game's tour names for a returning player.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "hub/menu/BuiltGames.hpp"
#include "tools/layoutcheck/LayoutCheck.hpp"

namespace {

using Quorvale::BuiltGames;
using Quorvale::GameDeclaration;

bool HasRoute(const std::vector<Quorvale::Layout::Route>& routes, const std::string& name) {
  return std::any_of(routes.begin(), routes.end(),
                     [&](const Quorvale::Layout::Route& r) { return r.name == name && !r.steps.empty(); });
}

TEST(LayoutTourTest, EveryBuiltGameIsTouredByItsOwnDeclaration) {
  const auto routes = Quorvale::Layout::Routes(BuiltGames());
  ASSERT_FALSE(routes.empty());
  EXPECT_EQ(routes.front().name, "hub");
  for (const GameDeclaration* g : BuiltGames()) {
    ASSERT_NE(g->tour.routes, nullptr) << g->id << " declares no tour";
    for (const auto& r : g->tour.routes()) EXPECT_TRUE(HasRoute(routes, r.name)) << g->id << ": " << r.name;
  }
  // The game of the test tree, declared in its folder and nowhere else.
  EXPECT_TRUE(HasRoute(routes, "seamtest"));
  EXPECT_TRUE(HasRoute(routes, "ballsort"));
}

TEST(LayoutTourTest, AGameWithoutRoutesIsARouteOfNoSteps) {
  static const GameDeclaration bare{.id = "Bare"};
  const auto routes = Quorvale::Layout::Routes({&bare});
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(routes[1].name, "Bare");
  EXPECT_TRUE(routes[1].steps.empty());
}

TEST(LayoutTourTest, TheLateStoreIsEachLevelKeyAtItsHighEndThenAReturningPlayersValues) {
  static const GameDeclaration late{
      .id = "Late",
      .levelKeys = {{"Late level", 1, 40}, {"Late best", 0, INT_MAX}},
      .tour = {.returning = {{"Late run", "1"}, {"Late level", "39"}, {"Late skin", "Candy"}}},
  };
  const auto values = Quorvale::Layout::LateStore({&late});
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Late level", "40"}, {"Late run", "1"}, {"Late level", "39"}, {"Late skin", "Candy"}};
  EXPECT_EQ(values, want);
}

TEST(LayoutTourTest, EveryBuiltGamesLateStoreHoldsItsBoundedLevelKeys) {
  const auto values = Quorvale::Layout::LateStore(BuiltGames());
  for (const GameDeclaration* g : BuiltGames())
    for (const Quorvale::GameLevelKey& k : g->levelKeys) {
      if (k.max == INT_MAX) continue;
      EXPECT_NE(std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == k.key; }),
                values.end())
          << g->id << " " << k.key;
    }
}

}  // namespace
