/*
 * Runs the shop from catalogue text to purchase, with a reader that serves JSON from memory and a
 * toy skin owner in place of a game. Most tests open the shop with a chosen number of coins, tap
 * an item and compare the coin static, the stored coins, the owner's state and the labels on
 * screen. Others cover the rewarded offer, the interstitial on closing and the tabs. The catalogue
 * parser is tested last and directly, without a hub.
 */
#include "engine/core/Store.hpp"
#include "hub/menu/ButtonItem.hpp"
#include "hub/menu/TabsUI.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/Toast.hpp"
#include "tests/hub/shop/ShopFixture.hpp"

namespace hubtest {
using engine::Store;
using Quorvale::ADSManager;
using Quorvale::GM_Utils;
using Quorvale::ShopCatalogue;
using Quorvale::TypeItem;

class ShopTest : public ShopFixture {
 protected:
  // The row registered from this owner captures its address, so it lives in the fixture and lasts
  // through the test body.
  ToyOwner balls;

  // Ball skins on sale: one free and chosen, one for 500, one the game does not know.
  void SetUp() override {
    ShopFixture::SetUp();
    balls.known = {"Default", "Red"};
    balls.owned = {"Default"};
    balls.current = "Default";
    // Set after the base SetUp, which puts the reader back to null. Any path other than these two
    // yields nullopt, meaning that the kind has no catalogue.
    ShopCatalogue::reader = [](const std::string& path) -> std::optional<std::string> {
      if (path == "shop/BALL_SB")
        return R"({"kind": "BALL_SB", "items": [
          {"id": "Default", "price": 0, "picture": "hub/coin"},
          {"id": "Red", "price": 500, "picture": "hub/coin"},
          {"id": "Ghost", "price": 100, "picture": "hub/coin"}]})";
      if (path == "shop/PIN_PB") return R"({"kind": "PIN_PB", "items": [{"id": "1", "price": 10}]})";
      return std::nullopt;
    };
    GM_Utils::RegisterSkinOwner(TypeItem::BALL_SB, balls.Row());
  }

  // Coins are set after the boot and before the shop opens, so its labels and price checks start
  // from this amount.
  void OpenShopWith(int coins) {
    BootToMenu();
    GM_Utils::COIN(coins);
    Tap("Shop");
    Seconds(0.5f);
    ASSERT_TRUE(Shown("ShopPanel"));
  }
};

TEST_F(ShopTest, ShowsOnlyKindsWithCatalogueAndGame) {
  // Pins have a catalogue but no game; backgrounds have a game but no catalogue.
  ToyOwner backgrounds;
  // A kind gets a tab only when both halves exist. This one has an owner but the reader returns
  // nullopt for it, while PIN_PB has a catalogue and no owner.
  GM_Utils::RegisterSkinOwner(TypeItem::BG_SB, backgrounds.Row());
  OpenShopWith(1000);
  EXPECT_TRUE(Shown("Tab_BALL_SB"));
  EXPECT_FALSE(Shown("Tab_PIN_PB"));
  EXPECT_FALSE(Shown("Tab_BG_SB"));
  EXPECT_FALSE(Shown("ShopEmpty"));
  EXPECT_EQ(TextOf("ShopCoinText"), "1000");
  // Owned and chosen: no price, a border; locked: a price.
  EXPECT_FALSE(Shown("Item_Default/Price"));
  EXPECT_TRUE(Shown("Item_Default/Chosen"));
  EXPECT_EQ(TextOf("Item_Red/Price/Cost"), "500");
  EXPECT_FALSE(Shown("Item_Red/Chosen"));
}

