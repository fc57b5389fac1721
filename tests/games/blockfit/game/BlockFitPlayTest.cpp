// The game's play in a headless scene: previews, returns, deals, clearing, the end and its one panel,
// replay, the screen buttons and the sounds.
#include <string>
#include <utility>
#include <vector>

#include "engine/device/Device.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/blockfit/EndGameComponent.hpp"
#include "games/blockfit/InventoryStored.hpp"
#include "games/blockfit/PoolingSystem.hpp"
#include "games/blockfit/ShapeTile.hpp"
#include "games/blockfit/SquareBoard.hpp"
#include "games/blockfit/UIController.hpp"
#include "tests/games/blockfit/game/BlockFitGameFixture.hpp"

namespace blockfittest {
namespace {

using Quorvale::BlockFit::ShapeTile;
using Quorvale::BlockFit::SquareBoard;

int PreviewsShown() {
  int n = 0;
  for (auto& row : BlockFitDriver::Board().squareBoards)
    for (SquareBoard* sq : row) n += sq->shadow->object().activeSelf() ? 1 : 0;
  return n;
}

// A board whose rules say the squares are taken, with placed tiles shown on them.
void Fill(const std::vector<Square>& squares) {
  BoardManager& bm = BlockFitDriver::Board();
  for (Square s : squares) bm.board.SetTaken(s, true);
  bm.OnGenerateTutorial(0);  // the tutorial's fill: a tile on every taken square
}

TEST_F(BlockFitGameFixture, APartlyOverlappingShapeShowsNoPreviewAndGoesBack) {
  Start();
  std::vector<Shape*> waiting = BlockFitDriver::Waiting();
  ASSERT_EQ(waiting.size(), 3u);
  Shape* wide = nullptr;
  for (Shape* s : waiting)
    if (s->shapeData.W >= 2) wide = s;
  ASSERT_NE(wide, nullptr) << "the seeded deal has a shape two wide";
  engine::Transform* slot = wide->transform().parent();

  // Held with its left column one square off the board, the rest over free squares.
  engine::Vec2 finger = BlockFitDriver::FingerFor(wide->shapeData, {5, -1});
  engine::Vec3 c = wide->transform().position();
  engine::Input::InjectPress({c.x, c.y});
  Frames(1);
  for (int i = 1; i <= 12; ++i) {
    engine::Input::InjectMove(engine::Vec2::Lerp({c.x, c.y}, finger, i / 12.f));
    Frames(1);
  }
  Frames(3);
  EXPECT_EQ(Shape::shapeCurrent.get(), wide);
  EXPECT_EQ(PreviewsShown(), 0) << "part of it is off the board: no preview at all";
  EXPECT_GT(wide->tiles, 0);
  const int backSounds = Plays("notFitShape");
  engine::Input::InjectRelease(finger);
  Frames(1);
  EXPECT_EQ(wide->transform().parent(), slot) << "back in its slot";
  EXPECT_EQ(Plays("notFitShape"), backSounds + 1);
  Seconds(0.3f);
  EXPECT_NEAR(wide->transform().localScale().x, 0.5f, 1e-3f);
  EXPECT_EQ(BlockFitDriver::Board().board.TakenCount(), 0);

  // The same shape, wholly over free squares, previews every square under it and is placed.
  engine::Vec2 inside = BlockFitDriver::FingerFor(wide->shapeData, {5, 0});
  c = wide->transform().position();
  engine::Input::InjectPress({c.x, c.y});
  Frames(1);
  for (int i = 1; i <= 12; ++i) {
    engine::Input::InjectMove(engine::Vec2::Lerp({c.x, c.y}, inside, i / 12.f));
    Frames(1);
  }
  Frames(3);
  EXPECT_EQ(PreviewsShown(), wide->shapeData.TileCount());
  engine::Input::InjectRelease(inside);
  Frames(2);
  EXPECT_EQ(BlockFitDriver::Board().board.TakenCount(), wide->shapeData.TileCount());
  for (Square s : BlockBoard::Cover(wide->shapeData, {5, 0}))
    EXPECT_NE(BlockFitDriver::Board().SquareAt(s)->ChildTile(), nullptr) << s.x << "," << s.y;
}

// A flick: the last move and the lift come in one frame, before the board's frame has paired the
// tiles there. The drop reads where the shape is held at the lift, both ways.
TEST_F(BlockFitGameFixture, ADropInTheFrameOfTheLastMoveLandsWhereTheShapeIsHeld) {
  Start();
  std::vector<Shape*> waiting = BlockFitDriver::Waiting();
  ASSERT_EQ(waiting.size(), 3u);
  auto flick = [&](Shape& s, engine::Vec2 held, engine::Vec2 lift) {
    engine::Vec3 c = s.transform().position();
    engine::Input::InjectPress({c.x, c.y});
    Frames(1);
    for (int i = 1; i <= 12; ++i) {
      engine::Input::InjectMove(engine::Vec2::Lerp({c.x, c.y}, held, i / 12.f));
      Frames(1);
    }
    Frames(12);  // the pick-up's scale has run and the tiles are paired where it is held
    engine::Input::InjectMove(lift);
    engine::Input::InjectRelease(lift);
    Frames(1);
  };
  // Held over free squares, flicked off the board's left edge: back to its slot.
  Shape& first = *waiting[0];
  engine::Transform* slot = first.transform().parent();
  flick(first, BlockFitDriver::FingerFor(first.shapeData, {5, 3}), BlockFitDriver::FingerFor(first.shapeData, {5, -6}));
  EXPECT_EQ(first.transform().parent(), slot) << "off the board at the lift";
  EXPECT_EQ(BlockFitDriver::Board().board.TakenCount(), 0);
  // Held off the board, flicked over free squares: placed there.
  Shape& second = *waiting[1];
  flick(second, BlockFitDriver::FingerFor(second.shapeData, {5, -6}),
        BlockFitDriver::FingerFor(second.shapeData, {9, 0}));
  Frames(2);
  EXPECT_EQ(BlockFitDriver::Board().board.TakenCount(), second.shapeData.TileCount());
  for (Square sq : BlockBoard::Cover(second.shapeData, {9, 0}))
    EXPECT_TRUE(BlockFitDriver::Board().board.Taken(sq)) << sq.x << "," << sq.y;
}

TEST_F(BlockFitGameFixture, TheNextDealComesWithTheThirdPlacement) {
  Start();
  auto& inv = *BlockFitDriver::Board().inventoryStored;
  std::vector<Shape*> first = BlockFitDriver::Waiting();
  ASSERT_EQ(first.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    std::vector<Drop> drops = BlockFitDriver::AllDrops();
    ASSERT_FALSE(drops.empty());
    driver.DropAt(*drops.front().shape, drops.front().at);
    Frames(2);
    if (k < 2) {
      EXPECT_EQ(inv.numberShapeCurrent(), 2 - k);
      EXPECT_EQ(BlockFitDriver::Waiting().size(), static_cast<std::size_t>(2 - k)) << "no new shapes yet";
    }
  }
  EXPECT_EQ(inv.numberShapeCurrent(), 3);
  ASSERT_EQ(BlockFitDriver::Waiting().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(Find("Slot" + std::to_string(i) + "/Shape/Tile"), nullptr);
}

// The slots show the board's deal and nothing else: each waiting shape of the deal once, in its own
// slot, with the deal's tiles in the look it was dealt; nothing shown for a slot whose shape is placed.
void ExpectSlotsShowTheDeal() {
  BoardManager& bm = BlockFitDriver::Board();
  const auto& inv = *bm.inventoryStored;
  const Quorvale::BlockFit::ShapeDeal& deal = bm.deal;
  ASSERT_EQ(deal.Slots(), static_cast<int>(inv.inventories.size()));
  std::vector<Shape*> shown = BlockFitDriver::Waiting();
  EXPECT_EQ(static_cast<int>(shown.size()), deal.Waiting());
  EXPECT_EQ(inv.numberShapeCurrent(), deal.Waiting());
  for (int i = 0; i < deal.Slots(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    const Quorvale::BlockFit::DealtShape& dealt = *deal.At(i);
    std::vector<Shape*> here;
    for (Shape* s : shown)
      if (s->transform().parent() == &inv.inventories[static_cast<std::size_t>(i)]->transform()) here.push_back(s);
    ASSERT_EQ(here.size(), dealt.waiting ? 1u : 0u);
    if (!dealt.waiting) continue;
    const Shape& s = *here.front();
    EXPECT_EQ(s.slot, i);
    ASSERT_EQ(s.shapeData.W, dealt.shape.W);
    ASSERT_EQ(s.shapeData.H, dealt.shape.H);
    std::vector<std::pair<int, int>> want, got;
    for (int r = 0; r < dealt.shape.H; ++r)
      for (int c = 0; c < dealt.shape.W; ++c)
        if (dealt.shape.At(r, c)) want.emplace_back(c, r);
    for (const auto& t : s.shapeTiles) {
      got.emplace_back(t->X, t->Y);
      EXPECT_EQ(t->image->sprite, s.sprites.at(static_cast<std::size_t>(dealt.look)));
    }
    EXPECT_EQ(got, want) << "the tiles laid out are the deal's shape";
  }
}

TEST_F(BlockFitGameFixture, TheSlotsShowTheBoardsDealThroughEveryDealAndRestart) {
  Start(std::nullopt);  // the first run: one given shape in the middle slot
  ASSERT_EQ(BlockFitDriver::Board().deal.Waiting(), 1);
  {
    SCOPED_TRACE("first run");
    ExpectSlotsShowTheDeal();
  }
  // Placing the given shape empties the slots; then a whole deal is used up.
  for (int k = 0; k < 4; ++k) {
    std::vector<Drop> drops = BlockFitDriver::AllDrops();
    ASSERT_FALSE(drops.empty());
    driver.DropAt(*drops.front().shape, drops.front().at);
    Seconds(0.3f);
    SCOPED_TRACE("placement " + std::to_string(k));
    EXPECT_EQ(BlockFitDriver::Board().deal.Waiting(), k == 0 || k == 3 ? 3 : 3 - k);
    ExpectSlotsShowTheDeal();
  }
  // A shape laid out again as another one: the deal holds the new one.
  Redeal(*BlockFitDriver::Waiting().front(), {"XXX", "X.."});
  {
    SCOPED_TRACE("laid out again");
    ExpectSlotsShowTheDeal();
  }
  Tap("BtnReplay");
  Frames(2);
  {
    SCOPED_TRACE("replay");
    ExpectSlotsShowTheDeal();
  }
  // Out of the game and in again: the new board deals and shows it.
  engine::Destroy(*root_);
  Frames(2);
  Start();
  {
    SCOPED_TRACE("entered again");
    ExpectSlotsShowTheDeal();
  }
}

TEST_F(BlockFitGameFixture, AFullRowIsEmpty018SecondsAfterTheDropAndScores) {
  Start();
  BoardManager& bm = BlockFitDriver::Board();
  // Row 0 full but for its left end; the deal's shape that fits there completes it.
  std::vector<Square> row;
  for (int x = 1; x < 10; ++x) row.push_back({x, 0});
  Fill(row);
  std::vector<ShapeTile*> placed;
  for (Square s : row) placed.push_back(bm.SquareAt(s)->ChildTile());
  Shape* one = BlockFitDriver::Waiting().front();
  Redeal(*one, {"X"});
  Frames(15);
  driver.DropAt(*one, {0, 0});
  // The drop was the release's frame: the walk takes 0.02 s a square, the first at once.
  EXPECT_EQ(bm.SCORE(), 100);
  EXPECT_EQ(engine::Store::GetInt("Block Puz"), 100);
  EXPECT_TRUE(bm.board.Taken({9, 0})) << "the walk has not reached the right end";
  Seconds(0.19f);
  for (int x = 0; x < 10; ++x) {
    EXPECT_FALSE(bm.board.Taken({x, 0})) << x;
    EXPECT_EQ(bm.SquareAt({x, 0})->ChildTile(), nullptr) << x;
  }
  EXPECT_EQ(Plays("destroyTile"), 1);
  EXPECT_EQ(engine::ScriptRunner::FindActive("ScorePopupText")->GetComponent<engine::Text>()->text, "+100");
  int breaks = 0;
  for (auto& c : bm.effectLayer->object().children()) breaks += c->activeSelf() ? 1 : 0;
  EXPECT_EQ(breaks, 10) << "one break effect a square";
  // Once shrunk away, each broken tile is back in the pool, ready for the next deal.
  Seconds(0.6f);
  for (ShapeTile* t : placed) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transform().parent(), &Quorvale::BlockFit::PoolingSystem::Instance()->transform());
    EXPECT_FALSE(t->object().activeSelf());
  }
}

TEST_F(BlockFitGameFixture, TilesTakenBackByThePoolLeaveTheirSquaresFree) {
  Start();
  BoardManager& bm = BlockFitDriver::Board();
  const std::vector<Square> squares{{3, 3}, {4, 3}, {4, 4}};
  Fill(squares);
  for (Square s : squares) ASSERT_NE(bm.SquareAt(s)->currentTile.get(), nullptr) << s.x << "," << s.y;
  // A replay takes every tile back before it sweeps the board; the squares let go as the tiles do.
  Quorvale::BlockFit::PoolingSystem::Instance()->ResetPooling();
  for (Square s : squares) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    EXPECT_EQ(bm.SquareAt(s)->currentTile.get(), nullptr);
    EXPECT_FALSE(bm.SquareAt(s)->filled());
  }
}

// Everything taken but the squares given: the deal has nothing to place.
std::vector<Square> AllBut(const std::vector<Square>& free) {
  std::vector<Square> out;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool keep = false;
      for (Square f : free) keep = keep || (f.x == x && f.y == y);
      // A checkerboard leaves no line full and no two free squares side by side.
      if (!keep && (x + y) % 2 == 0) out.push_back({x, y});
    }
  return out;
}

