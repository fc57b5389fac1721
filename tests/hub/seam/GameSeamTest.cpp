// The one list of built games: every game on it registers, its tile opens it, and the return action
// brings the player back. The test tree adds a game of its own that lives in its folder alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/LayerNames.hpp"
#include "engine/physics/Physics2D.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "hub/services/GameTable.hpp"
#include "tests/hub/HubFixture.hpp"

namespace hubtest {
namespace {

using Quorvale::BuiltGames;
using Quorvale::GameDeclaration;
using Quorvale::GM_Controller;

class GameSeamTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    engine::Log::StartCapture();
    errors_ = Quorvale::RegisterBuiltGames();
  }
  void TearDown() override {
    engine::Log::StopCapture();
    HubFixture::TearDown();
  }
  static bool Logged(const std::string& part) {
    for (const auto& l : engine::Log::Captured())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  int errors_ = 0;
};

TEST_F(GameSeamTest, EveryBuiltGameRegistersAndItsTileOpensSomething) {
  EXPECT_EQ(errors_, 0);
  ASSERT_FALSE(BuiltGames().empty());
  for (const GameDeclaration* g : BuiltGames()) {
    EXPECT_TRUE(GM_Controller::IsGameAvailable(g->id)) << g->id;
    for (Quorvale::TypeItem kind : g->skinKinds) EXPECT_TRUE(Quorvale::GM_Utils::HasSkinOwner(kind)) << g->id;
  }
  // The test tree's own game is on the list, after the real ones.
  EXPECT_EQ(BuiltGames().back()->id, "SeamTest");
  const auto ids = [] {
    std::vector<std::string> out;
    for (const GameDeclaration* g : BuiltGames()) out.push_back(g->id);
    return out;
  }();
  for (const char* id : {"Sortball", "Pin", "Unblock"})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

// The exerciser holds every game's progress to the range it declares: each built game declares at least
// one key, with a range that holds something, and no two games claim the same key.
TEST_F(GameSeamTest, EveryBuiltGameDeclaresItsLevelKeysAndTheirRanges) {
  std::vector<std::string> seen;
  for (const GameDeclaration* g : BuiltGames()) {
    EXPECT_FALSE(g->levelKeys.empty()) << g->id << " declares no level key";
    for (const Quorvale::GameLevelKey& k : g->levelKeys) {
      EXPECT_FALSE(k.key.empty()) << g->id;
      EXPECT_LE(k.min, k.max) << g->id << " " << k.key;
      EXPECT_EQ(std::find(seen.begin(), seen.end(), k.key), seen.end()) << k.key << " is declared twice";
      seen.push_back(k.key);
    }
  }
}

TEST_F(GameSeamTest, ABuiltGameWhoseTileWouldOpenNothingIsNamedInAnError) {
  static const GameDeclaration forgetful{"Light", nullptr, {}};
  static const GameDeclaration unowned{"Bullet",
                                       [] { engine::Templates::Register("Game/GUNWICK", [](engine::SceneObject&) {}); },
                                       {Quorvale::TypeItem::GUN_AIMLOFT}};
  // Without the templates and skin owners the built games registered in SetUp.
  engine::Templates::Reset();
  Quorvale::GM_Utils::ClearSkinOwners();
  EXPECT_EQ(Quorvale::RegisterGames({&forgetful, &unowned}), 2);
  EXPECT_TRUE(Logged("\"Light\" is built but its tile opens nothing: \"Game/LIGHT\""));
  EXPECT_TRUE(Logged("\"Bullet\" declares the skins GUN_AIMLOFT"));
}

TEST_F(GameSeamTest, TwoGamesThatNameALayerDifferentlyAreAnError) {
  // The built games named theirs in SetUp: "Enemy" is layer 9, the shooter's and the monkey game's
  // (whichever registered first is named as its owner).
  ASSERT_EQ(engine::Physics2D::NameToLayer("Enemy"), 9);
  static const GameDeclaration agrees{"SeamTest", [] { engine::LayerNames::Register("agrees", {{9, "Enemy"}}); }};
  static const GameDeclaration renames{"SeamTest", [] { engine::LayerNames::Register("renames", {{9, "Foe"}}); }};
  static const GameDeclaration moves{"SeamTest", [] { engine::LayerNames::Register("moves", {{10, "Enemy"}}); }};
  EXPECT_EQ(Quorvale::RegisterGames({&agrees}), 0);
  EXPECT_EQ(Quorvale::RegisterGames({&renames, &moves}), 2);
  EXPECT_TRUE(Logged("renames names layer 9 \"Foe\", but "));
  EXPECT_TRUE(Logged(" named it \"Enemy\""));
  EXPECT_TRUE(Logged("moves gives \"Enemy\" layer 10, but "));
  EXPECT_TRUE(Logged(" gave it layer 9"));
  EXPECT_EQ(engine::Physics2D::NameToLayer("Enemy"), 9);
}

TEST_F(GameSeamTest, TheTestGameIsOpenedAndLeftThroughRealTaps) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu/Games/SeamTest"), nullptr);
  const int visits = engine::Store::GetInt(GM_Controller::COUNT_KEY, 0);
  Tap("SeamTest");
  Seconds(3.f);  // the hub's loading overlay first
  EXPECT_EQ(Find("HubMenu"), nullptr);
  ASSERT_NE(Find("SeamCanvas/SeamHome"), nullptr);
  Tap("SeamHome");
  Seconds(1.f);
  EXPECT_NE(Find("HubMenu/Games/SeamTest"), nullptr);
  EXPECT_EQ(Find("SeamCanvas"), nullptr);
  EXPECT_EQ(engine::Store::GetInt(GM_Controller::COUNT_KEY, 0), visits + 1);
}

}  // namespace
}  // namespace hubtest
