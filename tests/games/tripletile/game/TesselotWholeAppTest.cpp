// The triple-tile game in the whole headless app: entered through the hub's tile, played with real
// taps on the tiles as drawn, and left through its home button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/GoalTarget.hpp"
#include "games/tripletile/LevelUltility.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/UIController.hpp"
#include "games/tripletile/rules/TileSolver.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace tripletiletest {
using namespace Quorvale::Tesselot;
using engine::Store;

class TesselotWholeApp : public hubtest::WholeAppFixture {
 protected:
  Board& B() {
    EXPECT_TRUE(Board::Instance());
    return *Board::Instance();
  }
  void Enter() {
    BootToMenu();
    Manager().TimePerFullAds = 0;  // every interstitial asked for is due
    Tap("Tesselot");
    Seconds(3.f);
    ASSERT_TRUE(Board::Instance());
    ASSERT_NE(Find("TesselotGame"), nullptr);
    Seconds(0.8f);  // the layers slide in
  }
  static std::string NameOf(const Tile& t) { return t.object().name(); }
  void TapTile(const Tile& t) {
    Tap(NameOf(t));
    Seconds(0.2f);
  }
  // The level as the scene's rules hold it now, with the kinds actually drawn.
  TripleGame Position() { return B().game(); }
  Tile* TileAt(const Place& p) { return B().TileAt(p); }
  std::string Text(const std::string& name) {
    engine::SceneObject* o = Find(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  int History(const std::string& line) { return CountHistory(line); }
};

TEST_F(TesselotWholeApp, GuidedFirstLevelThenALevelWonByTheSolverAfterAnUndoThenLossReviveAndHome) {
  Enter();
  EXPECT_EQ(Store::GetInt("TilePuzzle", 0), 1);
  EXPECT_EQ(Text("LevelName"), "LEVEL 001");
  EXPECT_EQ(History("show interstitial"), 0) << "no interstitial at the first set-up";
  EXPECT_TRUE(Board::IsTutorial);
  ASSERT_NE(Find("Hand"), nullptr);

  // A free tile the hand does not point at does nothing.
  Tile* guided = B().GuidedTile();
  ASSERT_NE(guided, nullptr);
  for (Tile* t : B().allTiles)
    if (t != guided && t->IsShow) {
      TapTile(*t);
      EXPECT_FALSE(t->IsReleased()) << NameOf(*t);
      EXPECT_TRUE(B().goalPanel->tiles.empty());
      break;
    }
  // The tiles in the hand's order win.
  for (int i = 0; i < 9 && !Find("Win"); ++i) {
    Tile* g = B().GuidedTile();
    ASSERT_NE(g, nullptr);
    TapTile(*g);
    EXPECT_TRUE(g->IsReleased()) << NameOf(*g);
    Seconds(0.4f);
  }
  // The rules have the level won; the win screen waits for the last triple to leave the tray.
  EXPECT_TRUE(B().game().won());
  EXPECT_EQ(Find("Win"), nullptr);
  Seconds(1.5f);
  ASSERT_NE(Find("Win"), nullptr);
  EXPECT_EQ(Find("Hand"), nullptr);
  // The banner's ribbon leaves the top bar, with the level's progress bar, in sight.
  const engine::Rect ribbon = Find("Win/Banner/Ribbon")->GetComponent<engine::RectTransform>()->ScreenRect();
  for (const char* top : {"TopBar", "TopBar/Bar"}) {
    const engine::Rect r = Find(top)->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_FALSE(ribbon.Overlaps(r)) << top << " y " << r.y << "+" << r.height << ", ribbon y " << ribbon.y << "+"
                                     << ribbon.height;
  }
  Tap("WinNext");
  Seconds(1.f);
  EXPECT_EQ(Store::GetInt("TilePuzzle", 0), 2);
  EXPECT_EQ(Text("LevelName"), "LEVEL 002");
  EXPECT_FALSE(Board::IsTutorial);
  EXPECT_EQ(History("show interstitial"), 1) << "one asked for at the second set-up";
  Seconds(6.f);  // the stand-in interstitial runs and closes itself

  // Level 2 by the solver's order on the kinds actually drawn, after one undo.
  SolveResult plan = TileSolver::Solve(Position());
  ASSERT_TRUE(plan.won);
  ASSERT_GE(plan.order.size(), 2u);
  Tile* first = TileAt(plan.order[0]);
  ASSERT_NE(first, nullptr);
  TapTile(*first);
  Seconds(0.4f);
  Tap("BtnUndo");
  Seconds(0.5f);
  EXPECT_FALSE(first->IsReleased());
  EXPECT_TRUE(B().goalPanel->tiles.empty());
  EXPECT_EQ(Text("BtnUndo/Badge/Count"), "2");
  for (const Place& p : plan.order) {
    Tile* t = TileAt(p);
    ASSERT_NE(t, nullptr) << p.z << p.y << p.x;
    TapTile(*t);
    Seconds(0.4f);
  }
  Seconds(1.5f);
  ASSERT_NE(Find("Win"), nullptr);
  Tap("WinNext");
  Seconds(7.f);
  EXPECT_EQ(Store::GetInt("TilePuzzle", 0), 3);

  // Level 3 opens the rate popup while the player has not rated.
  ASSERT_NE(Find("RatePopup/Panel/CloseButton"), nullptr);
  Tap("RatePopup/Panel/CloseButton");
  Seconds(0.5f);

  // A full tray loses: on a wide level, take free tiles of kinds that complete no triple.
  B().pLevel(150);
  Tap("BtnReplay");
  Seconds(7.f);
  auto fillTray = [&] {
    for (int guard = 0; guard < 40 && !Find("Lose"); ++guard) {
      Tile* pick = nullptr;
      for (Tile* t : B().allTiles)
        if (!t->IsReleased() && t->IsShow && !CompletesTriple(B().game().tray(), t->ID)) {
          pick = t;
          break;
        }
      if (!pick) {
        std::string tray;
        for (int k : B().game().tray()) tray += std::to_string(k) + " ";
        ADD_FAILURE() << "no tile to fill the tray with; tray: " << tray;
        break;
      }
      TapTile(*pick);
      Seconds(0.4f);
    }
    Seconds(1.f);
  };
  fillTray();
  ASSERT_NE(Find("Lose"), nullptr);
  EXPECT_NE(Find("LoseRevive"), nullptr);
  Tap("LoseRevive");
  Seconds(8.f);  // the rewarded stand-in runs to its end and pays
  EXPECT_EQ(B().game().slots(), TripleGame::kMaxSlots);
  EXPECT_EQ(Find("Lose"), nullptr);
  fillTray();
  ASSERT_NE(Find("Lose"), nullptr);
  EXPECT_EQ(Find("LoseRevive"), nullptr) << "no second revive";
  Tap("LoseReplay");
  Seconds(7.f);  // and its interstitial
  EXPECT_EQ(B().game().slots(), TripleGame::kSlots);
  EXPECT_TRUE(B().goalPanel->tiles.empty());

  Tap("BtnHome");
  Seconds(1.f);
  EXPECT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Find("TesselotGame"), nullptr);
  EXPECT_EQ(Find("PoolingSystem"), nullptr);
  EXPECT_EQ(Find("SoundManager"), nullptr);
  EXPECT_FALSE(Board::Instance());
}

}  // namespace tripletiletest