TEST_F(BlockFitGameFixture, TheEndOpensOncePerGameAndAReplayStopsWhatIsPending) {
  Start(300);
  BoardManager& bm = BlockFitDriver::Board();
  Fill(AllBut({}));
  // Three wide shapes that cannot go on a checkerboard, then several end checks at once.
  for (auto& s : bm.inventoryStored->listShapesCurrent) Redeal(*s, {"XX"});
  auto& inv = *bm.inventoryStored;
  inv.SetSafeShape();
  Frames(10);
  for (auto& s : inv.listShapesCurrent) {
    EXPECT_FALSE(s->canDrag);
    for (auto& t : s->shapeTiles) EXPECT_NEAR(t->image->color.a, 0.7f, 0.02f);
  }
  Seconds(0.5f);
  inv.SetSafeShape();
  Seconds(0.5f);
  inv.SetSafeShape();
  Seconds(1.2f);  // the first check: gray
  ShapeTile* tile = bm.SquareAt({0, 0})->ChildTile();
  ASSERT_NE(tile, nullptr);
  EXPECT_GT(tile->grayTile->color.a, 0.99f);
  Seconds(1.f);
  ASSERT_NE(Find("EndGame"), nullptr);
  const int loses = Plays("loseGame");
  EXPECT_EQ(loses, 1);
  Seconds(3.f);  // the later checks come and go
  EXPECT_EQ(Plays("loseGame"), 1) << "one panel, one opening";
  EXPECT_EQ(Find("EndGame/Content/Texts/EndBest")->GetComponent<engine::Text>()->text, "300");

  // Replay from the panel: closed, the board empty, a new deal; then end it again at once and replay
  // from the screen within the end's steps: no panel comes over the new game.
  Tap("EndReplay");
  Frames(2);
  EXPECT_EQ(Find("EndGame"), nullptr);
  EXPECT_EQ(bm.board.TakenCount(), 0);
  EXPECT_EQ(BlockFitDriver::Waiting().size(), 3u);
  Fill(AllBut({}));
  for (auto& s : inv.listShapesCurrent) Redeal(*s, {"XX"});
  inv.SetSafeShape();
  Seconds(2.1f);  // the gray fading in, the panel pending
  Tap("BtnReplay");
  Seconds(2.f);
  EXPECT_EQ(Find("EndGame"), nullptr) << "the ended game's panel was stopped by the replay";
  for (Shape* s : BlockFitDriver::Waiting())
    for (auto& t : s->shapeTiles) EXPECT_LT(t->grayTile->color.a, 0.01f) << "no gray on the new game's tiles";
  EXPECT_EQ(Plays("loseGame"), 1);
  EXPECT_EQ(bm.SCORE(), 0);
  EXPECT_EQ(engine::Store::GetInt("Block Puz"), 300);
}

