// The wallet through the hub's own screens: a stored wallet near the integer limit plus a reward
// overflowed (the release build stored -2147483349), and a negative stored wallet was shown and kept.
#include <climits>

#include "engine/core/Clock.hpp"
#include "engine/core/Store.hpp"
#include "hub/menu/SpinWheel.hpp"
#include "hub/services/ADSManager.hpp"
#include "tests/hub/shop/ShopFixture.hpp"

namespace hubtest {
namespace {

using engine::Store;
using Quorvale::GM_Utils;

class WalletTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    Quorvale::ShopCatalogue::reader = [](const std::string& path) -> std::optional<std::string> {
      if (path == "shop/BALL_SB")
        return R"({"kind": "BALL_SB", "items": [{"id": "Default", "price": 0, "picture": "hub/coin"},
                                                {"id": "Red", "price": 500, "picture": "hub/coin"}]})";
      return std::nullopt;
    };
    balls_.known = {"Default"};
    balls_.owned = {"Default"};
    balls_.current = "Default";
    GM_Utils::RegisterSkinOwner(Quorvale::TypeItem::BALL_SB, balls_.Row());
  }
  // A store as a previous session (or a hand edit) left it.
  void BootWithStoredWallet(int coins) {
    Store::SetInt("PLAYER GM", 1);
    Store::SetInt(GM_Utils::COIN_KEY, coins);
    BootToMenu();
  }
  ToyOwner balls_;
};

TEST_F(WalletTest, AnAdvertisementRewardSaturatesAtTheLimit) {
  BootWithStoredWallet(INT_MAX - 5);
  EXPECT_EQ(GM_Utils::coin, INT_MAX - 5);
  Tap("Shop");
  Seconds(1.5f);  // the panel slides in; the rewarded advertisement loads
  ASSERT_TRUE(Quorvale::ShopComponent::Instance());
  Quorvale::ShopComponent::Instance()->RequestCoinADS();  // what a skin too dear for the wallet opens
  Seconds(0.5f);
  Tap("ShopCoinOffer/Panel/OK");
  Seconds(Quorvale::AdService::behaviour().duration + 1.f);
  EXPECT_EQ(GM_Utils::coin, INT_MAX);
  EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), INT_MAX);
  EXPECT_EQ(TextOf("ShopCoinText"), std::to_string(INT_MAX));
}

TEST_F(WalletTest, ASpinPrizeSaturatesAtTheLimit) {
  engine::Clock::SetFixed(engine::Clock::FromUnixSeconds(1797000000));
  BootWithStoredWallet(INT_MAX - 1);
  auto* wheel = engine::SceneManager::FindObjectOfType<Quorvale::SpinWheel>(true);
  ASSERT_NE(wheel, nullptr);
  for (auto* p : wheel->listPieces) p->Chance = 0;
  wheel->listPieces[0]->Chance = 1;  // 50 coins
  Tap("Spin");
  Seconds(0.5f);
  Tap("SpinButton");
  Seconds(wheel->spinDuration + 1.f);
  EXPECT_EQ(GM_Utils::coin, INT_MAX);
  EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), INT_MAX);
}

TEST_F(WalletTest, ANegativeStoredWalletIsShownAndKeptAsZero) {
  BootWithStoredWallet(-500);
  EXPECT_EQ(GM_Utils::coin, 0);
  EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), 0);
  EXPECT_EQ(TextOf("HubMenu/Header/CoinBar/CoinText"), "0");
}

// Whatever asks, the one place never stores below zero nor past the limit.
TEST_F(WalletTest, EveryChangeSaturates) {
  const struct {
    int start, change, expected;
  } cases[] = {{INT_MAX, 1, INT_MAX}, {INT_MAX - 10, INT_MAX, INT_MAX}, {5, -6, 0}, {0, INT_MIN, 0}, {10, -10, 0}};
  for (const auto& c : cases) {
    GM_Utils::COIN(c.start);
    GM_Utils::AddCoins(c.change);
    EXPECT_EQ(GM_Utils::coin, c.expected) << c.start << " + " << c.change;
    EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), c.expected) << c.start << " + " << c.change;
  }
  GM_Utils::COIN(-7);
  EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), 0);
}

}  // namespace
}  // namespace hubtest
