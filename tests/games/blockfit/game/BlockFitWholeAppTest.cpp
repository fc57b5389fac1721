// The whole hub, headless, in this process: into the block-fit game through the hub's tile, the
// tutorial played, a row and a column cleared at once, the board filled to the end panel, a replay
// and a second start, all through real drags and taps, with the stored best checked on the way.
#include "engine/core/Store.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/EndGameComponent.hpp"
#include "games/blockfit/ShapeTile.hpp"
#include "games/blockfit/SquareBoard.hpp"
#include "games/blockfit/UIController.hpp"
#include "games/blockfit/rules/TiledMap.hpp"
#include "hub/services/AdService.hpp"
#include "tests/games/blockfit/game/BlockFitDriver.hpp"
#include "tests/support/DrawnText.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace blockfittest {
namespace {

using Quorvale::BlockFit::ShapeTile;
using Quorvale::BlockFit::SquareBoard;

class BlockFitWholeApp : public hubtest::WholeAppFixture {
 protected:
  void TearDown() override {
    WholeAppFixture::TearDown();
    // The hub's analytics check runs on a thread of its own: joined here, before the process ends.
    Quorvale::AnalyticsSink::Reset();
  }
  BlockFitDriver driver{[this](int n) { Frames(n); }};

  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    if (!o) return "<none>";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text : "<no text>";
  }
  // Each slot's dealt shape and its tiles, by the names players and scripts read.
  void ExpectThreeShapesDealt() {
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject* shape = Find("Slot" + std::to_string(i) + "/Shape");
      ASSERT_NE(shape, nullptr) << i;
      EXPECT_NE(Find("Slot" + std::to_string(i) + "/Shape/Tile"), nullptr) << i;
    }
  }
};

