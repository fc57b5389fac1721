/*
 * Runs the hub's controller in a headless app. Id lookup, the recent list and physics are called
 * directly; the other tests boot from the splash, tap buttons and step frames as a player would.
 * They check static state, the store and the objects on screen. The fixture declares the built
 * games but registers no game templates, so a test that launches one calls RegisterFakeGame before
 * BootToMenu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "tests/hub/HubFixture.hpp"

namespace hubtest {
using engine::Store;
using Quorvale::GM_Controller;
using Quorvale::GM_Utils;

using GM_ControllerTest = HubFixture;

// Every built game's hub id gives the recent index its declaration holds; an id is matched whole and
// with its case, and an id no game declares gives none.
TEST_F(GM_ControllerTest, IndexOfEveryHubId) {
  const auto& games = Quorvale::BuiltGames();
  ASSERT_FALSE(games.empty());
  auto declared = [&](const std::string& id) {
    return std::any_of(games.begin(), games.end(), [&](const Quorvale::GameDeclaration* g) { return g->id == id; });
  };
  int indexed = 0;
  for (const Quorvale::GameDeclaration* g : games) {
    EXPECT_EQ(GM_Controller::GetIndexByGame(g->id), g->recentIndex) << '"' << g->id << '"';
    indexed += g->recentIndex >= 0;
    std::string lower = g->id;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An id whose lower-case form is itself declared, such as one already in lower case, is
    // skipped because the lookup rightly finds it.
    if (!declared(lower)) {
      EXPECT_EQ(GM_Controller::GetIndexByGame(lower), -1) << '"' << lower << '"';
    }
    EXPECT_EQ(GM_Controller::GetIndexByGame(g->id + " "), -1) << '"' << g->id << " \"";
  }
  // Without this the loop would also pass if the declarations all held -1.
  EXPECT_GT(indexed, 0) << "no built game keeps a place in the recent-games list";
  EXPECT_EQ(GM_Controller::GetIndexByGame(""), -1);
}

TEST_F(GM_ControllerTest, RecentGamesPutTheEnteredOneFirstOnce) {
  // Monkey's index is 3. Pushing it onto "0 3 5" drops the old 3 and puts one in front, giving "3
  // 0 5"; the repeats in "3 3 1" shrink to one, and extra spaces vanish. A null entry means the
  // key is absent.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "3"}, {"0 3 5", "3 0 5"}, {"3", "3"}, {"  0  5 ", "3 0 5"}, {"3 3 1", "3 1"}};
  for (auto [stored, expected] : cases) {
    if (stored)
      Store::SetString(GM_Controller::GM_ORDER, stored);
    else
      Store::DeleteKey(GM_Controller::GM_ORDER);
    GM_Controller::PushRecentGame("Monkey");
    EXPECT_EQ(Store::GetString(GM_Controller::GM_ORDER, ""), expected) << (stored ? stored : "(missing)");
  }
}

TEST_F(GM_ControllerTest, PhysicsSettingsFollowTheIdAndStayForIdsWithout) {
  GM_Controller::ApplyPhysics("SD");
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -29.43f);
  EXPECT_FLOAT_EQ(engine::Physics2D::velocityThreshold(), 0.3f);
  GM_Controller::ApplyPhysics("Pin");
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -9.81f);
  EXPECT_FLOAT_EQ(engine::Physics2D::velocityThreshold(), 1.f);
  // SD's values differ from Pin's, so setting them again first shows that Sortball leaves the
  // settings alone rather than resetting them.
  GM_Controller::ApplyPhysics("SD");
  GM_Controller::ApplyPhysics("Sortball");
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -29.43f);
  EXPECT_FLOAT_EQ(engine::Physics2D::velocityThreshold(), 0.3f);
}

TEST_F(GM_ControllerTest, SplashHoldsTheHubBackForAboutFourPointThreeSeconds) {
  engine::SceneManager::LoadSceneNow("Splash");
  int frames = 0;
  // The cap ends the loop if the menu never shows; the assertion after it then fails.
  while (!Find("HubMenu") && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_NE(Find("HubMenu"), nullptr);
  float seconds = static_cast<float>(frames) * kDt;
  EXPECT_GE(seconds, 4.3f);
  EXPECT_LE(seconds, 4.5f);
  EXPECT_EQ(GM_Utils::coin, 1000);
}

// A stand-in game: pays 250 coins at once and goes home after a second.
void RegisterFakeGame(const char* path, int pay) {
  // The builder runs after this function has returned, so it holds its own copy of pay.
  engine::Templates::Register(path, [pay](engine::SceneObject& root) {
    struct FakeGame : engine::Behaviour {
      int pay = 0;
      float t = 0;
      void Start() override { GM_Utils::COIN(GM_Utils::coin + pay); }
      void Update() override {
        t += engine::Time::deltaTime();
        if (t > 1.f && GM_Controller::action) {
          auto a = GM_Controller::action;
          // Set before the call so that the game goes home once: near -1e9 neighbouring floats are
          // 64 apart, so adding a frame's time leaves t unchanged.
          t = -1e9f;
          a();
        }
      }
    };
    root.AddComponent<FakeGame>().pay = pay;
  });
}

TEST_F(GM_ControllerTest, LaunchAndReturnShowTheNewWalletAndCountVisits) {
  RegisterFakeGame("Game/SORTBALL", 250);
  BootToMenu();
  ASSERT_NE(Find("Sortball"), nullptr);
  Tap("Sortball");
  Seconds(0.3f);
  EXPECT_EQ(Find("HubMenu"), nullptr) << "the hub hides while the game loads";
  EXPECT_NE(Find("LOADING"), nullptr);
  // 2.5 seconds after the tap the game is running; 1.5 seconds later its one second has passed and
  // it has called action, which brings the menu back.
  Seconds(2.2f);
  EXPECT_TRUE(GM_Controller::gameCurrent);
  EXPECT_EQ(Find("LOADING"), nullptr);
  Seconds(1.5f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_FALSE(GM_Controller::gameCurrent);
  auto* coins = Find("CoinText")->GetComponent<engine::Text>();
  EXPECT_EQ(coins->text, "1250");
  EXPECT_EQ(Store::GetInt("GM COIN", 0), 1250);
  EXPECT_EQ(Store::GetInt("COUNT GM", 0), 1);
}

TEST_F(GM_ControllerTest, TheThirdReturnOpensTheRatePopupOnce) {
  RegisterFakeGame("Game/SORTBALL", 0);
  BootToMenu();
  for (int visit = 1; visit <= 4; ++visit) {
    Tap("Sortball");
    Seconds(4.f);
    ASSERT_NE(Find("HubMenu"), nullptr) << visit;
    EXPECT_EQ(Find("RatePopup") != nullptr, visit == 3) << visit;
    // The popup must be gone before visit 4, or a leftover one would look like a second opening.
    if (Find("RatePopup")) {
      Tap("CloseButton");
      Seconds(0.5f);
    }
  }
}

TEST_F(GM_ControllerTest, AGameWithoutATemplateIsDimmedAndDoesNothing) {
  BootToMenu();
  auto* group = Find("Sortball")->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->interactable);
  Tap("Sortball");
  Seconds(3.f);
  EXPECT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Find("LOADING"), nullptr);
}

TEST_F(GM_ControllerTest, RateButtonStoresTheFlagAndOpensTheStorePage) {
  BootToMenu();
  engine::Url::Reset();
  Tap("Rate");
  EXPECT_EQ(Store::GetInt("RATE GM", 0), 1);
  EXPECT_TRUE(GM_Utils::SHOWRATEME);
  ASSERT_FALSE(engine::Url::opened().empty());
  EXPECT_NE(engine::Url::opened().back().find("com.quorvale.hub"), std::string::npos);
}

}  // namespace hubtest
