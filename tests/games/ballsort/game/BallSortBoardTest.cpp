// Where the live game puts tubes and balls, and what its own sound switch silences.
#include <map>

#include "engine/audio/Audio.hpp"
#include "engine/core/Store.hpp"
#include "games/ballsort/SortBall_BallAgent.hpp"
#include "games/ballsort/SortBall_SoundManager.hpp"
#include "games/ballsort/rules/SortBallLayout.hpp"
#include "tests/games/ballsort/game/BallSortFixture.hpp"

namespace ballsorttest {

using engine::Store;
using Quorvale::SortBall::SortBallLayout;

class BallSortBoardTest : public BallSortFixture {};

TEST_F(BallSortBoardTest, EveryBoardSizeIsPlacedByTheLayoutTable) {
  Store::SetInt("Sortball", 1);
  Store::SetInt("Sortball level", 300);
  EnterGame();
  // One shipped level for each tube count and capacity that the levels use.
  std::map<std::pair<int, int>, int> levels;
  for (int level = 1; level <= 300; ++level) {
    auto text = engine::Paths::ReadResourceText(Quorvale::SortBall::LevelResourcePath(level));
    ASSERT_TRUE(text);
    auto read = Quorvale::SortBall::ReadLevel(*text);
    ASSERT_TRUE(read.ok) << level;
    levels.emplace(std::pair{read.level.tube, read.level.max}, level);
  }
  ASSERT_GE(levels.size(), 5u);
  for (auto [shape, level] : levels) {
    SCOPED_TRACE("level " + std::to_string(level));
    SortBall_GameManager::pLevel = level;
    Game().SetUp(false, true);
    ASSERT_EQ(Game().failedLevel(), 0);
    auto layout = SortBallLayout::Compute(shape.first, shape.second, engine::Screen::aspect());
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, layout.cameraSize, 1e-4);
    ASSERT_EQ(Game().listTubes.size(), layout.positions.size());
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
      SortBall_TubeAgent& t = *Game().listTubes[i];
      EXPECT_EQ(t.ID, static_cast<int>(i));
      EXPECT_NEAR(t.pivotPos.x, layout.positions[i].x, 1e-4);
      EXPECT_NEAR(t.pivotPos.y, layout.positions[i].y, 1e-4);
      for (std::size_t k = 0; k < t.ballsInTube.size(); ++k) {
        auto p = t.ballsInTube[k]->transform().position();
        EXPECT_NEAR(p.y, t.pivotPos.y + 1.3f * static_cast<float>(k), 1e-4);
      }
    }
    EXPECT_EQ(ShownStacks(Game()), Game().board().Tubes());
  }
  // Four tubes of four on a 9:16 screen: x = -3, -1, 1, 3 at y = -2.2857, camera 9.6.
  auto four = SortBallLayout::Compute(4, 4, 0.5625f);
  EXPECT_NEAR(four.cameraSize, 9.6f, 1e-4);
  EXPECT_NEAR(four.positions[0].x, -3.f, 1e-4);
  EXPECT_NEAR(four.positions[3].x, 3.f, 1e-4);
  EXPECT_NEAR(four.positions[0].y, -2.2857f, 1e-3);
}

TEST_F(BallSortBoardTest, TheGamesOwnSwitchSilencesItsSounds) {
  EnterGame();
  ClosePopupIfShown();
  EXPECT_EQ(Store::GetInt("Sort ball sfx"), 1);
  Seconds(0.2f);  // the clips load one a frame
  auto taps = [] {
    int n = 0;
    for (auto& p : engine::Audio::Plays()) n += p.clip == "sounds/ballsort/slide";
    return n;
  };
  engine::Audio::ClearPlays();
  TapTube(1);
  EXPECT_EQ(taps(), 1);
  Quorvale::GM_Utils::SFX(false);  // the hub's switch does not gate this game
  TapTube(1);
  EXPECT_EQ(taps(), 2);
  Quorvale::SortBall::SortBall_SoundManager::MUSIC(false);
  EXPECT_EQ(Store::GetInt("Sort ball sfx"), 0);
  TapTube(1);
  EXPECT_EQ(taps(), 2);
}

// A window resized during a level shows the same board at once, laid out for its new shape.
TEST_F(BallSortBoardTest, AResizedScreenLaysTheBoardOutAgain) {
  Store::SetInt("Sortball", 1);
  Store::SetInt("Sortball level", 279);
  EnterGame();
  ClosePopupIfShown();
  const int n = static_cast<int>(Game().listTubes.size());
  const int c = Game().board().Capacity();
  for (auto [w, h] : {std::pair{540, 1200}, std::pair{540, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    Frames(1);
    auto layout = SortBallLayout::Compute(n, c, engine::Screen::aspect());
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, layout.cameraSize, 1e-4);
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
      SortBall_TubeAgent& t = *Game().listTubes[i];
      EXPECT_NEAR(t.transform().position().x, layout.positions[i].x, 1e-4);
      EXPECT_NEAR(t.transform().position().y, layout.positions[i].y, 1e-4);
      for (auto* b : t.ballsInTube)  // the balls go with their tube
        EXPECT_NEAR(b->transform().position().x, layout.positions[i].x, 1e-3);
    }
    // Every tube is on screen, clear of both edges.
    for (SortBall_TubeAgent* t : Game().listTubes) {
      engine::Vec3 p = t->transform().position();
      engine::Vec2 sp = engine::Camera::main()->WorldToScreenPoint({p.x, p.y});
      EXPECT_GT(sp.x, 20.f);
      EXPECT_LT(sp.x, static_cast<float>(w) - 20.f);
    }
  }
}

}  // namespace ballsorttest
