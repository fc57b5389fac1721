// The whole hub, headless, in this process: from the hub's tile into the game, level 1 traced by one
// real drag along its edge list, paid and moved on; then a later level with passes and one-way edges
// traced by the search's stroke, the direction help and the label's undo on the way; and home again.
#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "games/onestroke/OneStroke_RepeatBox.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/games/onestroke/game/OneStrokeGameFixture.hpp"
#include "tests/support/WholeAppFixture.hpp"
#include "tools/onestroke_gen/OneStrokeSolver.hpp"

namespace onestroketest {
namespace {

using engine::Store;

class OneStrokeWholeApp : public hubtest::WholeAppFixture {
 protected:
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
    Quorvale::AnalyticsSink::Reset();
  }
  OneStroke_GameManager& Manager() {
    EXPECT_TRUE(OneStroke_GameManager::Exists());
    return *OneStroke_GameManager::Instance();
  }
};

TEST_F(OneStrokeWholeApp, FromTheHubThroughLevelOneAndALaterLevelAndBack) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 1000);
  Tap("Onestroke");
  Seconds(3.f);
  ASSERT_NE(Find("ONESTROKE"), nullptr);
  EXPECT_EQ(Find("HubMenu"), nullptr);
  EXPECT_EQ(Store::GetInt("OneStroke", 0), 1);
  EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), 1);
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", 0), 1);
  EXPECT_EQ(Store::GetString("GM_ORDER_", "").substr(0, 1), "0");

  // Level 1: its popup first, then one drag along the edge list.
  ASSERT_NE(Find("PopupLevel1"), nullptr);
  Seconds(0.3f);
  Tap("Close");
  Seconds(0.4f);
  OneStroke_GameManager& gm = Manager();
  Trace(gm, EdgeListStroke(gm));
  EXPECT_TRUE(gm.IsWin());
  Seconds(1.4f);
  EXPECT_EQ(Find("WinPopup"), nullptr);
  Seconds(0.2f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_EQ(Store::GetInt("GM COIN", 0), 1035);
  Seconds(1.f);
  Tap("Next");
  Seconds(0.5f);
  EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), 2);
  Tap("Home");
  Seconds(1.f);
  ASSERT_NE(Find("HubMenu"), nullptr);

  // A later level unlocked in the store: passes and one-way edges.
  Store::SetInt("OneStroke Unlocked", 45);
  Tap("Onestroke");
  Seconds(3.f);
  OneStroke_GameManager& later = Manager();
  ASSERT_EQ(OneStroke_GameManager::pLevel, 45);
  const Quorvale::OneStroke::Edge* oneWay = nullptr;
  const Quorvale::OneStroke::Edge* repeated = nullptr;
  for (const auto& e : later.edges) {
    if (e.locked && !oneWay) oneWay = &e;
    if (e.repeat > 1 && !repeated) repeated = &e;
  }
  ASSERT_NE(oneWay, nullptr);
  ASSERT_NE(repeated, nullptr);

  // Backwards onto the one-way edge: the help opens and the one-ball stroke is taken back.
  Trace(later, {oneWay->end, oneWay->start});
  ASSERT_NE(Find("TutorialDir"), nullptr);
  EXPECT_EQ(later.current(), nullptr);
  Seconds(0.3f);  // the popup's panel has grown to its size
  Tap("Close");
  Seconds(0.4f);

  // Along the repeated pair and back by the undo button: its label shows the pass again.
  auto* label = later.repeatBoxes[OneStroke_GameManager::ConvertStringToNumber(repeated->start)]
                                 [OneStroke_GameManager::ConvertStringToNumber(repeated->end)];
  ASSERT_NE(label, nullptr);
  const std::string before = label->repeatText->text;
  Trace(later, {repeated->start, repeated->end});
  EXPECT_NE(label->repeatText->text, before);
  Tap("Undo");
  Tap("Undo");
  EXPECT_EQ(label->repeatText->text, before);
  EXPECT_TRUE(label->object().activeSelf());
  EXPECT_EQ(later.current(), nullptr);

  // The independent search's stroke, in one drag, wins the level.
  Quorvale::OneStroke::SolveResult solved = Quorvale::OneStroke::OneStrokeSolver().Solve(later.levelMain);
  ASSERT_TRUE(solved.solved);
  Trace(later, solved.balls);
  EXPECT_TRUE(later.IsWin());
  Seconds(1.6f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_EQ(Store::GetInt("GM COIN", 0), 1070);
  Tap("Next");
  Seconds(0.5f);
  EXPECT_EQ(Store::GetInt("OneStroke Unlocked", 0), 46);

  Tap("Home");
  Seconds(1.f);
  EXPECT_EQ(Find("ONESTROKE"), nullptr);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, 1070);

  // The starts and wins went to analytics under the game's name, with their levels.
  int starts = 0, wins = 0;
  for (const auto& e : Quorvale::AnalyticsSink::ReadEvents()) {
    const std::string name = e.value("name", "");
    if (name == "One_Stroke_start_game") ++starts;
    if (name == "One_Stroke_win_complete" && e["params"].value("pLevel", 0) == 45) ++wins;
  }
  EXPECT_GE(starts, 3);  // levels 1, 2 and 45, 46
  EXPECT_EQ(wins, 1);
}

