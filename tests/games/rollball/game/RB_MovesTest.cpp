// Presses on the real board: drags that slide once, taps that turn, undo, the walk after every
// release and nothing after the win.
#include <cmath>
#include <functional>

#include "engine/audio/Audio.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/rollball/RB_Win.hpp"
#include "tests/games/rollball/RB_TestBoards.hpp"
#include "tests/games/rollball/game/RB_GameFixture.hpp"

namespace rbgame {
namespace {

using rbtest::Finish;
using rbtest::Make;
using rbtest::Start;
using rbtest::Tile;

// File rows top to bottom: a straight A at (1, 2) with the empty cell (1, 1) above it, a turnable
// corner T (left and up) at (2, 3) boxed in by blocks, the start and finish apart on the top row.
Level Workbench() {
  return Make(4, 4,
              {Start(9, 0, 0), Tile(0, 1, 0, true), Tile(0, 2, 0, true), Finish(7, 3, 0), Tile(0, 0, 1, true),
               Tile(0, 2, 1, true), Tile(0, 3, 1, true), Tile(0, 0, 2, true), Tile(1, 1, 2), Tile(0, 2, 2, true),
               Tile(0, 0, 3, true), Tile(0, 1, 3, true), Tile(16, 2, 3), Tile(0, 3, 3, true)});
}

// Start and finish side by side: solved as soon as anything is released on a tile.
Level SolvedAtOnce() {
  return Make(4, 4, {Start(9, 0, 3), Finish(7, 1, 3), Tile(0, 3, 3, true), Tile(1, 2, 1), Tile(0, 0, 0, true)});
}

class RollBallGameMoves : public RollBallFixture {
 protected:
  RB_GameManager& Bench() {
    WriteLevel(5, Workbench());
    RB_GameManager& gm = StartAt(5);
    a_ = AtFile(gm, 1, 2);
    t_ = AtFile(gm, 2, 3);
    EXPECT_NE(a_, nullptr);
    EXPECT_NE(t_, nullptr);
    return gm;
  }
  RB_Tile* a_ = nullptr;
  RB_Tile* t_ = nullptr;
};

TEST_F(RollBallGameMoves, ADragOfMoreThanHalfATileSlidesOnceAndRecordsOneStep) {
  RB_GameManager& gm = Bench();
  const engine::Vec2 from = Centre(*a_);
  // 0.6 up, then on to the left within the same press.
  engine::Input::InjectPress(ToScreen(from));
  Frames(1);
  engine::Input::InjectMove(ToScreen(from + engine::Vec2{0, 0.6f}));
  Frames(1);
  engine::Input::InjectMove(ToScreen(from + engine::Vec2{-1.5f, 1.2f}));
  Frames(1);
  engine::Input::InjectRelease(ToScreen(from + engine::Vec2{-1.5f, 1.2f}));
  Frames(1);
  Seconds(0.3f);
  EXPECT_EQ(a_->X(), 1);
  EXPECT_EQ(a_->Y(), 2);
  EXPECT_EQ(gm.board[2][1], a_);
  EXPECT_EQ(gm.board[1][1], nullptr);
  EXPECT_EQ(gm.MoveCount(), 1u);
  EXPECT_EQ(gm.ui->movementCount->text, "1");
  const engine::Vec2 corner = RB_Tile::CellCorner(1, 2);
  EXPECT_NEAR(a_->transform().position().x, corner.x, 1e-3f);
  EXPECT_NEAR(a_->transform().position().y, corner.y, 1e-3f);
}

TEST_F(RollBallGameMoves, ShortDragsAndDiagonals) {
  RB_GameManager& gm = Bench();
  // 0.45: no slide, and no tap either.
  Drag(Centre(*t_), Centre(*t_) + engine::Vec2{0.45f, 0});
  Drag(Centre(*a_), Centre(*a_) + engine::Vec2{0, 0.45f});
  Seconds(0.2f);
  EXPECT_EQ(gm.MoveCount(), 0u);
  EXPECT_EQ(t_->direction(), (Openings{1, 1, 0, 0}));
  EXPECT_EQ(a_->Y(), 1);
  // Exactly 45 degrees up and to the right counts as up.
  Drag(Centre(*a_), Centre(*a_) + engine::Vec2{0.5f, 0.5f});
  Seconds(0.3f);
  EXPECT_EQ(a_->X(), 1);
  EXPECT_EQ(a_->Y(), 2);
  // Toward a tile, toward the edge and on a locked tile: nothing.
  RB_Tile* block = AtFile(gm, 0, 2);
  Drag(Centre(*block), Centre(*block) + engine::Vec2{0, 0.8f});
  Drag(Centre(*a_), Centre(*a_) + engine::Vec2{0.8f, 0});
  Drag(Centre(*a_), Centre(*a_) + engine::Vec2{0, 0.8f});
  Seconds(0.3f);
  EXPECT_EQ(gm.MoveCount(), 1u);
  EXPECT_EQ(block->Y(), 1);
  EXPECT_EQ(a_->Y(), 2);
}

TEST_F(RollBallGameMoves, TapsTurnTheTileClockwiseOnceAndUndoTurnsItBack) {
  RB_GameManager& gm = Bench();
  // Two taps inside 0.1 s: the second meets the turn still running.
  TapWorld(Centre(*t_));
  TapWorld(Centre(*t_));
  Seconds(0.2f);
  EXPECT_EQ(t_->direction(), (Openings{0, 1, 1, 0}));  // up and right
  EXPECT_NEAR(t_->rotateTransform->localRotation(), -90.f, 0.01f);
  EXPECT_EQ(gm.MoveCount(), 1u);
  gm.ui->PreviousMovement();
  Seconds(0.15f);
  EXPECT_EQ(t_->direction(), (Openings{1, 1, 0, 0}));
  EXPECT_NEAR(t_->rotateTransform->localRotation(), 0.f, 0.01f);
  EXPECT_EQ(gm.MoveCount(), 0u);
  EXPECT_EQ(gm.ui->movementCount->text, "0");
  // A tap on a tile that does not turn records nothing.
  TapWorld(Centre(*a_));
  Seconds(0.2f);
  EXPECT_EQ(gm.MoveCount(), 0u);
}

TEST_F(RollBallGameMoves, ASlideIsNeverATapAndItsUndoIsSilent) {
  WriteLevel(5, Make(4, 4, {Start(9, 0, 0), Finish(7, 3, 0), Tile(11, 1, 2), Tile(0, 0, 0 + 3, true)}));
  RB_GameManager& gm = StartAt(5);
  RB_Tile* turnable = AtFile(gm, 1, 2);
  ASSERT_NE(turnable, nullptr);
  const engine::Vec2 from = Centre(*turnable);
  // Slide up, then come back over the press point before letting go.
  engine::Input::InjectPress(ToScreen(from));
  Frames(1);
  engine::Input::InjectMove(ToScreen(from + engine::Vec2{0, 0.7f}));
  Frames(1);
  engine::Input::InjectMove(ToScreen(from));
  Frames(1);
  engine::Input::InjectRelease(ToScreen(from));
  Frames(1);
  Seconds(0.3f);
  EXPECT_EQ(gm.MoveCount(), 1u);
  EXPECT_EQ(turnable->direction(), (Openings{1, 0, 1, 0}));
  engine::Audio::ClearPlays();
  gm.OnPreviousMovement();
  Seconds(0.3f);
  EXPECT_EQ(turnable->Y(), 1);
  for (const auto& play : engine::Audio::Plays()) EXPECT_NE(play.clip, "rollball/sound/slide");
}

TEST_F(RollBallGameMoves, APressOnALockedTileStillRunsTheWalkAndNothingMovesAfterTheWin) {
  WriteLevel(5, SolvedAtOnce());
  RB_GameManager& gm = StartAt(5);
  ASSERT_FALSE(gm.isWin);
  RB_Tile* block = AtFile(gm, 3, 3);
  TapWorld(Centre(*block));
  EXPECT_TRUE(gm.isWin);
  EXPECT_TRUE(gm.running());
  // After the win: drags, taps and undo change nothing.
  RB_Tile* loose = AtFile(gm, 2, 1);
  Drag(Centre(*loose), Centre(*loose) + engine::Vec2{0, 0.8f});
  gm.OnPreviousMovement();
  Seconds(0.3f);
  EXPECT_EQ(gm.MoveCount(), 0u);
  EXPECT_EQ(gm.board[2][2], loose);
}

TEST_F(RollBallGameMoves, TheBallRunsTheCurvesInTimeAndOffPathTilesFall) {
  WriteLevel(5, Make(4, 4, {Start(9, 0, 3), Tile(1, 1, 3), Finish(7, 2, 3), Tile(0, 3, 0, true), Tile(2, 3, 3)}));
  RB_GameManager& gm = StartAt(5);
  RB_Tile* block = AtFile(gm, 3, 0);
  const float blockY = block->transform().position().y;
  const int coins = Quorvale::GM_Utils::coin;
  TapWorld(Centre(*block));
  ASSERT_TRUE(gm.isWin);
  ASSERT_EQ(gm.listPos.size(), 20u);
  // First to the far end of the points (the side facing the start) in 0.3 s...
  Seconds(0.3f);
  auto near = [](engine::Vec3 a, engine::Vec3 b) { return engine::Vec2::Distance({a.x, a.y}, {b.x, b.y}) < 0.06f; };
  EXPECT_TRUE(near(gm.BALL->transform().position(), gm.listPos.back()));
  // ...then along the rest to the finish's centre in 3 s, then it shrinks away.
  Seconds(3.0f);
  EXPECT_TRUE(near(gm.BALL->transform().position(), gm.listPos.front()));
  EXPECT_GT(gm.BALL->transform().localScale().x, 0.5f);
  Seconds(0.35f);
  EXPECT_LT(gm.BALL->transform().localScale().x, 0.01f);
  EXPECT_NE(block->object().GetComponent<engine::Rigidbody2D>(), nullptr);
  // Falling tiles touch nothing.
  EXPECT_TRUE(block->object().GetComponent<engine::Collider2D>()->isTrigger());
  EXPECT_LT(block->transform().position().y, blockY - 1.f);
  EXPECT_EQ(AtFile(gm, 1, 3)->object().GetComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_FALSE(gm.ui->win->object().activeSelf());
  // The bell, a second's pause and the doors: then the win panel, which pays at once.
  Seconds(1.7f);
  EXPECT_TRUE(gm.ui->win->object().activeSelf());
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + RB_Win::kReward);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), coins + RB_Win::kReward);
}