TEST_F(ShopTest, BuyingAtExactlyThePriceTakesAllCoinsAndMovesTheBorder) {
  OpenShopWith(500);
  Tap("Item_Red");
  Seconds(0.5f);
  // 500 coins less the price of 500 leaves 0, so having exactly the price is enough. The stored
  // value and both coin labels must follow the static.
  EXPECT_EQ(GM_Utils::coin, 0);
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 0);
  EXPECT_EQ(balls.current, "Red");
  EXPECT_TRUE(balls.owned.count("Red"));
  EXPECT_EQ(TextOf("ShopCoinText"), "0");
  EXPECT_EQ(TextOf("HubMenu/Header/CoinBar/CoinText"), "0");
  EXPECT_EQ(TextOf("ShopGotSkin/Panel/Text"), "You Got This Skin");
  EXPECT_FALSE(Shown("Item_Red/Price"));
  EXPECT_TRUE(Shown("Item_Red/Chosen"));
  EXPECT_FALSE(Shown("Item_Default/Chosen"));

  // The owned skin now only selects: choosing the old one again is free.
  Tap("ShopGotSkin/Panel/OK");
  Seconds(0.5f);
  // Default is already owned, so the tap goes straight to selecting. With 0 coins left, any charge
  // would show.
  Tap("Item_Default");
  EXPECT_EQ(GM_Utils::coin, 0);
  EXPECT_EQ(balls.current, "Default");
  EXPECT_TRUE(Shown("Item_Default/Chosen"));
  EXPECT_FALSE(Shown("Item_Red/Chosen"));
}

TEST_F(ShopTest, OneCoinShortOpensTheOfferAndSpendsNothing) {
  OpenShopWith(499);
  Tap("Item_Red");
  Seconds(0.5f);
  // 499 is one below the price of 500, so the offer opens in place of a sale.
  EXPECT_EQ(TextOf("ShopCoinOffer/Panel/Text"), "GET 300 COINS?");
  EXPECT_EQ(GM_Utils::coin, 499);
  EXPECT_FALSE(balls.owned.count("Red"));
  // Zero selects means that the owner was not even asked; asking it first would have given the
  // skin away, since it knows Red.
  EXPECT_EQ(balls.selects, 0);
  EXPECT_TRUE(Shown("Item_Red/Price"));
}

TEST_F(ShopTest, ASkinTheGameRefusesCostsNothing) {
  OpenShopWith(1000);
  Tap("Item_Ghost");
  Seconds(0.5f);
  // Ghost costs 100 and is affordable, so the owner is asked once. It does not know the id and
  // leaves its state alone, and the shop must then keep the 1000 coins and the price tag. A select
  // call is therefore no proof of a sale; ownership afterwards is.
  EXPECT_EQ(balls.selects, 1);
  EXPECT_EQ(GM_Utils::coin, 1000);
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 1000);
  EXPECT_EQ(balls.current, "Default");
  EXPECT_TRUE(Shown("Item_Ghost/Price"));
  EXPECT_FALSE(Shown("ShopGotSkin"));
}

TEST_F(ShopTest, AWatchedAdvertisementPaysThreeHundred) {
  OpenShopWith(100);
  ASSERT_TRUE(ADSManager::Instance());
  Seconds(1.f);  // the rewarded advertisement loads
  Tap("Item_Red");
  Seconds(0.5f);
  Tap("ShopCoinOffer/Panel/OK");
  EXPECT_EQ(GM_Utils::coin, 100);  // nothing before the advertisement has run to its end
  // Waits the configured running time plus a second, so the reward has arrived: 100 + 300 = 400.
  Seconds(Quorvale::AdService::behaviour().duration + 1.f);
  EXPECT_EQ(GM_Utils::coin, 400);
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 400);
  EXPECT_EQ(TextOf("ShopCoinText"), "400");
  EXPECT_EQ(TextOf("HubMenu/Header/CoinBar/CoinText"), "400");
  EXPECT_EQ(TextOf("ShopGotCoins/Panel/Text"), "YOU GOT 300 COINS!!");
}

