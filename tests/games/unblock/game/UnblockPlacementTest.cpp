// Placing a level: the board matrix, the cars' places and colliders, the table lookup through the
// manager, and the pool's reuse of car objects between levels.
#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "games/unblock/Unblock_Template.hpp"
#include "games/unblock/rules/Unblock_Map.hpp"
#include "tests/games/unblock/game/UnblockGameFixture.hpp"

namespace unblocktest {
namespace {

using Quorvale::Unblock::CONFIG;
using Quorvale::Unblock::Unblock_Map;
using Quorvale::Unblock::Unblock_Pooling;
using Quorvale::Unblock::UnblockBoard;

using PlacementTest = UnblockGameFixture;

TEST_F(PlacementTest, FirstStartStoresTheKeysAndPlacesLevelOneOnTheBoard) {
  root_ = engine::Instantiate(engine::Resources::Load(Quorvale::Unblock::kTemplatePath));
  Frames(2);
  Seconds(0.7f);
  Unblock_GameManager* gm = Unblock_GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(engine::Store::GetInt("Unblock-game", 0), 1);
  EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), 1);

  // "5 2103:342N5X5b5Q4": rows from the bottom, [y][x], each cell the type covering it.
  const UnblockBoard::Matrix expected{{
      {3, 3, 0, 5, 5, 5},
      {3, 3, 0, 5, 5, 5},
      {1, 1, 0, 5, 5, 5},
      {0, 0, 0, 4, 4, 4},
      {2, 2, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
  }};
  EXPECT_EQ(gm->Board().matrix(), expected);
  ASSERT_EQ(gm->listCars.size(), 8u);
  EXPECT_EQ(gm->listCars[0]->position.pType, 1);  // the main car comes first on level 1
  EXPECT_EQ(CONFIG::sizeOfOneUnit, Quorvale::Unblock::kBoardPitch);
  EXPECT_EQ(CONFIG::WIDTH, 6);
  EXPECT_EQ(CONFIG::HEIGHT, 6);
  // The board and its gate stay inside the portrait view (10.8 units wide) with a margin on each side.
  {
    auto* board = root_->transform().Find("Board");
    auto* gate = root_->transform().Find("Exit");
    ASSERT_TRUE(board && gate);
    engine::Rect b = board->object().GetComponent<engine::SpriteRenderer>()->bounds();
    engine::Rect g = gate->object().GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(b.width, 6 * Quorvale::Unblock::kBoardPitch, 1e-3f);
    EXPECT_GE(b.x, -5.4f + 0.4f);
    EXPECT_LE(b.x + b.width, 5.4f - 0.4f);
    EXPECT_GT(g.x + g.width, b.x + b.width);  // the gate shows beyond the board's edge
    EXPECT_LE(g.x + g.width, 5.4f);
  }

  // After the fly-in each car stands on its anchor, its sprite covers its cells and so does its collider.
  for (const Unblock_Car* car : gm->listCars) {
    SCOPED_TRACE(car->position.pType);
    engine::Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, (car->position.x - 3) * Quorvale::Unblock::kBoardPitch, 1e-4f);
    EXPECT_NEAR(p.y, (car->position.y - 3) * Quorvale::Unblock::kBoardPitch, 1e-4f);
    engine::Rect b = car->sr->bounds();
    const float along =
        Quorvale::Unblock::UnblockCarShape::LengthOf(car->position.pType) * Quorvale::Unblock::kBoardPitch;
    EXPECT_NEAR(car->horizontal() ? b.width : b.height, along, 1e-3f);
    EXPECT_NEAR(car->horizontal() ? b.height : b.width, Quorvale::Unblock::kBoardPitch, 1e-3f);
    EXPECT_EQ(car->GetSize(), Quorvale::Unblock::UnblockCarShape::LengthOf(car->position.pType));
    auto* box = car->object().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->OverlapPoint({b.x + 0.1f, b.y + 0.1f}));
    EXPECT_TRUE(box->OverlapPoint({b.x + b.width - 0.1f, b.y + b.height - 0.1f}));
    EXPECT_FALSE(box->OverlapPoint({b.x - 0.1f, b.y + b.height / 2}));
  }
}

