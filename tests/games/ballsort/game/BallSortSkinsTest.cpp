// Stored keys and first-run values, and skins chosen and bought through the game's stores, the
// skin offer and the hub's dispatch.
#include <nlohmann/json.hpp>

#include "engine/core/Store.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_BallAgent.hpp"
#include "games/ballsort/SortBall_Data.hpp"
#include "games/ballsort/SortBall_StoreManager.hpp"
#include "games/ballsort/SortBall_UIController.hpp"
#include "hub/menu/ButtonItem.hpp"
#include "hub/menu/ShopComponent.hpp"
#include "hub/services/Toast.hpp"
#include "tests/games/ballsort/game/BallSortFixture.hpp"

namespace ballsorttest {

using engine::Store;
using Quorvale::GM_Utils;
using Quorvale::TypeItem;
using Quorvale::SortBall::SortBall_Data;

// Follows a skin choice through the places that must agree on it: the stored keys, the manager's
// static functions, the hub's dispatch and the sprites of a running game. A skin can be chosen
// with no game running, and the next entry picks it up. In a running game the balls and the
// background change at once, while the tubes wait for the next deal. The tests unlock skins by
// direct selection, by an advertisement in the game's store, by coins in the hub's shop and by the
// offer after a win.
class BallSortSkinsTest : public BallSortFixture {};

TEST_F(BallSortSkinsTest, FirstRunWritesTheDefaultsOnceAndLevelsAreCapped) {
  EXPECT_EQ(SortBall_GameManager::BallSkinCurrent(), "");
  // Asked before LoadData, to show that reading a skin does not itself write the first-run values.
  EXPECT_FALSE(SortBall_GameManager::IsUnlockBallSkin("Candy"));
  SortBall_GameManager::LoadData();
  EXPECT_EQ(Store::GetInt("Sortball"), 1);
  EXPECT_EQ(Store::GetInt("Sortball level"), 1);
  EXPECT_EQ(Store::GetString("Sortball background skin"), "Default");
  EXPECT_EQ(SortBall_GameManager::BallSkinCurrent(), "Candy");
  EXPECT_TRUE(SortBall_GameManager::IsUnlockBallSkin("Candy"));
  EXPECT_TRUE(SortBall_GameManager::IsUnlockBallSkin("Default"));
  EXPECT_TRUE(SortBall_GameManager::IsUnlockBackgroundSkin("Default"));
  EXPECT_FALSE(SortBall_GameManager::IsUnlockBallSkin("Marble"));
  // Written only while the marker is missing.
  Store::SetInt("Sortball level", 42);
  SortBall_GameManager::LoadData();
  EXPECT_EQ(Store::GetInt("Sortball level"), 42);

  // unlocked is the progress before the call and set the level asked for; pLevel and stored are
  // the level then played and the progress then kept.
  struct Case {
    int unlocked, set, pLevel, stored;
  };
  // Playing 4 with 10 reached keeps 10, while 11 raises the progress to 11. Requests for 301 and
  // 500 both end at 300, the last level, in the played and the stored value alike.
  for (const Case c : {Case{10, 4, 4, 10}, Case{10, 11, 11, 11}, Case{300, 301, 300, 300}, Case{299, 500, 300, 300}}) {
    // Resets the progress for each case, since the case before may have raised it.
    SortBall_GameManager::LevelUnlock(c.unlocked);
    SortBall_GameManager::LevelCurrent(c.set);
    EXPECT_EQ(SortBall_GameManager::pLevel, c.pLevel) << c.set;
    EXPECT_EQ(Store::GetInt("Sortball level"), c.stored) << c.set;
  }
}

TEST_F(BallSortSkinsTest, TheHubDispatchReachesTheGamesSkins) {
  SortBall_GameManager::LoadData();
  // Fatal, because the dispatch calls below mean nothing unless the game owns these two kinds of
  // item.
  ASSERT_TRUE(GM_Utils::HasSkinOwner(TypeItem::BALL_SB));
  ASSERT_TRUE(GM_Utils::HasSkinOwner(TypeItem::BG_SB));
  EXPECT_TRUE(GM_Utils::IsUnlockItem(TypeItem::BALL_SB, "Candy"));
  EXPECT_FALSE(GM_Utils::IsUnlockItem(TypeItem::BALL_SB, "Neon"));
  EXPECT_TRUE(GM_Utils::IsChoosedItem(TypeItem::BALL_SB, "Candy"));
  // Selecting while the game is not running stores and unlocks.
  GM_Utils::SelectItem(TypeItem::BALL_SB, "Neon");
  GM_Utils::SelectItem(TypeItem::BG_SB, "Night");
  EXPECT_EQ(Store::GetString("Sortball ball skin"), "Neon");
  // Selecting also unlocks: Neon was locked a few lines above and now has its unlock key set.
  EXPECT_EQ(Store::GetInt("Sortball ball skin unlock Neon"), 1);
  EXPECT_TRUE(GM_Utils::IsChoosedItem(TypeItem::BG_SB, "Night"));
  EXPECT_TRUE(GM_Utils::IsUnlockItem(TypeItem::BG_SB, "Night"));
}

TEST_F(BallSortSkinsTest, TheShopFilesListTheCatalogue) {
  const SortBall_Data& d = SortBall_Data::Catalogue();
  // Returns the ids in the order of the file, so comparing them with the catalogue checks the
  // order and the count as well as the names.
  auto ids = [](const char* file) {
    auto text = engine::Paths::ReadResourceText(file);
    EXPECT_TRUE(text.has_value()) << file;
    std::vector<std::string> out;
    // The check above does not end the lambda, and a fatal one cannot stand in a function that
    // returns a value, so a missing file has to return here before the text is read.
    if (!text) return out;
    auto j = engine::ParseJson<nlohmann::json>(*text);
    for (auto& item : j.at("items")) {
      out.push_back(item.at("id").get<std::string>());
      // The picture is tried with each of the two extensions, and a failure names the item it
      // belongs to.
      EXPECT_TRUE(engine::Paths::FindResource(item.at("picture").get<std::string>(), {".svg", ".png"})) << out.back();
    }
    return out;
  };
  std::vector<std::string> balls, bgs;
  for (auto& b : d.listBalls) balls.push_back(b.skinName);
  for (auto& b : d.backgrounds) bgs.push_back(b.skinName);
  EXPECT_EQ(ids("shop/BALL_SB.json"), balls);
  EXPECT_EQ(ids("shop/BG_SB.json"), bgs);
  // Every ball skin draws every colour a level uses, each with its own sprite, and has its tube.
  ASSERT_GE(d.listBalls.size(), 6u);
  for (auto& b : d.listBalls) {
    // A ball's ID is its index into this list, so a skin with too few sprites would be read past
    // its end.
    EXPECT_GE(b.balls.size(), 10u);
    EXPECT_EQ(d.GetSkinTube(b.skinName).skinName, b.skinName);
    for (auto& sprite : b.balls) EXPECT_TRUE(engine::Paths::FindResource(sprite, {".svg"})) << sprite;
  }
  // An unknown name falls back to the first ball skin, so a caller always gets a skin it can draw.
  EXPECT_EQ(d.GetSkinBall("No such skin").skinName, d.listBalls.front().skinName);
}

TEST_F(BallSortSkinsTest, ChoosingASkinMidLevelRespritesTheBallsButNotTheTubes) {
  EnterGame();
  ClosePopupIfShown();
  // Copied as text, so it still holds the old name after the skin changes.
  const std::string tubeSkin = Game().listTubes.front()->skin;
  SortBall_GameManager::SetSkin("Gem");
  for (SortBall_TubeAgent* t : Game().listTubes)
    for (auto* b : t->ballsInTube) {
      EXPECT_EQ(b->skin, "Gem");
      // The ID picks the sprite, so each ball keeps its colour and only the look of that colour
      // changes.
      EXPECT_EQ(b->sr->sprite->path, SortBall_Data::Catalogue().GetSkinBall("Gem").balls[b->ID]);
    }
  EXPECT_EQ(Game().listTubes.front()->skin, tubeSkin);
  // The same level dealt again is what gives the tubes the new skin.
  Game().SetUp(false, true);
  EXPECT_EQ(Game().listTubes.front()->skin, "Gem");
  SortBall_GameManager::SetSkinBackground("Sunset");
  EXPECT_EQ(Game().background->sprite->path, SortBall_Data::Catalogue().GetBackground("Sunset").bg);
}

TEST_F(BallSortSkinsTest, TheGamesStoreUnlocksForAnAdvertisementAndChoosesUnlockedSkins) {
  EnterGame();
  ClosePopupIfShown();
  Tap("BottomBar/BallStore");
  Seconds(0.5f);
  auto* ui = Quorvale::SortBall::SortBall_UIController::Instance();
  ASSERT_NE(ui, nullptr);
  auto& buttons = ui->storeBallUI->listButtonSkins;
  ASSERT_EQ(buttons.size(), SortBall_Data::Catalogue().listBalls.size());
  // Finds a button by skin name. It must return a reference even when none matches, so it records
  // a failure and hands back the first button, which lets the test run on.
  auto button = [&](const std::string& name) -> Quorvale::SortBall::SortBall_SkinButton& {
    for (auto* b : buttons)
      if (b->skinName == name) return *b;
    ADD_FAILURE() << name;
    return *buttons.front();
  };
  // Reads the sprite anew on each call, because the frame changes as skins are chosen and
  // unlocked.
  auto frame = [&](const std::string& name) { return button(name).background->sprite->path; };
  const SortBall_Data& d = SortBall_Data::Catalogue();
  // The three frames stand for chosen, unlocked and locked. On a first run Candy is chosen,
  // Default is only unlocked and Planet is still locked.
  EXPECT_EQ(frame("Candy"), d.roundBallCurrent);
  EXPECT_EQ(frame("Default"), d.roundBallUnlock);
  EXPECT_EQ(frame("Planet"), d.roundBallLock);
  EXPECT_TRUE(button("Planet").adIcon->activeSelf());

  // An unlocked skin is chosen at once.
  Tap(button("Default").object().path());
  EXPECT_EQ(SortBall_GameManager::BallSkinCurrent(), "Default");
  EXPECT_EQ(frame("Default"), d.roundBallCurrent);

  // A locked one asks for an advertisement and is granted when it has run.
  Tap(button("Planet").object().path());
  // The tap only starts the advertisement; until that has paid, the skin must stay locked.
  EXPECT_FALSE(SortBall_GameManager::IsUnlockBallSkin("Planet"));
  // Longer than the five seconds the advertisement runs, so the reward has been paid by the checks
  // below.
  Seconds(6.f);
  EXPECT_TRUE(SortBall_GameManager::IsUnlockBallSkin("Planet"));
  // The reward both unlocks the skin and chooses it, with no second tap.
  EXPECT_EQ(SortBall_GameManager::BallSkinCurrent(), "Planet");
  EXPECT_EQ(frame("Planet"), d.roundBallCurrent);
  EXPECT_FALSE(button("Planet").adIcon->activeSelf());
}

TEST_F(BallSortSkinsTest, ALockedSkinWithoutAnAdvertisementStaysLocked) {
  // Must come before entry, so that no rewarded advertisement is ready when the store asks for
  // one.
  Ads("fail=rewarded");
  EnterGame();
  ClosePopupIfShown();
  Tap("BottomBar/BackgroundStore");
  Seconds(0.5f);
  auto* ui = Quorvale::SortBall::SortBall_UIController::Instance();
  // Stays null if the store lists no such skin, and the assertion after the loop stops the test
  // before the pointer is used.
  Quorvale::SortBall::SortBall_SkinButton* forest = nullptr;
  for (auto* b : ui->storeBackgroundUI->listButtonSkins)
    if (b->skinName == "Forest") forest = b;
  ASSERT_NE(forest, nullptr);
  Tap(forest->object().path());
  Seconds(0.2f);
  ASSERT_TRUE(Quorvale::Toast::Instance());
  // The store reports this through the hub's toast, with other words than the popup that refuses
  // an extra tube.
  EXPECT_EQ(Quorvale::Toast::Instance()->text(), "ADS is not available");
  EXPECT_FALSE(SortBall_GameManager::IsUnlockBackgroundSkin("Forest"));
  EXPECT_TRUE(forest->adIcon->activeSelf());
}

}  // namespace ballsorttest

