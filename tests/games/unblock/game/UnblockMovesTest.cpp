// Car moves through real drags: blocking, the exit and the win, a second drag while a car still
// slides, and nothing of a level outliving its set-up. Stage 2001 plays stage 1's board
// ("5 2103:342N5X5b5Q4") without the guided steps.
#include "engine/audio/Audio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Text.hpp"
#include "games/unblock/Unblock_Template.hpp"
#include "games/unblock/Unblock_WinPopup.hpp"
#include "tests/games/unblock/game/UnblockGameFixture.hpp"

namespace unblocktest {
namespace {

using Quorvale::Unblock::CONFIG;

constexpr int kFreeBoard = 2001;
// Car indices on stage 1's board.
constexpr int kMain = 0, kTopBar = 3, kTall3 = 4, kTall4 = 5, kTall5 = 6, kTruck = 7;

class MovesTest : public UnblockGameFixture {
 protected:
  Unblock_Car& Car(int i) { return *gm_->listCars.at(static_cast<size_t>(i)); }
  void Start() { gm_ = &StartAt(kFreeBoard); }
  int SlideSounds() const {
    int n = 0;
    for (const auto& p : engine::Audio::Plays()) n += p.clip == "sounds/unblock/slide";
    return n;
  }
  void ExpectOnItsCells(const Unblock_Car& car) {
    engine::Vec3 p = car.transform().position();
    EXPECT_NEAR(p.x, (car.position.x - 3) * Quorvale::Unblock::kBoardPitch, 1e-4f);
    EXPECT_NEAR(p.y, (car.position.y - 3) * Quorvale::Unblock::kBoardPitch, 1e-4f);
  }
  Unblock_GameManager* gm_ = nullptr;
};

TEST_F(MovesTest, ADragStopsAtTheEdgeOrTheFirstBlockerAndNeverJumps) {
  struct Case {
    const char* what;
    int car;
    int cells;  // asked for
    int x, y;   // where the anchor ends
  };
  // Each case starts from the level's own layout.
  const Case cases[] = {
      {"main car stops before the tall car at column 3", kMain, 3, 1, 2},
      {"tall car is held down by the truck above it", kTall3, 2, 3, 0},
      {"truck runs to the left edge", kTruck, -5, 0, 3},
      {"truck cannot go right of the edge", kTruck, 2, 3, 3},
      {"top bar runs right over free cells", kTopBar, 2, 2, 4},
      {"top bar stops at the right edge", kTopBar, 9, 4, 4},
      {"tall car at column 5 cannot go below the board", kTall5, -2, 5, 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpLevel(*gm_, kFreeBoard);
    DragCells(Car(c.car), c.cells);
    Seconds(0.3f);
    EXPECT_EQ(Car(c.car).position.x, c.x);
    EXPECT_EQ(Car(c.car).position.y, c.y);
    ExpectOnItsCells(Car(c.car));
    ExpectBoardMatchesCars(*gm_);
  }
}

TEST_F(MovesTest, AHeldCarFollowsTheFingerWithinItsFreeCellsAndSettlesOnTheNearestCell) {
  const float pitch = Quorvale::Unblock::kBoardPitch;
  struct Case {
    const char* what;
    bool truckAside;  // the truck has gone to the left edge first, so the tall cars can rise
    int car;
    float along, across;  // the finger's way from the press, in cells
    float shown;          // where the held car is drawn, in cells from its own
    int x, y;             // where its anchor settles
  };
  const Case cases[] = {
      {"a one-cell drag moves one cell", false, kTruck, -1.f, 0.f, -1.f, 2, 3},
      {"between cells the car is where the finger is", false, kTruck, -1.3f, 0.4f, -1.3f, 2, 3},
      {"past the half it settles on the next cell", false, kTruck, -1.6f, 0.f, -1.6f, 1, 3},
      {"under half a cell it goes back to its own", false, kTruck, -0.4f, 0.f, -0.4f, 3, 3},
      {"it stops at the board's edge", false, kTruck, -5.f, 0.f, -3.f, 0, 3},
      {"it does not leave the board", false, kTruck, 1.5f, 0.f, 0.f, 3, 3},
      {"it stops at a blocking car", false, kMain, 3.f, -0.3f, 1.f, 1, 2},
      {"a car with no free cell stays", false, kTall3, 1.2f, 0.f, 0.f, 3, 0},
      {"a tall car rises one cell", true, kTall4, 1.f, 0.2f, 1.f, 4, 1},
      {"a tall car rises to the top edge", true, kTall4, 4.5f, 0.f, 3.f, 4, 3},
      {"only the finger's way along its line counts", true, kTall4, 0.3f, 2.f, 0.3f, 4, 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpLevel(*gm_, kFreeBoard);
    if (c.truckAside) {
      DragTo(Car(kTruck), 0, 3);
      Seconds(0.3f);
      ASSERT_EQ(Car(kTruck).position.x, 0);
    }
    Unblock_Car& car = Car(c.car);
    const engine::Vec3 home = car.transform().position();
    const int before = SlideSounds();
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 from = CarCentre(car);
    const engine::Vec2 axis = car.horizontal() ? engine::Vec2{1, 0} : engine::Vec2{0, 1};
    const engine::Vec2 side{axis.y, axis.x};
    const engine::Vec2 to = from + axis * (c.along * pitch) + side * (c.across * pitch);
    engine::Input::InjectPress(cam->WorldToScreenPoint(from));
    Frames(1);
    engine::Input::InjectMove(cam->WorldToScreenPoint(to));
    Frames(1);
    // Held: the car is drawn where the finger has taken it along its line, and nowhere across it.
    const engine::Vec3 held = car.transform().position();
    EXPECT_NEAR(car.horizontal() ? held.x - home.x : held.y - home.y, c.shown * pitch, 0.02f);
    EXPECT_NEAR(car.horizontal() ? held.y : held.x, car.horizontal() ? home.y : home.x, 1e-4f);
    engine::Input::InjectRelease(cam->WorldToScreenPoint(to));
    Frames(1);
    Seconds(0.3f);
    EXPECT_EQ(car.position.x, c.x);
    EXPECT_EQ(car.position.y, c.y);
    ExpectOnItsCells(car);
    ExpectBoardMatchesCars(*gm_);
    // One slide a move: a drag that leaves the car on its cell is no move.
    const auto piece = gm_->map->getLevel(kFreeBoard).pieces.at(static_cast<size_t>(c.car));
    const bool moved = c.x != piece.x || c.y != piece.y;
    EXPECT_EQ(SlideSounds() - before, moved ? 1 : 0);
  }
}

TEST_F(MovesTest, AShortDragMovesNothingAndASidewaysDragUsesOnlyItsWayAlongTheLane) {
  Start();
  engine::Audio::ClearPlays();
  engine::Vec2 c = CarCentre(Car(kTruck));
  DragWorld(c, {c.x - 0.47f * Quorvale::Unblock::kBoardPitch, c.y});  // under half a cell pitch
  Seconds(0.3f);
  EXPECT_EQ(Car(kTruck).position.x, 3);
  EXPECT_EQ(SlideSounds(), 0);

  // Mostly up and a little to the left: across its lane the finger takes the car nowhere.
  c = CarCentre(Car(kTruck));
  DragWorld(c, {c.x - 0.1f, c.y + 1.1f * Quorvale::Unblock::kBoardPitch});
  Seconds(0.3f);
  EXPECT_EQ(Car(kTruck).position.x, 3);
  EXPECT_EQ(SlideSounds(), 0);
  // Up and 1.1 cells to the left: one cell.
  DragWorld(c, {c.x - 1.1f * Quorvale::Unblock::kBoardPitch, c.y + 1.1f * Quorvale::Unblock::kBoardPitch});
  Seconds(0.3f);
  EXPECT_EQ(Car(kTruck).position.x, 2);
  EXPECT_EQ(SlideSounds(), 1);
  ExpectOnItsCells(Car(kTruck));
}

TEST_F(MovesTest, ASecondDragWhileTheCarSlidesEndsOnTheBoardCells) {
  Start();
  DragCells(Car(kTruck), -1);
  // The first slide is still under way (0.2 s); the board already holds the new cells.
  ASSERT_TRUE(Car(kTruck).sliding());
  EXPECT_EQ(Car(kTruck).position.x, 2);
  DragCells(Car(kTruck), -1);
  Seconds(0.3f);
  EXPECT_EQ(Car(kTruck).position.x, 1);
  ExpectOnItsCells(Car(kTruck));
  ExpectBoardMatchesCars(*gm_);

  // A tap on a sliding car (a drag of nothing) also leaves it on its cells.
  DragCells(Car(kTruck), -1);
  engine::Vec2 c = CarCentre(Car(kTruck));
  DragWorld(c, c);
  Seconds(0.3f);
  EXPECT_EQ(Car(kTruck).position.x, 0);
  ExpectOnItsCells(Car(kTruck));
}

// The main car's way out on stage 1's board, as its guided steps go.
void ClearTheWay(MovesTest& t, Unblock_GameManager& gm) {
  auto car = [&gm](int i) -> Unblock_Car& { return *gm.listCars.at(static_cast<size_t>(i)); };
  (void)t;
  DragTo(car(kTruck), 0, 3);
  Seconds(0.3f);
  DragTo(car(kTall3), 3, 3);
  Seconds(0.3f);
  DragTo(car(kTall4), 4, 3);
  Seconds(0.3f);
  DragTo(car(kTall5), 5, 3);
  Seconds(0.3f);
}

TEST_F(MovesTest, TheMainCarLeavesByTheRightEdgeAndTheWinPays35) {
  Quorvale::GM_Utils::COIN(100);
  Start();
  ClearTheWay(*this, *gm_);
  auto* popup = engine::SceneManager::Find("UNBLOCK/UnblockUI/WinPopup", true);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->activeSelf());
  // Any other car at column 4 is no win: the tall car stands there now.
  EXPECT_EQ(Car(kTall4).position.x, 4);
  EXPECT_FALSE(gm_->levelWon());

  DragCells(Car(kMain), 9);
  EXPECT_EQ(Car(kMain).position.x, 4);
  EXPECT_TRUE(gm_->levelWon());
  // A win takes no more presses: the truck stays where it is.
  DragCells(Car(kTruck), 2);
  EXPECT_EQ(Car(kTruck).position.x, 0);
  Seconds(0.25f);
  // The fly-out carries the car off the board to the right.
  Seconds(1.1f);
  EXPECT_GT(Car(kMain).transform().position().x, 5.4f);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(Quorvale::GM_Utils::coin, 135);
  EXPECT_EQ(engine::Store::GetInt("GM COIN", 0), 135);
  auto* state = engine::SceneManager::Find("UNBLOCK/UnblockUI/WinPopup/Container/CoinGameState");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->GetComponent<engine::Text>()->text, "+35");
  EXPECT_FALSE(engine::SceneManager::Find("UNBLOCK/UnblockUI/InGame", true)->activeSelf());
}

TEST_F(MovesTest, RestartDuringTheFlyOutLeavesNothingOfTheOldLevelRunning) {
  Start();
  ClearTheWay(*this, *gm_);
  DragCells(Car(kMain), 9);
  Seconds(0.5f);  // flying out
  DragCells(Car(kTruck), 0);
  gm_->ui->OnRestartClicked();
  Seconds(2.f);
  auto* popup = engine::SceneManager::Find("UNBLOCK/UnblockUI/WinPopup", true);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(gm_->levelWon());
  // Every car is back on the level's own layout, standing still on its cells.
  const auto pieces = Quorvale::Unblock::Unblock_Map().getLevel(kFreeBoard).pieces;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(gm_->listCars[i]->position, pieces[i]);
    ExpectOnItsCells(*gm_->listCars[i]);
    EXPECT_FALSE(gm_->listCars[i]->sliding());
  }
  ExpectBoardMatchesCars(*gm_);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), kFreeBoard);
}

