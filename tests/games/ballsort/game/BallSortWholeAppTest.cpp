// The whole program, headless: from the hub into the game, two levels played by taps, and back.
#include "engine/core/Store.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_BallAgent.hpp"
#include "tests/games/ballsort/game/BallSortFixture.hpp"
#include "tests/support/DrawnText.hpp"

namespace ballsorttest {

TEST_F(BallSortFixture, PlaysTwoLevelsFromTheHubAndBringsTheCoinsBack) {
  EnterGame();
  const int coins = Quorvale::GM_Utils::coin;
  EXPECT_EQ(engine::Store::GetString(SortBall_GameManager::BallSkin_KEY), "Candy");
  ASSERT_EQ(SortBall_GameManager::pLevel, 1);
  ClosePopupIfShown();  // the level-1 tutorial popup
  PlayToWin();
  Seconds(SortBall_GameManager::kWinDelay + 0.5f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 100);

  Tap("WinPopup/Panel/Next");
  Seconds(1.f);
  ASSERT_EQ(SortBall_GameManager::pLevel, 2);
  EXPECT_EQ(engine::Store::GetInt(SortBall_GameManager::LEVEL_KEY), 2);
  PlayToWin();
  Seconds(SortBall_GameManager::kWinDelay + 0.5f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 200);
  EXPECT_EQ(engine::Store::GetInt(Quorvale::GM_Utils::COIN_KEY), coins + 200);

  Tap("WinPopup/Panel/Next");
  Seconds(1.f);
  EXPECT_EQ(engine::Store::GetInt("Sortball level"), 3);
  EXPECT_EQ(SortBall_GameManager::pLevel, 3);
  // Level 3 opens the game's rate popup; close it before going home.
  if (Find("RatePopup/Panel/CloseButton")) {
    Tap("RatePopup/Panel/CloseButton");
    Seconds(0.5f);
  }
  Tap("TopBar/Home");
  Seconds(2.f);
  EXPECT_FALSE(SortBall_GameManager::Instance());
  ASSERT_NE(Find("HubMenu"), nullptr);
  auto* coinText = Find("CoinText");
  ASSERT_NE(coinText, nullptr);
  EXPECT_EQ(coinText->GetComponent<engine::Text>()->text, std::to_string(coins + 200));
  // The game's objects are gone and nothing of them still listens.
  EXPECT_EQ(SortBall_GameManager::BallChangeSkin.count(), 0u);
  SortBall_GameManager::SetSkin("Neon");
  EXPECT_EQ(engine::Store::GetString("Sortball ball skin"), "Neon");
}

TEST_F(BallSortFixture, WinPaysOnceAndIsTestedAgainWhenTheWaitEnds) {
  EnterGame();
  ClosePopupIfShown();
  const int coins = Quorvale::GM_Utils::coin;
  PlayToWin();
  // Within the wait the last move is taken back: the board is no longer won, so nothing opens.
  Tap("BottomBar/Undo");
  Seconds(SortBall_GameManager::kWinDelay + 0.5f);
  EXPECT_EQ(Find("WinPopup"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins);
  // Winning again opens the popup once and pays once.
  const auto& h = Game().listMovements();
  EXPECT_TRUE(h.empty());
  PlayToWin();
  Seconds(SortBall_GameManager::kWinDelay + 0.5f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  Seconds(3.f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 100);
}

// A win taken back and made again before the first wait ends is still one win: one popup, one payment.
TEST_F(BallSortFixture, AWinMadeAgainWithinTheWaitOpensOnePopupAndPaysOnce) {
  EnterGame();
  ClosePopupIfShown();
  const int coins = Quorvale::GM_Utils::coin;
  PlayToWin();
  Tap("BottomBar/Undo");
  PlayToWin();
  Seconds(SortBall_GameManager::kWinDelay + 0.5f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  Seconds(3.f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins + 100);
}

// A win is kept as soon as it shows: home from the win popup comes back to the next level, not the one won.
TEST_F(BallSortFixture, AWinIsStoredBeforeTheNextLevelButton) {
  EnterGame();
  ClosePopupIfShown();
  ASSERT_EQ(SortBall_GameManager::pLevel, 1);
  PlayToWin();
  Seconds(SortBall_GameManager::kWinDelay + 0.5f);
  ASSERT_NE(Find("WinPopup"), nullptr);
  EXPECT_EQ(engine::Store::GetInt(SortBall_GameManager::LEVEL_KEY), 2);
  Tap("WinPopup/Panel/WinHome");
  Seconds(2.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(engine::Store::GetInt(SortBall_GameManager::LEVEL_KEY), 2);
  EnterGame();
  EXPECT_EQ(SortBall_GameManager::pLevel, 2);
}

}  // namespace ballsorttest

namespace ballsorttest {

// The first level's help is four lines at the phone sizes: at every size its text stays inside its
// rectangle and clear of the close button and of OK.
TEST_F(BallSortFixture, TheFirstHelpKeepsItsTextClearOfItsButtonsAtEverySize) {
  EnterGame();
  engine::SceneObject* popup = Find("SortBall_Popup");
  ASSERT_NE(popup, nullptr);
  auto* text = popup->transform().Find("Panel/Text")->object().GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  for (auto [w, h] : hubtest::kLayoutSizes) {
    engine::Screen::SetWindow(w, h);
    Frames(2);
    hubtest::ExpectTextInItsSlot(*text, {"Panel/Close", "Panel/OK"}, std::to_string(w) + "x" + std::to_string(h));
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace ballsorttest