TEST_F(ShopTest, NoAdvertisementReadyShowsNothingAndPaysNothing) {
  Quorvale::AdBehaviour failing;
  failing.fail = {Quorvale::AdKind::Rewarded};
  // Configured before the boot, so rewarded advertisements fail from the hub's start and none is
  // ready when the offer is accepted.
  Quorvale::AdService::Configure(failing);
  BootToMenu();
  GM_Utils::COIN(100);
  Tap("FreeCoins");  // the hub's own coin button opens the same offer
  Seconds(0.5f);
  EXPECT_EQ(TextOf("ShopCoinOffer/Panel/Text"), "GET 300 COINS?");
  Tap("ShopCoinOffer/Panel/OK");
  Seconds(Quorvale::AdService::behaviour().duration + 1.f);
  EXPECT_EQ(GM_Utils::coin, 100);
  // The toast instance may not exist at all, which counts as no toast.
  EXPECT_FALSE(Quorvale::Toast::Instance() && Quorvale::Toast::Instance()->isToastUp()) << "no toast says anything";
  EXPECT_FALSE(Shown("ShopGotCoins"));
  EXPECT_FALSE(Shown("AdFullScreen"));
}

TEST_F(ShopTest, ClosingAsksForAnInterstitialOnceTheGapHasPassed) {
  OpenShopWith(100);
  ASSERT_TRUE(ADSManager::Instance());
  // Counts only history lines that match exactly, so loads and other kinds of advertisement do not
  // disturb the number.
  auto shows = [] {
    int n = 0;
    for (auto& line : Quorvale::AdService::history()) n += line == "show interstitial";
    return n;
  };
  Seconds(1.f);
  Tap("ShopClose");
  Seconds(0.5f);
  EXPECT_FALSE(Shown("ShopPanel"));
  EXPECT_EQ(shows(), 0);  // within the gap after start-up
  // A gap of zero makes the next closing eligible at once, without running frames through the real
  // gap.
  ADSManager::Instance()->TimePerFullAds = 0.f;
  Tap("Shop");
  Seconds(0.5f);
  Tap("ShopClose");
  Seconds(0.5f);
  // One show in total: the first closing added none and the second exactly one.
  EXPECT_EQ(shows(), 1);
}

TEST_F(ShopTest, TabsSwitchOnlyToAnotherTab) {
  ToyOwner pins;
  pins.owned = {"1"};
  pins.current = "1";
  // Registered before the shop opens, so pins now have both catalogue and owner and get the second
  // tab, index 1.
  GM_Utils::RegisterSkinOwner(TypeItem::PIN_PB, pins.Row());
  OpenShopWith(1000);
  auto* tabs = engine::SceneManager::FindObjectOfType<Folio::Tabs::TabsUI>();
  ASSERT_NE(tabs, nullptr);
  std::vector<int> raised;
  tabs->OnTabChange.AddListener([&](int i) { raised.push_back(i); });
  EXPECT_TRUE(Shown("Page_BALL_SB"));
  EXPECT_FALSE(Shown("Page_PIN_PB"));
  // Calls the handler directly, because the active tab's button is not interactable. The handler
  // itself must ignore the tab already open, without raising the event.
  tabs->OnTabButtonClicked(0);  // the active tab
  EXPECT_TRUE(raised.empty());
  Tap("Tab_PIN_PB");
  EXPECT_EQ(raised, std::vector<int>{1});
  EXPECT_FALSE(Shown("Page_BALL_SB"));
  EXPECT_TRUE(Shown("Item_1/Chosen"));  // the page redrew its items on showing
  auto* pinButton = Find("Tab_PIN_PB")->GetComponent<engine::Button>();
  auto* ballButton = Find("Tab_BALL_SB")->GetComponent<engine::Button>();
  // The open tab's button is disabled and the one just left is enabled again.
  EXPECT_FALSE(pinButton->interactable);
  EXPECT_TRUE(ballButton->interactable);
  EXPECT_GT(tabs->tabHeightActive, tabs->tabHeightInactive);
}