TEST_F(BlockFitGameFixture, SoundsOnlyWhileTheHubsSwitchIsOn) {
  Start();
  struct Case {
    bool sfx;
    int expected;
  };
  for (Case c : {Case{true, 1}, Case{false, 0}}) {
    Quorvale::GM_Utils::sfx = c.sfx;
    engine::Audio::ClearPlays();
    std::vector<Drop> drops = BlockFitDriver::AllDrops();
    ASSERT_FALSE(drops.empty());
    driver.DropAt(*drops.front().shape, drops.front().at);
    Tap("BtnShare");
    EXPECT_EQ(Plays("touchShape"), c.expected) << c.sfx;
    EXPECT_EQ(Plays("fitShape"), c.expected) << c.sfx;
    EXPECT_EQ(Plays("button"), c.expected) << c.sfx;
  }
}

TEST_F(BlockFitGameFixture, RateShareAndHome) {
  engine::Url::Reset();
  engine::ShareSheet::Reset();
  Start();
  int homes = 0;
  Quorvale::HubServices::action = [&homes] { ++homes; };
  Tap("BtnRate");
  EXPECT_EQ(engine::Store::GetInt("RATE GM"), 1);
  EXPECT_TRUE(Quorvale::GM_Utils::SHOWRATEME);
  ASSERT_EQ(engine::Url::opened().size(), 1u);
  EXPECT_EQ(engine::Url::opened()[0], engine::AppInfo::StorePageUrl());
  Tap("BtnShare");
  ASSERT_EQ(engine::ShareSheet::shared().size(), 1u);
  EXPECT_NE(engine::ShareSheet::shared()[0].find(engine::AppInfo::StorePageUrl()), std::string::npos);
  Tap("BtnHome");
  EXPECT_EQ(homes, 1);
}

}  // namespace
}  // namespace blockfittest
