// The one list of built games: every game on it registers, its tile opens it, and the return action
// brings the player back. The test tree adds a game of its own that lives in its folder alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/LayerNames.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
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
  static const GameDeclaration forgetful{.id = "Light"};
  static const GameDeclaration unowned{
      .id = "Bullet",
      .registerGame = [] { engine::Templates::Register("Game/GUNWICK", [](engine::SceneObject&) {}); },
      .skinKinds = {Quorvale::TypeItem::GUN_AIMLOFT}};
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
  static const GameDeclaration agrees{.id = "SeamTest", .registerGame = [] {
                                        engine::LayerNames::Register("agrees", {{9, "Enemy"}});
                                      }};
  static const GameDeclaration renames{.id = "SeamTest", .registerGame = [] {
                                         engine::LayerNames::Register("renames", {{9, "Foe"}});
                                       }};
  static const GameDeclaration moves{.id = "SeamTest", .registerGame = [] {
                                       engine::LayerNames::Register("moves", {{10, "Enemy"}});
                                     }};
  EXPECT_EQ(Quorvale::RegisterGames({&agrees}), 0);
  EXPECT_EQ(Quorvale::RegisterGames({&renames, &moves}), 2);
  EXPECT_TRUE(Logged("renames names layer 9 \"Foe\", but "));
  EXPECT_TRUE(Logged(" named it \"Enemy\""));
  EXPECT_TRUE(Logged("moves gives \"Enemy\" layer 10, but "));
  EXPECT_TRUE(Logged(" gave it layer 9"));
  EXPECT_EQ(engine::Physics2D::NameToLayer("Enemy"), 9);
}

// A game of these tests that the hub could open: its template registers, its tile shows the coin.
GameDeclaration Openable(const std::string& id) {
  return {.id = id, .templ = "Game/" + id, .tile = "hub/coin", .registerGame = [] {}};
}

class GameRowSeamTest : public GameSeamTest {
 protected:
  // Registers the declarations with their templates in place, so that only their rows can be wrong.
  int Register(const std::vector<GameDeclaration>& games) {
    std::vector<const GameDeclaration*> list;
    for (const GameDeclaration& g : games) {
      engine::Templates::Register(g.templ, [](engine::SceneObject&) {});
      list.push_back(&g);
    }
    return Quorvale::RegisterGames(list);
  }
};

// The missing-art checker on a tile is an error: the default picture of an id with no art, and a
// declared one that names no file (the case differs from the shipped one).
TEST_F(GameRowSeamTest, ATilePictureThatIsNoFileIsAnError) {
  GameDeclaration bare = Openable("Bare");
  bare.tile.clear();
  GameDeclaration misnamed = Openable("Misnamed");
  misnamed.tile = "hub/tile_sortball";
  EXPECT_EQ(Register({bare, misnamed, Openable("Drawn")}), 2);
  EXPECT_TRUE(Logged("\"Bare\"'s tile picture \"hub/tile_Bare\" is not a picture file"));
  EXPECT_TRUE(Logged("\"Misnamed\"'s tile picture \"hub/tile_sortball\" is not a picture file"));
  EXPECT_FALSE(Logged("\"Drawn\"'s tile picture"));
}

// A place or recent index is one game's: a clash with a built game, and one between two new games, are
// each named once; -1 (no place, no index) is anybody's.
TEST_F(GameRowSeamTest, TwoGamesInOnePlaceOrWithOneRecentIndexAreAnError) {
  // Copies: declaring more rows may move the table's.
  ASSERT_TRUE(Quorvale::GameTable::Find("Monkey") && Quorvale::GameTable::Find("Pin"));
  const int monkeyPlace = Quorvale::GameTable::Find("Monkey")->order;
  const int pinIndex = Quorvale::GameTable::Find("Pin")->index;
  GameDeclaration place = Openable("Squatter");
  place.order = monkeyPlace;
  GameDeclaration index = Openable("Echo");
  index.recentIndex = pinIndex;
  GameDeclaration twinA = Openable("TwinA"), twinB = Openable("TwinB");
  twinA.order = twinB.order = 40;
  twinA.recentIndex = twinB.recentIndex = 40;
  GameDeclaration loose = Openable("Loose"), loose2 = Openable("Loose2");
  EXPECT_EQ(Register({place, index, twinA, twinB, loose, loose2}), 4);
  EXPECT_TRUE(Logged("\"Squatter\" and \"Monkey\" both declare the hub place " + std::to_string(monkeyPlace)));
  EXPECT_TRUE(Logged("\"Echo\" and \"Pin\" both declare the recent-games index " + std::to_string(pinIndex)));
  EXPECT_TRUE(Logged("\"TwinA\" and \"TwinB\" both declare the hub place 40"));
  EXPECT_TRUE(Logged("\"TwinA\" and \"TwinB\" both declare the recent-games index 40"));
  EXPECT_FALSE(Logged("\"Loose"));
}

TEST_F(GameRowSeamTest, APhysicsGameWithoutGravityIsAnError) {
  GameDeclaration floating = Openable("Floating");
  floating.physics = {.on = true, .threshold = 1.f};
  GameDeclaration flat = Openable("Flat");  // no physics: nothing to fall
  GameDeclaration falling = Openable("Falling");
  falling.physics = {.on = true, .gravityY = -9.81f, .threshold = 1.f};
  EXPECT_EQ(Register({floating, flat, falling}), 1);
  EXPECT_TRUE(Logged("\"Floating\" has physics but declares no gravity"));
}

// The hub's tiles are the declarations': each built game's tile shows its caption and its picture, in
// the reading order of the places the games declare.
TEST_F(GameSeamTest, TheTilesShowWhatTheGamesDeclareInTheirPlaces) {
  BootToMenu();
  std::vector<const GameDeclaration*> placed(BuiltGames().begin(), BuiltGames().end());
  std::stable_sort(placed.begin(), placed.end(),
                   [](const GameDeclaration* a, const GameDeclaration* b) { return a->order < b->order; });
  engine::Vec3 last{};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const GameDeclaration& g = *placed[i];
    engine::SceneObject* tile = Find("HubMenu/Games/" + g.id);
    ASSERT_NE(tile, nullptr) << g.id;
    engine::Transform* picture = tile->transform().Find("Picture");
    engine::Transform* name = tile->transform().Find("Name");
    ASSERT_TRUE(picture && name) << g.id;
    auto* image = picture->object().GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite) << g.id;
    EXPECT_EQ(image->sprite->path, g.TilePicture()) << g.id;
    EXPECT_FALSE(image->sprite->placeholder) << g.id;
    EXPECT_EQ(name->object().GetComponent<engine::Text>()->text, g.title.empty() ? g.id : g.title);
    // Left to right, then the next row down.
    const engine::Vec3 at = tile->transform().position();
    if (i > 0) {
      EXPECT_TRUE(at.y < last.y - 1 || (std::abs(at.y - last.y) <= 1 && at.x > last.x)) << g.id;
    }
    last = at;
  }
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