TEST_F(BlockFitWholeApp, TutorialCrossingClearEndPanelReplayAndSecondStart) {
  BootToMenu();
  Tap("Jewel");
  Seconds(3.f);
  ASSERT_NE(Find("JewelGame"), nullptr);
  BoardManager& bm = BlockFitDriver::Board();
  EXPECT_EQ(engine::Store::GetInt("Block Puz", -1), 0) << "the first run stores 0 at once";

  // The map fills the board upside down: its first data row is the bottom row.
  std::optional<std::string> mapText = engine::Paths::ReadResourceText("BlockPuzzle/Tutorial/tutorial1");
  ASSERT_TRUE(mapText);
  auto map = Quorvale::BlockFit::ParseTiledMap(*mapText, 100);
  ASSERT_TRUE(map.ok);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool tile = map.map.layers[0].data[static_cast<std::size_t>(y * 10 + x)] > 0;
      std::string name = "Square_" + std::to_string(x) + "_" + std::to_string(y);
      EXPECT_EQ(Find(name + "/Tile") != nullptr, tile) << name;
    }
  ASSERT_NE(Find("Hand"), nullptr);
  ASSERT_NE(Find("TutorialOb"), nullptr);
  EXPECT_EQ(Find("Slot0/Shape"), nullptr);
  EXPECT_EQ(Find("Slot2/Shape"), nullptr);

  // The tutorial shape from the middle slot to where the hand points.
  engine::SceneObject* tutorialShape = Find("Slot1/Shape");
  ASSERT_NE(tutorialShape, nullptr);
  engine::SceneObject* target = Find("Square_5_4");
  ASSERT_NE(target, nullptr);
  engine::Vec3 to = target->transform().position();
  driver.DragTo(*tutorialShape->GetComponent<Shape>(), {to.x, to.y});
  Seconds(0.6f);
  EXPECT_EQ(bm.SCORE(), 100);
  EXPECT_EQ(TextOf("Score"), "100");
  EXPECT_EQ(engine::Store::GetInt("Block Puz"), 100) << "a new best is stored at once";
  EXPECT_EQ(Find("Hand"), nullptr);
  EXPECT_EQ(Find("TutorialOb"), nullptr);
  ExpectThreeShapesDealt();
  for (int x = 0; x < 10; ++x) EXPECT_FALSE(bm.board.Taken({x, 6})) << "row 6 cleared, column " << x;

  // Drops chosen with the rules class until one clears a row and a column together.
  int before = bm.SCORE();
  std::optional<Placement> crossing = driver.PlayToACrossing(60);
  ASSERT_TRUE(crossing) << "no crossing clear within 60 drops";
  EXPECT_EQ(crossing->points, 100 * static_cast<int>(crossing->rows.size() + crossing->columns.size()));
  for (int y : crossing->rows)
    for (int x = 0; x < 10; ++x) EXPECT_FALSE(bm.board.Taken({x, y}));
  EXPECT_GT(bm.SCORE(), before);
  EXPECT_GE(crossing->points, 200);
  EXPECT_EQ(bm.SCORE() - driver.scoreBeforeLastDrop, crossing->points) << "100 for each line of the drop";
  EXPECT_GE(engine::Store::GetInt("Block Puz"), bm.SCORE());

  // Filled until nothing fits: the stuck shapes fade at once, the board grays after 2 s, the
  // panel opens 1 s later.
  ASSERT_GE(driver.FillUntilNothingFits(200), 0);
  Frames(8);
  std::vector<Shape*> stuck = BlockFitDriver::Waiting();
  ASSERT_FALSE(stuck.empty());
  for (Shape* s : stuck) {
    EXPECT_FALSE(s->canDrag);
    for (auto& t : s->shapeTiles) EXPECT_NEAR(t->image->color.a, 0.7f, 0.02f);
  }
  ShapeTile* boardTile = nullptr;
  for (int y = 0; y < 10 && !boardTile; ++y)
    for (int x = 0; x < 10 && !boardTile; ++x) boardTile = bm.SquareAt({x, y})->ChildTile();
  ASSERT_NE(boardTile, nullptr);
  EXPECT_LT(boardTile->grayTile->color.a, 0.01f);
  Seconds(2.4f);
  EXPECT_GT(boardTile->grayTile->color.a, 0.99f) << "gray 2 s after the last drop";
  EXPECT_EQ(Find("EndGame"), nullptr);
  Seconds(1.0f);
  ASSERT_NE(Find("EndGame"), nullptr);
  Seconds(1.6f);  // the texts and the buttons' pop-in
  const int finalScore = bm.SCORE();
  const int best = engine::Store::GetInt("Block Puz");
  EXPECT_EQ(best, finalScore) << "the first game's score is its best";
  EXPECT_EQ(TextOf("EndScore"), std::to_string(finalScore));
  EXPECT_EQ(TextOf("EndBest"), std::to_string(best));

  // Replay from the panel: score 0, best kept, an interstitial shown (the gap has passed).
  UntilGap(39.0);
  const int shown = CountHistory("show interstitial");
  Tap("EndReplay");
  Frames(2);
  EXPECT_EQ(CountHistory("show interstitial"), shown + 1);
  Seconds(6.f);  // the stand-in advertisement closes by itself
  EXPECT_EQ(Find("EndGame"), nullptr);
  EXPECT_EQ(bm.SCORE(), 0);
  EXPECT_EQ(TextOf("Score"), "0");
  EXPECT_EQ(TextOf("Best"), std::to_string(best));
  EXPECT_EQ(engine::Store::GetInt("Block Puz"), best);
  EXPECT_EQ(bm.board.TakenCount(), 0);
  ExpectThreeShapesDealt();

  // Home, and in again: no tutorial, the best shown.
  Tap("BtnHome");
  Seconds(0.5f);
  EXPECT_EQ(Find("JewelGame"), nullptr);
  ASSERT_NE(Find("HubMenu"), nullptr);
  Tap("Jewel");
  Seconds(3.f);
  ASSERT_NE(Find("JewelGame"), nullptr);
  EXPECT_EQ(Find("Hand"), nullptr);
  EXPECT_EQ(Find("TutorialOb"), nullptr);
  EXPECT_EQ(TextOf("Best"), std::to_string(best));
  EXPECT_EQ(TextOf("Score"), "0");
  ExpectThreeShapesDealt();
  EXPECT_EQ(BlockFitDriver::Board().board.TakenCount(), 0);
  Tap("BtnHome");
  Seconds(0.5f);
  EXPECT_NE(Find("HubMenu"), nullptr);
}

// The end panel's "SCORE" and the score under it keep apart at every size, a six-digit score too.
TEST_F(BlockFitWholeApp, TheEndPanelsCaptionAndScoreKeepApartAtEverySize) {
  BootToMenu();
  Tap("Jewel");
  Seconds(3.f);
  auto* ui = engine::SceneManager::FindObjectOfType<Quorvale::BlockFit::UIController>();
  ASSERT_TRUE(ui && ui->endGameComponent);
  ui->endGameComponent->OnShow();
  Seconds(2.f);
  auto* caption = Find("Texts/ScoreCaption")->GetComponent<engine::Text>();
  auto* score = Find("Texts/EndScore")->GetComponent<engine::Text>();
  score->SetText("123456");
  for (auto [w, h] : hubtest::kLayoutSizes) {
    engine::Screen::SetWindow(w, h);
    Frames(2);
    const auto a = hubtest::DrawnText(*caption), b = hubtest::DrawnText(*score);
    ASSERT_TRUE(a && b);
    EXPECT_GT(hubtest::Gap(*a, *b), 0.f) << w << "x" << h << " " << hubtest::Shown(*a) << " " << hubtest::Shown(*b);
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace blockfittest