namespace tripletiletest {

TEST_F(TesselotWholeApp, UndoAfterATripleAndPaidAidsWithoutAnAdvertisementSpendNothing) {
  Ads("fail=rewarded,close=auto");
  Store::SetInt("TilePuzzle", 40);
  Enter();
  // Take three alike (free ones, or the solver's first triple) so that the last move left with them.
  SolveResult plan = TileSolver::Solve(Position());
  ASSERT_TRUE(plan.won);
  std::size_t i = 0;
  for (; i < plan.order.size(); ++i) {
    TapTile(*TileAt(plan.order[i]));
    Seconds(1.f);  // long enough for a triple to leave
    if (B().currentTotalDestroyTiles == 3) break;
  }
  ASSERT_EQ(B().currentTotalDestroyTiles, 3);
  ASSERT_FALSE(B().game().CanUndo());
  ASSERT_FALSE(B().ViewOf(plan.order[i])->object().activeSelf()) << "the last move left with its triple";
  Tap("BtnUndo");
  Seconds(0.8f);
  EXPECT_NE(Find("CannotUndo"), nullptr);
  EXPECT_EQ(Text("BtnUndo/Badge/Count"), "3") << "no free undo spent";
  Tap("CannotUndo/Content/OK");
  Seconds(0.8f);

  // Three free undos, then the fourth asks for an advertisement: none is ready.
  for (int u = 0; u < 4; ++u) {
    TapTile(*TileAt(plan.order[++i]));
    Seconds(0.5f);
    Tap("BtnUndo");
    Seconds(0.5f);
    --i;
  }
  EXPECT_EQ(Text("BtnUndo/Badge/Count"), "Ad");
  EXPECT_NE(Find("NoAds"), nullptr);
  Tap("NoAds/Content/OK");
  Seconds(0.8f);
  // Skip without an advertisement keeps the level.
  Tap("BtnSkip");
  Seconds(0.8f);
  EXPECT_NE(Find("NoAds"), nullptr);
  EXPECT_EQ(Store::GetInt("TilePuzzle", 0), 40);
}

TEST_F(TesselotWholeApp, ALevelFileThatCannotBePlayedIsNamedAndOffersSkipAndHome) {
  Store::SetInt("TilePuzzle", 5);
  engine::Log::StartCapture();
  // Level 5 is replaced by a file whose second layer is short.
  const auto dir = dir_ / "res";
  std::filesystem::create_directories(dir / "Level");
  std::filesystem::copy(HUB_TEST_RESOURCES, dir,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  {
    std::ofstream bad(dir / "Level" / "5.json", std::ios::trunc);
    bad << R"({"width":3,"height":1,"layerData":["0,0,0","0,0"]})";
  }
  engine::Paths::SetResourceDir(dir);
  Enter();
  bool named = false;
  for (const auto& l : engine::Log::Captured())
    named = named || l.text.find("\"Level/5\": layer 1 holds 2") != std::string::npos;
  EXPECT_TRUE(named);
  ASSERT_NE(Find("LevelError/Content/ErrorSkip"), nullptr);
  EXPECT_EQ(B().game().remaining(), 0);
  Tap("LevelError/Content/ErrorHome");
  Seconds(1.f);
  EXPECT_NE(Find("HubMenu"), nullptr);
  engine::Log::StopCapture();
}

}  // namespace tripletiletest

namespace tripletiletest {

TEST_F(TesselotWholeApp, TheTestPathReadsItsTiledMapAndAMissingMapIsLogged) {
  auto level = Quorvale::Tesselot::LevelUltility::LoadLevelFromTiled(1);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(Validate(*level), "");
  engine::Log::StartCapture();
  EXPECT_FALSE(Quorvale::Tesselot::LevelUltility::LoadLevelFromTiled(7).has_value());
  bool logged = false;
  for (const auto& l : engine::Log::Captured()) logged = logged || l.text == "Level not found!";
  EXPECT_TRUE(logged);
  engine::Log::StopCapture();
}

}  // namespace tripletiletest