namespace ballsorttest {

TEST_F(BallSortSkinsTest, TheHubShopSellsTheGamesSkins) {
  for (TypeItem kind : {TypeItem::BALL_SB, TypeItem::BG_SB}) {
    auto catalogue = Quorvale::ShopCatalogue::Load(kind);
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_GE(catalogue->items.size(), 4u);
  }
  // Stops at the menu, so the skin is bought while the game is not running.
  BootToMenu();
  Quorvale::HubServices::OpenShop();
  Seconds(0.5f);
  Quorvale::ButtonItem* marble = nullptr;
  // Matched by kind as well as by name, since a skin name alone need not belong to the balls.
  for (auto* item : engine::SceneManager::FindObjectsOfType<Quorvale::ButtonItem>())
    if (item->type == TypeItem::BALL_SB && item->IdSkin == "Marble") marble = item;
  ASSERT_NE(marble, nullptr) << "the shop lists the game's ball skins";
  // The purchase needs enough coins, and a balance equal to the price will do.
  ASSERT_GE(GM_Utils::coin, marble->cost);
  const int coins = GM_Utils::coin;
  // Calls the button's handler directly, so the item need not be in view to be clicked.
  marble->OnPointerClick();
  EXPECT_EQ(GM_Utils::coin, coins - marble->cost);
  EXPECT_TRUE(SortBall_GameManager::IsUnlockBallSkin("Marble"));
  EXPECT_EQ(SortBall_GameManager::BallSkinCurrent(), "Marble");
  // The game then starts with it.
  Seconds(0.5f);
  ClosePopupIfShown();  // "You Got This Skin"
  auto controllers = engine::SceneManager::FindObjectsOfType<Quorvale::GM_Controller>();
  ASSERT_EQ(controllers.size(), 1u);
  // Enters the game by its name through the controller instead of the menu button; the wait after
  // it covers the loading bar.
  controllers.front()->JointGame("Sortball");
  Seconds(3.f);
  ASSERT_TRUE(SortBall_GameManager::Instance());
  EXPECT_EQ(Game().ballSkin, "Marble");
  EXPECT_EQ(Game().listTubes.front()->skin, "Marble");
}

TEST_F(BallSortSkinsTest, TheOfferAfterAFifthLevelGrantsTheFirstLockedSkin) {
  // With the marker set, entry writes no first-run values, so the skins are stored by hand.
  // Default and Candy unlocked leave Marble as the first locked skin, and level 5 is one that
  // brings the offer.
  Store::SetInt("Sortball", 1);
  Store::SetInt("Sortball level", 5);
  Store::SetString("Sortball ball skin", "Candy");
  Store::SetInt("Sortball ball skin unlock Default", 1);
  Store::SetInt("Sortball ball skin unlock Candy", 1);
  EnterGame();
  ClosePopupIfShown();
  // Read before the winning taps, so that the coins gained on the way to the win popup are
  // counted.
  const int coins = GM_Utils::coin;
  PlayToWin();
  Seconds(SortBall_GameManager::kWinDelay + 1.5f);
  ASSERT_NE(Find("RewardedSkin"), nullptr);
  Tap("RewardedSkin/Bg/GetIt");
  Seconds(6.f);  // the advertisement runs and pays
  ASSERT_NE(Find("SortBall_Popup/Panel/Text"), nullptr);
  EXPECT_EQ(Find("SortBall_Popup/Panel/Text")->GetComponent<engine::Text>()->text, "You got new SKIN!!");
  EXPECT_FALSE(SortBall_GameManager::IsUnlockBallSkin("Marble")) << "granted only when the panel has closed";
  // Closing this message lets the offer panel close, and only then are the skin granted and the
  // win popup shown.
  Tap("SortBall_Popup/Panel/OK");
  Seconds(1.f);
  EXPECT_NE(Find("WinPopup"), nullptr);
  EXPECT_TRUE(SortBall_GameManager::IsUnlockBallSkin("Marble"));
  EXPECT_EQ(Game().ballSkin, "Marble");
  // The advertisement pays for the skin, so the balance ends 100 higher, for example 50 becoming
  // 150.
  EXPECT_EQ(GM_Utils::coin, coins + 100);
}

}  // namespace ballsorttest