TEST_F(ShopTest, NoKindOnSaleShowsAnEmptyShop) {
  // Removes the owner that SetUp registered; the catalogues remain, but no kind has a game any
  // more.
  GM_Utils::ClearSkinOwners();
  OpenShopWith(1000);
  EXPECT_TRUE(Shown("ShopEmpty"));
  EXPECT_FALSE(Shown("Tab_BALL_SB"));
}

TEST(ShopCatalogueTest, RefusesFilesThatAreNotACatalogueOfTheKind) {
  // `count` items, each id at least `length` bytes long.
  auto bounded = [](std::size_t count, std::size_t length) {
    std::string items;
    for (std::size_t i = 0; i < count; ++i) {
      std::string id = std::to_string(i);
      // Pads the number with x up to the wanted length and never cuts it, so ids stay distinct and
      // no row is refused as a duplicate by accident. For example, item 0 with length 3 becomes
      // 0xx.
      id.resize(std::max(id.size(), length), 'x');
      items += std::string(i ? "," : "") + R"({"id": ")" + id + R"(", "price": 1})";
    }
    return R"({"kind": "BALL_SB", "items": [)" + items + "]}";
  };
  // The two limits are tested from both sides: exactly at the bound is accepted, one more is
  // refused. The unlabelled refusals are an id used twice and text that breaks off in the middle.
  const std::pair<std::string, bool> cases[] = {
      {R"({"kind": "BALL_SB", "items": [{"id": "A", "price": 0, "picture": "x"}, {"id": "B", "price": 5}]})", true},
      {R"({"kind": "BALL_SB", "items": []})", true},
      {R"({"kind": "BG_SB", "items": []})", false},                             // another kind
      {R"({"kind": "BALL_SB"})", false},                                        // no items
      {R"({"kind": "BALL_SB", "items": [{"price": 1}]})", false},               // no id
      {R"({"kind": "BALL_SB", "items": [{"id": "A", "price": -1}]})", false},   // negative price
      {R"({"kind": "BALL_SB", "items": [{"id": "A", "price": 1.5}]})", false},  // not whole
      {R"({"kind": "BALL_SB", "items": [{"id": "A", "price": 1}, {"id": "A", "price": 2}]})", false},
      {R"({"kind": "BALL_SB", "items": [)", false},
      {bounded(ShopCatalogue::kMaxItems, 1), true},
      {bounded(ShopCatalogue::kMaxItems + 1, 1), false},  // more items than a catalogue holds
      {bounded(1, ShopCatalogue::kMaxText), true},
      {bounded(1, ShopCatalogue::kMaxText + 1), false},  // an id past the text bound
  };
  for (const auto& [json, ok] : cases) {
    std::string why;
    auto c = ShopCatalogue::Parse(json, TypeItem::BALL_SB, &why);
    EXPECT_EQ(c.has_value(), ok) << json.substr(0, 200) << " " << why;
    if (!ok) {
      // Every refusal has to give a reason.
      EXPECT_FALSE(why.empty()) << json.substr(0, 200);
    }
  }
  std::string why;
  // Picks the row with one item too many, third from the end: index 10 of 13. Rows added after it
  // would shift this choice.
  EXPECT_FALSE(ShopCatalogue::Parse(cases[std::size(cases) - 3].first, TypeItem::BALL_SB, &why));
  EXPECT_EQ(why, "121 items, more than the 120 a catalogue may hold");
  auto c = ShopCatalogue::Parse(cases[0].first, TypeItem::BALL_SB);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->items.size(), 2u);
  // Items keep the order of the file. B has no picture and is still accepted, so that field is
  // optional.
  EXPECT_EQ(c->items[1].id, "B");
  EXPECT_EQ(c->items[1].price, 5);
  EXPECT_EQ(c->items[0].picture, "x");
}

}  // namespace hubtest