TEST_F(PlacementTest, TheManagerPlaysTheStringTheTableServesForEachBand) {
  Unblock_GameManager& gm = StartAt(3);
  const Unblock_Map table;
  struct Case {
    int stage;
    const std::string& expected;
  };
  const Case cases[] = {
      {500, table.data1[499]},  {501, table.data2[0]},  {1500, table.data3[499]},
      {2000, table.data4[499]}, {2001, table.data1[0]}, {2345, table.data1[0]},
  };
  auto* levelName = engine::SceneManager::Find("UNBLOCK/UnblockUI/InGame/LevelHolder/LevelName");
  ASSERT_NE(levelName, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    SetUpLevel(gm, c.stage);
    UnblockBoard expected;
    expected.Place(Quorvale::Unblock::Unblock_CarMap::Parse(c.expected));
    EXPECT_EQ(gm.Board().matrix(), expected.matrix());
    ASSERT_EQ(gm.listCars.size(), expected.CarCount());
    for (size_t i = 0; i < gm.listCars.size(); ++i) EXPECT_EQ(gm.listCars[i]->position, expected.Car(i));
    EXPECT_EQ(levelName->GetComponent<engine::Text>()->text, std::to_string(c.stage));
    // Past the table, stage 1's board comes back without its guided steps.
    EXPECT_FALSE(CONFIG::isInTutorial);
    EXPECT_TRUE(gm.movementsTutorial.empty());
    EXPECT_EQ(engine::Store::GetInt("Unblock LEVEL", 0), c.stage);
  }
}

// The first stage of the table with the given number of cars.
int StageWithCars(const Unblock_Map& table, size_t cars) {
  for (int stage = 1; stage <= Unblock_Map::kLastStage; ++stage)
    if (table.getLevel(stage).pieces.size() == cars) return stage;
  return 0;
}

TEST_F(PlacementTest, ThePoolGrowsToTheLargestLevelAndReusesItsCars) {
  const Unblock_Map table;
  const int big = StageWithCars(table, 15), small = StageWithCars(table, 8);
  ASSERT_NE(big, 0) << "the table has no 15-car level";
  ASSERT_NE(small, 0) << "the table has no 8-car level";

  Unblock_GameManager& gm = StartAt(small);
  Unblock_Pooling* pool = Unblock_Pooling::Instance();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->carList.size(), 8u);
  const std::vector<Unblock_Car*> first8 = pool->carList;

  SetUpLevel(gm, big);
  ASSERT_EQ(pool->carList.size(), 15u);  // 7 more made
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(pool->carList[i], first8[i]);
  for (Unblock_Car* car : pool->carList) EXPECT_TRUE(car->object().activeSelf());
  ExpectBoardMatchesCars(gm);

  SetUpLevel(gm, small);
  ASSERT_EQ(pool->carList.size(), 15u);  // nothing new made
  EXPECT_EQ(pool->index, 8u);
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(pool->carList[i]->object().activeSelf(), i < 8) << i;
    if (i < 8) {
      EXPECT_EQ(gm.listCars[i], first8[i]);
    }
  }
  // The reused cars take the new level's pieces, sprites and places.
  ExpectBoardMatchesCars(gm);
  const auto pieces = table.getLevel(small).pieces;
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(gm.listCars[i]->position, pieces[i]);
    EXPECT_EQ(gm.listCars[i]->sr->sprite, gm.SpriteOf(pieces[i].pType));
    engine::Vec3 p = gm.listCars[i]->transform().position();
    EXPECT_NEAR(p.x, (pieces[i].x - 3) * Quorvale::Unblock::kBoardPitch, 1e-4f);
    EXPECT_NEAR(p.y, (pieces[i].y - 3) * Quorvale::Unblock::kBoardPitch, 1e-4f);
  }
}

}  // namespace
}  // namespace unblocktest