TEST_F(MovesTest, AfterTheLastLevelTheWinPopupStillLeadsOn) {
  Start();
  SetUpLevel(*gm_, 2000);
  // Stage 2000 is won here by placing its popup as the fly-out does; the buttons are what counts.
  gm_->ui->OpenWinUI();
  Seconds(1.5f);
  auto* popup = engine::SceneManager::Find("UNBLOCK/UnblockUI/WinPopup", true)
                    ->GetComponent<Quorvale::Unblock::Unblock_WinPopup>();
  popup->OnNextButtonClicked();
  Seconds(1.2f);
  EXPECT_EQ(Unblock_GameManager::LevelCurrent(), 2001);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 2001);
  EXPECT_TRUE(engine::SceneManager::Find("UNBLOCK/UnblockUI/InGame", true)->activeSelf());
  EXPECT_EQ(gm_->listCars.size(), 8u);  // stage 1's board
  // Replay past the table sets the same level up again.
  gm_->ui->OpenWinUI();
  Seconds(1.5f);
  popup->OnReplayButtonClicked();
  Seconds(1.2f);
  EXPECT_EQ(Unblock_GameManager::LevelCurrent(), 2001);
  EXPECT_TRUE(engine::SceneManager::Find("UNBLOCK/UnblockUI/InGame", true)->activeSelf());
  EXPECT_FALSE(gm_->levelWon());
}

}  // namespace
}  // namespace unblocktest
