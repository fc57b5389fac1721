/*
 * Plays the spin wheel from opening to prize under a fixed wall clock, so every countdown has an
 * exact expected value. The remaining spins and the time of the last reward live in the store;
 * tests write them before opening the wheel to choose the starting state. Rig makes the random
 * pick certain by leaving chance on a single piece. Static helpers for the time left, its format
 * and the landed piece are also checked with plain tables, while the rest goes through taps,
 * frames and labels.
 */
#include <chrono>
#include <cmath>

#include "engine/core/Store.hpp"
#include "engine/ui/RectTransform.hpp"
#include "hub/menu/Countdown.hpp"
#include "hub/menu/SpinWheel.hpp"
#include "hub/services/ADSManager.hpp"
#include "tests/hub/shop/ShopFixture.hpp"

namespace hubtest {
using engine::Clock;
using engine::Store;
using Quorvale::Countdown;
using Quorvale::GM_Utils;
using Quorvale::SpinType;
using Quorvale::SpinWheel;
using Quorvale::TypeItem;
using namespace std::chrono_literals;

class SpinWheelTest : public ShopFixture {
 protected:
  Clock::TimePoint t0 = Clock::FromUnixSeconds(1797000000);  // a fixed wall clock; frames do not move it

  void SetUp() override {
    ShopFixture::SetUp();
    // Has to follow the base SetUp, which resets the clock.
    Clock::SetFixed(t0);
  }

  SpinWheel& Wheel() {
    // The search includes inactive objects, since tests rig the wheel before it is opened.
    auto* w = engine::SceneManager::FindObjectOfType<SpinWheel>(true);
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Only piece `i` can be picked.
  void Rig(int i) {
    // Changes the chances only. The pick uses accumulated weights, so on a wheel already open
    // CalculateWeightsAndIndices must be called afterwards; otherwise the old weights still
    // decide.
    for (auto* p : Wheel().listPieces) p->Chance = 0;
    Wheel().listPieces[static_cast<std::size_t>(i)]->Chance = 1;
  }
  void OpenWheel() {
    Tap("Spin");
    Seconds(0.5f);
    ASSERT_TRUE(Shown("SpinWheel"));
  }
  void SpinToTheEnd() {
    Tap("SpinButton");
    // The extra second takes the test past the stop, to where the prize popup is up.
    Seconds(Wheel().spinDuration + 1.f);
  }
};

TEST_F(SpinWheelTest, FirstOpeningGivesOneSpinAndNoCountdown) {
  BootToMenu();
  EXPECT_FALSE(Store::HasKey("Spin"));
  OpenWheel();
  // The key was absent after the boot, so it is the first opening that writes the one spin.
  EXPECT_EQ(Store::GetInt("Spin", -1), 1);
  EXPECT_TRUE(Shown("CanSpinMark"));
  EXPECT_EQ(TextOf("Countdown"), "00:00:00");
  EXPECT_TRUE(Wheel().countdownSpinWheel->isEnd);
  EXPECT_TRUE(Wheel().spinBtn->interactable);
}

TEST_F(SpinWheelTest, ACoinPrizeIsPaidAndTheCountdownSurvivesARestart) {
  BootToMenu();
  Rig(0);  // 50 coins
  OpenWheel();
  SpinToTheEnd();
  // The player starts with 1000 coins in these tests, and piece 0 adds 50.
  EXPECT_EQ(GM_Utils::coin, 1050);
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 1050);
  EXPECT_EQ(TextOf("SpinPrize/Panel/Text"), "Congrats\nYou got 50");
  EXPECT_EQ(TextOf("WheelCoinText"), "1050");
  EXPECT_EQ(Store::GetInt("Spin", -1), 0);
  EXPECT_FALSE(Shown("CanSpinMark"));
  EXPECT_FALSE(Wheel().spinBtn->interactable);
  // Stored in the invariant form; the countdown started from the full hour when the wheel stopped, a second ago.
  EXPECT_EQ(Store::GetString("Last rewarded"), Clock::ToIso8601(t0));
  EXPECT_EQ(TextOf("Countdown"), "00:59:59");
  Seconds(2.f);
  // The wall clock stands still, yet two seconds of frames take two seconds off: while the wheel
  // is open, the countdown runs on frame time.
  EXPECT_EQ(TextOf("Countdown"), "00:59:57");

