// The three-star offer in the real play scene (its countdown, its advertisement, its decline), the
// game's analytics helper and the buttons' press effect.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/AnimationButton.hpp"
#include "games/monkey/FirebaseInit.hpp"
#include "games/monkey/Get3Stars.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/UiKit.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::Monkey {
namespace {

// Checks the offer that turns a weaker win into three stars, along with the analytics helper and
// the press effect of buttons. The offer's object sits inactive in the play scene, so a test
// fetches it, gives it a star count and an action, and only then activates it. From there either
// the countdown or a decline runs the action once, or a watched advertisement wins the level with
// three stars and the action never runs.
class MonkeyOffer : public hubtest::WholeAppFixture {
 protected:
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
    AnalyticsSink::Reset();
  }
  // Enters the play scene and searches inactive objects too. The reference belongs to that scene's
  // object, so it is good while the scene stays loaded.
  Get3Stars& Offer() {
    BootToMenu();
    Tap("Monkey");
    Seconds(4.f);
    auto* g = engine::SceneManager::FindObjectOfType<Get3Stars>(true);
    EXPECT_NE(g, nullptr);
    EXPECT_FALSE(g->object().activeSelf());  // nothing opens it in play
    return *g;
  }
};

TEST_F(MonkeyOffer, TwoStarsTheTextAndTheActionAfterTheCountdown) {
  Get3Stars& g = Offer();
  int ran = 0;
  g.SetInformation(2, [&ran] { ++ran; });
  EXPECT_EQ(g.text->text, "You only get 2 stars\nWatch a video to get 3 stars now!");
  ASSERT_EQ(g.list.size(), 3u);
  EXPECT_EQ(g.list[0]->color, Get3Stars::kYellow);
  EXPECT_EQ(g.list[1]->color, Get3Stars::kYellow);
  // Stars up to the given count are yellow and the rest dark: with 2, the third one is dark.
  EXPECT_EQ(g.list[2]->color, g.colorDark);
  EXPECT_FLOAT_EQ(g.content->transform().localScale().x, 0.f);
  g.timeToIgnore = 5.f;
  g.object().SetActive(true);
  Seconds(0.5f);
  EXPECT_NEAR(g.content->transform().localScale().x, 1.f, 1e-3f);
  // The countdown starts once the panel has grown for 0.5 s, so at 3.0 s it has run 2.5 of its 5 s
  // and the bar is half full.
  Seconds(2.5f);
  EXPECT_NEAR(g.slider->fillAmount, 0.5f, 0.05f);
  // Now at 5.9 s, just before the shrink ends at 6.0 s; the next wait reaches 6.5 s, by when the
  // action has run.
  Seconds(2.9f);  // 0.5 + 5 s: the panel shrinks for 0.5 s
  EXPECT_EQ(ran, 0);
  EXPECT_NE(Find("Get3Stars"), nullptr);
  Seconds(0.6f);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Find("Get3Stars"), nullptr);
}

TEST_F(MonkeyOffer, AnOpenedAdvertisementStopsTheCountdownAndItsRewardWinsThreeStars) {
  Get3Stars& g = Offer();
  int ran = 0;
  g.SetInformation(1, [&ran] { ++ran; });
  g.object().SetActive(true);
  Seconds(0.6f);
  Tap("Watch3Stars");
  EXPECT_TRUE(g.stop);
  for (int i = 0; i < 60 * 20 && !Find("WinPopUp"); ++i) Frames(1);
  ASSERT_NE(Find("WinPopUp"), nullptr);
  EXPECT_EQ(engine::Store::GetInt("MONKEY LEVEL0", 0), 3);
  EXPECT_EQ(Find("Get3Stars"), nullptr);
  // Longer than the countdowns seen above, to show that the stopped one does not run the action
  // late.
  Seconds(7.f);
  EXPECT_EQ(ran, 0);
}

TEST_F(MonkeyOffer, DeclinedTheActionRunsOnce) {
  Get3Stars& g = Offer();
  int ran = 0;
  g.SetInformation(1, [&ran] { ++ran; });
  EXPECT_EQ(g.list[1]->color, g.colorDark);
  g.object().SetActive(true);
  Seconds(1.f);
  Tap("No");
  Seconds(0.6f);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Find("Get3Stars"), nullptr);
  // Waits on after the decline, so a countdown left running would be caught as a second call.
  Seconds(6.f);
  EXPECT_EQ(ran, 1);
}

TEST_F(MonkeyOffer, PushEventLogsEveryFifthAndTheFirstThreeWins) {
  // Set by hand, as this test never boots the app.
  GM_Firebase::isLoad = true;
  FirebaseInit::Push_Event("event_level_failed", 10);
  FirebaseInit::Push_Event("event_level_failed", 7);
  FirebaseInit::Push_Event("event_level_completed", 2);
  FirebaseInit::Push_Event("event_level_completed", 4);
  FirebaseInit::Push_Event("event_level_completed", 0);
  FirebaseInit::Event_WatchAds_Skip(15);
  FirebaseInit::Event_WatchAds_Completed(3);
  FirebaseInit::Event_Level_Playing(2);
  // Not in the expected list: being a fifth does not get this event logged, while 2 does.
  FirebaseInit::Event_Level_Playing(5);
  FirebaseInit::Event_Enter_Simulation();
  std::vector<std::string> names;
  for (const auto& e : AnalyticsSink::ReadEvents()) names.push_back(e["name"].get<std::string>());
  // Comparing the whole list in order also proves that the refused calls, such as failed 7 and
  // completed 4, left nothing behind.
  EXPECT_EQ(names,
            (std::vector<std::string>{"event_level_failed_10", "event_level_completed_2", "event_level_completed_0",
                                      "event_watch_ads_skip_15", "event_level_playing_2", "event_enter_simulation"}));
}

TEST_F(MonkeyOffer, AButtonHiddenMidSwellKeepsItsScale) {
  BootToMenu();
  engine::SceneObject& canvas = UiKit::Canvas("PressCanvas", 30);
  auto& b = UiKit::Button<AnimationButton>(canvas, "Pressed", "hub/button_green", {0.5f, 0.5f}, {0, 0}, {200, 100}, {});
  Tap("Pressed");
  // The tap returns while the button is still swelling, somewhere between 1 and 1.1.
  const float reached = b.transform().localScale().x;
  EXPECT_GT(reached, 1.f);
  EXPECT_LT(reached, 1.1f);
  b.object().SetActive(false);
  Frames(10);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, reached);
  // Shown again and pressed, it swells and comes back to its size.
  b.object().SetActive(true);
  Tap("Pressed");
  Frames(10);
  // Back to exactly 1 and not to the scale left over from the interrupted swell, so that leftover
  // was not taken as the button's size.
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace Quorvale::Monkey