TEST_F(OneStrokeWholeApp, WithoutHintsTheAdvertisementBuysAWalkAndTheCountStaysAtNothing) {
  Store::SetInt("OneStroke", 1);
  Store::SetInt("OneStroke Unlocked", 10);
  Store::SetInt("OneStroke HintCount", 0);
  BootToMenu();
  Tap("Onestroke");
  Seconds(3.f);
  OneStroke_GameManager& gm = Manager();
  ASSERT_NE(Find("AdIcon"), nullptr);
  Tap("Hint");
  EXPECT_FALSE(gm.hintRunning());
  Seconds(7.f);  // the stand-in advertisement runs five seconds and closes
  EXPECT_TRUE(gm.hintRunning());
  EXPECT_EQ(Store::GetInt("OneStroke HintCount", -1), 0);
}

// Level 740 has one-way lines that cross and run close together: every arrow sits on its own line and
// clear of every other arrow and of every ball, so no two marks are drawn over each other.
TEST_F(OneStrokeWholeApp, TheArrowsOfALateLevelKeepApartFromEachOtherAndTheBalls) {
  Store::SetInt("OneStroke", 1);
  Store::SetInt("OneStroke Unlocked", 740);
  BootToMenu();
  Tap("Onestroke");
  Seconds(3.f);
  OneStroke_GameManager& gm = Manager();
  ASSERT_EQ(gm.pLevel, 740);
  std::vector<engine::SceneObject*> arrows;
  engine::SceneManager::ForEachObject([&](engine::SceneObject& o) {
    if (o.name() == "Arrow" && o.activeInHierarchy()) arrows.push_back(&o);
  });
  ASSERT_GT(arrows.size(), 4u);
  // The arrow is a disc as wide as its picture.
  auto radius = [](engine::SceneObject& o) {
    auto* sr = o.GetComponent<engine::SpriteRenderer>();
    return sr->sprite->worldSize().x / 2 * o.transform().lossyScale().x;
  };
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    const engine::Vec3 p = arrows[i]->transform().position();
    for (std::size_t j = i + 1; j < arrows.size(); ++j) {
      const engine::Vec3 q = arrows[j]->transform().position();
      EXPECT_GE(engine::Vec2::Distance({p.x, p.y}, {q.x, q.y}), radius(*arrows[i]) + radius(*arrows[j]))
          << "arrows at " << p.x << "," << p.y << " and " << q.x << "," << q.y;
    }
    for (const auto& [id, ball] : gm.listBalls) {
      const engine::Vec2 b = ball->GetPosition();
      EXPECT_GE(engine::Vec2::Distance({p.x, p.y}, b), radius(*arrows[i]) + OneStroke_GameManager::kBallRadius)
          << "arrow at " << p.x << "," << p.y << " on ball " << id;
    }
  }
}

}  // namespace
}  // namespace onestroketest