// What the player sees is the rules' board: every tile drawn on the cell the rules give it, its
// turning part at the rules' turn, and the move count the size of the rules' undo stack.
void ExpectDrawnAsTheRules(const RB_GameManager& gm) {
  ASSERT_EQ(gm.tiles.size(), gm.rules.tiles.size());
  for (size_t i = 0; i < gm.tiles.size(); ++i) {
    const RB_TileState& s = gm.rules.tiles[i];
    const RB_Tile& t = *gm.tiles[i];
    SCOPED_TRACE("tile " + std::to_string(i));
    const engine::Vec2 corner = RB_Tile::CellCorner(s.X, s.Y);
    EXPECT_NEAR(t.transform().position().x, corner.x, 1e-3f);
    EXPECT_NEAR(t.transform().position().y, corner.y, 1e-3f);
    if (t.rotateTransform) {
      const float shown = std::fmod(std::fmod(t.rotateTransform->localRotation(), 360.f) + 360.f, 360.f);
      const float turned = std::fmod(360.f - 90.f * static_cast<float>(s.quarterTurns), 360.f);
      EXPECT_NEAR(std::min(std::fabs(shown - turned), 360.f - std::fabs(shown - turned)), 0.f, 0.01f);
    }
  }
  EXPECT_EQ(gm.ui->movementCount->text, std::to_string(gm.rules.listMovements.size()));
}