  // The app closes; ten minutes later it starts again on the same store.
  Restart();
  // Set again after the restart. The new countdown comes from the stored time: 3600 - 600 = 3000
  // seconds, or 50 minutes.
  Clock::SetFixed(t0 + 600s);
  OpenWheel();
  EXPECT_EQ(Store::GetInt("Spin", -1), 0);
  EXPECT_FALSE(Shown("CanSpinMark"));
  EXPECT_FALSE(Wheel().spinBtn->interactable);
  EXPECT_EQ(TextOf("Countdown"), "00:50:00");
}

TEST_F(SpinWheelTest, TheCountdownNeverLeavesZeroToOneHourWhateverTheClock) {
  const std::string start = Clock::ToIso8601(t0);
  // The time left is 3600 less the seconds since the stored time, held between 0 and 3600. Ten
  // minutes gives 3600 - 600 = 3000; a clock set back would give more than an hour and is cut to
  // 3600. Month-first text is still read, with its AM or PM: from 10:00 to 10:05 leaves 3300. Text
  // that is no time gives 0, so a damaged entry cannot lock the wheel.
  const struct {
    const char* what;
    std::string stored;
    Clock::TimePoint now;
    int left;
  } cases[] = {
      {"just started", start, t0, 3600},
      {"ten minutes on", start, t0 + 600s, 3000},
      {"one second short", start, t0 + 3599s, 1},
      {"over", start, t0 + 3600s, 0},
      {"long over", start, t0 + 86400s * 30, 0},
      {"clock set back two hours", start, t0 - 7200s, 3600},
      {"clock set back a second", start, t0 - 1s, 3600},
      {"older month-first form", "12/18/2026 10:00:00 AM", Clock::Parse("2026-12-18T10:05:00Z").value(), 3300},
      {"older form, afternoon", "12/18/2026 1:00:00 PM", Clock::Parse("2026-12-18T13:00:01Z").value(), 3599},
      {"the missing-key start", Countdown::kLongAgo, t0, 0},
      {"not a time", "soon", t0, 0},
  };
  for (const auto& c : cases) {
    Clock::SetFixed(c.now);
    EXPECT_EQ(Countdown::SecondsLeft(c.stored, 3600), c.left) << c.what;
  }
  EXPECT_EQ(Countdown::Format(3599), "00:59:59");
  EXPECT_EQ(Countdown::Format(3600), "01:00:00");
  EXPECT_EQ(Countdown::Format(0), "00:00:00");
}

TEST_F(SpinWheelTest, AClockSetBackShowsAtMostTheFullHour) {
  BootToMenu();
  Store::SetInt("Spin", 0);
  Store::SetString("Last rewarded", Clock::ToIso8601(t0));
  // Three hours back would give 3600 + 10800 seconds, four hours, without the cap.
  Clock::SetFixed(t0 - 3h);
  OpenWheel();
  EXPECT_EQ(TextOf("Countdown"), "01:00:00");
}

TEST_F(SpinWheelTest, TheEndOfTheCountdownGivesASpinBack) {
  BootToMenu();
  Store::SetInt("Spin", 0);
  // 3598 of the 3600 seconds have passed, which leaves two.
  Store::SetString("Last rewarded", Clock::ToIso8601(t0 - 3598s));
  OpenWheel();
  EXPECT_EQ(TextOf("Countdown"), "00:00:02");
  EXPECT_FALSE(Wheel().spinBtn->interactable);
  // Runs beyond the last two seconds; reaching zero with the wheel open must grant the spin
  // without reopening it.
  Seconds(2.5f);
  EXPECT_EQ(Store::GetInt("Spin", -1), 1);
  EXPECT_TRUE(Shown("CanSpinMark"));
  EXPECT_TRUE(Wheel().spinBtn->interactable);
  EXPECT_EQ(TextOf("Countdown"), "00:00:00");
}

TEST_F(SpinWheelTest, TheWeightedPickSkipsPiecesWithoutChance) {
  BootToMenu();
  SpinWheel& w = Wheel();
  // Weights add up along the pieces that have a chance: 10, 40, 45, 100. Piece 2 therefore holds
  // 10 + 30 = 40, and the total is 100.
  const int chances[8] = {10, 0, 30, 0, 5, 0, 0, 55};
  for (int i = 0; i < 8; ++i) w.listPieces[static_cast<std::size_t>(i)]->Chance = chances[i];
  w.CalculateWeightsAndIndices();
  EXPECT_DOUBLE_EQ(w.accumulatedWeight, 100);
  EXPECT_EQ(w.nonZeroChancesIndices, (std::vector<int>{0, 2, 4, 7}));
  // The sums must start afresh on each call; otherwise the second one would reach 200 and list
  // each index twice.
  w.CalculateWeightsAndIndices();  // opening twice gives the same weights
  EXPECT_DOUBLE_EQ(w.accumulatedWeight, 100);
  EXPECT_DOUBLE_EQ(w.listPieces[2]->_weight, 40);
  int hits[8] = {};
  // The rarest piece with a chance has 5 in 100, about 200 hits expected in 4000 draws, so a count
  // of zero points to a broken pick rather than bad luck.
  for (int n = 0; n < 4000; ++n) ++hits[w.GetRandomPieceIndex()];
  for (int i = 0; i < 8; ++i) {
    if (chances[i] == 0) {
      EXPECT_EQ(hits[i], 0) << i;
    } else {
      EXPECT_GT(hits[i], 0) << i;
    }
  }
  for (auto* p : w.listPieces) p->Chance = 0;
  w.CalculateWeightsAndIndices();
  // With no chance anywhere the pick falls back to piece 0, while the index list is empty.
  EXPECT_EQ(w.GetRandomPieceIndex(), 0);
  EXPECT_TRUE(w.nonZeroChancesIndices.empty());
}

TEST_F(SpinWheelTest, EveryPieceLandsWhereItWasPicked) {
  BootToMenu();
  // One spin for each of the eight pieces, so the loop never runs into the countdown.
  Store::SetInt("Spin", 8);
  OpenWheel();
  for (int i = 0; i < 8; ++i) {
    Rig(i);
    // The wheel is already open, so the weights have to be worked out again for the newly rigged
    // piece.
    Wheel().CalculateWeightsAndIndices();
    Tap("SpinButton");
    // Stops just after the turn ends, to read the final angle.
    Seconds(Wheel().spinDuration + 0.1f);
    float z = Wheel().parentWheel->transform().localRotation();
    EXPECT_EQ(SpinWheel::LandedIndex(z, 8), i) << "angle " << z;
    Seconds(1.f);
    // The piece may bring either a prize or the consolation popup; whichever is up is closed
    // before the next spin.
    for (const char* popup : {"SpinPrize/Panel/Close", "SpinNoPrize/Panel/Close"})
      if (Shown(popup)) Tap(popup);
    Seconds(0.5f);
  }
  // Eight pieces take 45 degrees each, centred on multiples of 45, so the borders lie at 22.5:
  // 22.4 is still piece 0 and 22.6 is piece 1. Whole turns and negative angles wrap: 810 becomes
  // 90, piece 2, and -90 becomes 270, piece 6.
  const std::pair<float, int> angles[] = {{0, 0},      {22.4f, 0}, {22.6f, 1},    {-22.4f, 0},
                                          {-22.6f, 7}, {359, 0},   {720 + 90, 2}, {-90, 6}};
  for (auto [z, i] : angles) EXPECT_EQ(SpinWheel::LandedIndex(z, 8), i) << z;
}

// The wheel is seen to spin: whole turns, frame by frame, before it stops on the picked piece.
TEST_F(SpinWheelTest, ASpinTurnsWholeTurnsOnItsWayToThePickedPiece) {
  BootToMenu();
  OpenWheel();
  Rig(3);
  Wheel().CalculateWeightsAndIndices();
  engine::Transform& wheel = Wheel().parentWheel->transform();
  float last = wheel.localRotation();
  float turned = 0;
  Tap("SpinButton");
  for (int frame = 0; frame < static_cast<int>((Wheel().spinDuration + 0.1f) * 60); ++frame) {
    Frames(1);
    // The remainder folds the difference into half a turn either way, so passing from 350 to 10
    // degrees counts as 20 and not as 340.
    float step = std::remainder(wheel.localRotation() - last, 360.f);  // each frame moves well under half a turn
    turned += std::fabs(step);
    last = wheel.localRotation();
  }
  // The floor keeps to whole turns: a duration of 4 seconds would ask for 8 turns, 2880 degrees.
  EXPECT_GE(turned, 360.f * std::floor(2.f * Wheel().spinDuration)) << "two turns a second";
  EXPECT_EQ(SpinWheel::LandedIndex(wheel.localRotation(), 8), 3);
}

TEST_F(SpinWheelTest, ASkinPrizeIsGivenOnlyWithOk) {
  ToyOwner pins;
  pins.known = {"2"};
  // Registered before the boot, so the pin piece has a game to give its skin to instead of paying
  // coins.
  GM_Utils::RegisterSkinOwner(TypeItem::PIN_PB, pins.Row());
  BootToMenu();
  // Two spins are needed: the first prize is closed without taking it, the second is accepted.
  Store::SetInt("Spin", 2);
  ASSERT_EQ(Wheel().listPieces[1]->type, SpinType::PIN);
  Rig(1);
  OpenWheel();
  SpinToTheEnd();
  EXPECT_EQ(TextOf("SpinPrize/Panel/Text"), "Congrats\n You got new skin!");
  EXPECT_TRUE(Shown("SpinPrize/Panel/SkinGroup"));
  EXPECT_FALSE(Shown("SpinPrize/Panel/CoinGroup"));
  Tap("SpinPrize/Panel/Close");
  Seconds(0.5f);
  // Closing the popup gives up the skin, so the owner has not been called.
  EXPECT_EQ(pins.selects, 0);
  SpinToTheEnd();
  Tap("SpinPrize/Panel/OK");
  Seconds(0.5f);
  EXPECT_EQ(pins.current, "2");
  EXPECT_EQ(GM_Utils::coin, 1000);  // a skin, not coins
}

TEST_F(SpinWheelTest, ASkinPieceOfAMissingGamePaysCoins) {
  BootToMenu();
  Rig(4);  // a gun skin; the shooter is not in this build
  OpenWheel();
  EXPECT_EQ(TextOf("SpinWheel/Wheel/Piece4/Label"), std::to_string(SpinWheel::kSkinFallbackCoins));
  SpinToTheEnd();
  // With no skin owner for its kind, the piece is labelled with the fallback amount and pays
  // exactly that, so label and payment must come from the same constant.
  EXPECT_EQ(GM_Utils::coin, 1000 + SpinWheel::kSkinFallbackCoins);
  EXPECT_TRUE(Shown("SpinPrize/Panel/CoinGroup"));
}

TEST_F(SpinWheelTest, AnEmptyPiecePaysNothing) {
  BootToMenu();
  Rig(3);
  OpenWheel();
  SpinToTheEnd();
  EXPECT_EQ(GM_Utils::coin, 1000);
  EXPECT_EQ(TextOf("SpinNoPrize/Panel/Text"), "Oh no! \nWish you luck next time");
}

TEST_F(SpinWheelTest, NoSpinWhileTurningOrWithoutSpins) {
  BootToMenu();
  Rig(0);
  OpenWheel();
  Tap("SpinButton");
  Seconds(0.5f);
  EXPECT_TRUE(Wheel().isSpining);
  EXPECT_FALSE(Wheel().homeBtn->interactable);
  // Calls the handler directly, past the disabled button, to show that the handler itself refuses
  // a second spin during a turn.
  Wheel().SpinBtnOnClick();
  Tap("MoreSpin");
  EXPECT_EQ(TextOf("SpinNotice/Panel/Text"), "Cannot show because the spin is rotating!!");
  Seconds(Wheel().spinDuration + 1.f);
  EXPECT_EQ(GM_Utils::coin, 1050);  // one prize only
  EXPECT_EQ(Store::GetInt("Spin", -1), 0);
  // The wheel now stands still but no spins are left. The same direct call must neither pay nor
  // take the count below zero.
  Wheel().SpinBtnOnClick();
  Seconds(Wheel().spinDuration + 1.f);
  EXPECT_EQ(GM_Utils::coin, 1050);
  EXPECT_EQ(Store::GetInt("Spin", -1), 0);
}

TEST_F(SpinWheelTest, AnExtraSpinForAnAdvertisementStopsTheCountdown) {
  Quorvale::AdBehaviour failing;
  failing.fail = {Quorvale::AdKind::Rewarded};
  Quorvale::AdService::Configure(failing);
  BootToMenu();
  Store::SetInt("Spin", 0);
  Store::SetString("Last rewarded", Clock::ToIso8601(t0 - 60s));
  OpenWheel();
  // 60 seconds of the hour are gone: 3600 - 60 = 3540, or 59 minutes.
  EXPECT_EQ(TextOf("Countdown"), "00:59:00");
  Tap("MoreSpin");
  Seconds(0.5f);
  EXPECT_EQ(TextOf("SpinNotice/Panel/Text"), "ADS not available");
  // A failed advertisement leaves the count at 0.
  EXPECT_EQ(Store::GetInt("Spin", -1), 0);
  Tap("SpinNotice/Panel/OK");
  Seconds(0.5f);

  ASSERT_TRUE(Quorvale::ADSManager::Instance());
  // Rewarded advertisements are still set to fail; with this flag on, the reward is granted all
  // the same.
  Quorvale::ADSManager::Instance()->canPassReward = true;
  // Moves the clock so that the newly stored time can be told from the old one, t0 - 60s.
  Clock::SetFixed(t0 + 5s);
  Tap("MoreSpin");
  Seconds(0.5f);
  EXPECT_EQ(TextOf("SpinNotice/Panel/Text"), "You got one spin!!");
  EXPECT_EQ(Store::GetInt("Spin", -1), 1);
  EXPECT_EQ(Store::GetString("Last rewarded"), Clock::ToIso8601(t0 + 5s));
  EXPECT_TRUE(Wheel().countdownSpinWheel->isEnd);
  EXPECT_EQ(TextOf("Countdown"), "00:00:00");
  EXPECT_TRUE(Wheel().spinBtn->interactable);
  EXPECT_TRUE(Shown("CanSpinMark"));
  Seconds(2.f);
  EXPECT_EQ(TextOf("Countdown"), "00:00:00");  // stopped, not ticking
  Tap("SpinNotice/Panel/OK");
  Seconds(0.5f);
  Tap("MoreSpin");
  // With a spin already in hand, asking for more brings only this message.
  EXPECT_EQ(TextOf("SpinNotice/Panel/Text"), "You can spinning now!!!");
}

TEST_F(SpinWheelTest, TheSpinSoundLoopsFromTheStartOfASpinToItsEndAndObeysTheSwitch) {
  BootToMenu();
  Store::SetInt("Spin", 2);
  Rig(0);
  OpenWheel();
  Tap("SpinButton");
  Seconds(1.f);
  EXPECT_TRUE(Quorvale::HubSounds::IsSpinningSoundPlaying());
  // Together with the second before it, this runs past the end of the turn, where the loop must
  // have stopped.
  Seconds(Wheel().spinDuration);
  EXPECT_FALSE(Quorvale::HubSounds::IsSpinningSoundPlaying());
  GM_Utils::SFX(false);
  Tap("SpinPrize/Panel/OK");
  Seconds(0.5f);
  Tap("SpinButton");
  Seconds(1.f);
  // Shows that the wheel really is turning, so the silence comes from the switch and not from a
  // spin that failed to start.
  EXPECT_TRUE(Wheel().isSpining);
  EXPECT_FALSE(Quorvale::HubSounds::IsSpinningSoundPlaying());
}

TEST_F(SpinWheelTest, HomeClosesTheWheel) {
  BootToMenu();
  OpenWheel();
  Tap("HomeButton");
  Seconds(0.5f);
  EXPECT_FALSE(Shown("SpinWheel"));
  EXPECT_TRUE(Shown("HubMenu"));
}

}  // namespace hubtest