TEST_F(RollBallGameMoves, TheDrawnBoardIsTheRulesBoardThroughSlidesTurnsUndoAndRestart) {
  RB_GameManager& gm = Bench();
  const std::vector<RB_TileState> opening = gm.rules.tiles;
  struct Step {
    const char* what;
    std::function<void()> act;
    size_t moves;
  };
  const std::vector<Step> steps = {
      {"a slide up",
       [&] {
         Drag(Centre(*a_), Centre(*a_) + engine::Vec2{0, 0.8f});
       },
       1},
      {"a turn", [&] { TapWorld(Centre(*t_)); }, 2},
      {"a second turn", [&] { TapWorld(Centre(*t_)); }, 3},
      {"the slide back down",
       [&] {
         Drag(Centre(*a_), Centre(*a_) + engine::Vec2{0, -0.8f});
       },
       4},
      {"undo of the slide", [&] { gm.ui->PreviousMovement(); }, 3},
      {"undo of a turn", [&] { gm.ui->PreviousMovement(); }, 2},
      {"a third turn", [&] { TapWorld(Centre(*t_)); }, 3},
      {"undo of it", [&] { gm.ui->PreviousMovement(); }, 2},
      {"undo of the other turn", [&] { gm.ui->PreviousMovement(); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Seconds(0.3f);
    EXPECT_EQ(gm.MoveCount(), step.moves);
    ExpectDrawnAsTheRules(gm);
  }
  EXPECT_EQ(gm.rules.tiles[static_cast<size_t>(a_->boardIndex)].Y, 2);
  // The level again: the opening board, drawn so, with nothing to undo.
  SetUpLevel(gm, 5);
  EXPECT_EQ(gm.rules.tiles, opening);
  EXPECT_EQ(gm.MoveCount(), 0u);
  ExpectDrawnAsTheRules(gm);
}

TEST_F(RollBallGameMoves, TilesAreDrawnOnePitchWideOnEveryBoard) {
  for (auto [w, h] : {std::pair{4, 4}, std::pair{5, 7}, std::pair{6, 8}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    WriteLevel(5, Make(w, h, {Start(9, 0, 0), Finish(7, w - 1, h - 1), Tile(1, 1, 1), Tile(16, 2, 2)}));
    RB_GameManager& gm = StartAt(5);
    for (RB_Tile* t : gm.tiles) {
      const engine::Rect b = t->sr->bounds();
      EXPECT_NEAR(b.width, 1.f, 0.01f);
      EXPECT_NEAR(b.height, 1.f, 0.01f);
      const engine::Vec2 corner = RB_Tile::CellCorner(t->X(), t->Y());
      EXPECT_NEAR(b.x, corner.x, 0.01f);
      EXPECT_NEAR(b.y, corner.y, 0.01f);
    }
    engine::Destroy(*root_);
    Frames(2);
  }
}

}  // namespace
}  // namespace rbgame
