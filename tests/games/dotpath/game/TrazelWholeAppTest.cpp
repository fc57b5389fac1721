// The whole hub, headless, in this process: from the hub's "TRZ" tile into the game, level 1 drawn
// with real pointer moves from the solver, the win and its payments, level 2's free hint, the hint
// offer with a watched advertisement and a paid hint on level 3, a cut back, and home to the hub.
#include <nlohmann/json.hpp>

#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace trazeltest {
namespace {

using engine::Store;

class TrazelWholeApp : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    ResetAll();
    WholeAppFixture::SetUp();
  }
  void TearDown() override {
    WholeAppFixture::TearDown();
    ResetAll();
    // The hub's analytics check runs on a thread of its own: joined here, before the process ends.
    Quorvale::AnalyticsSink::Reset();
  }

  void WinWithTheSolution() {
    const std::vector<Cell> stroke = Solution();
    trazeltest::Stroke(stroke, false);
    Seconds(0.5f);
    EXPECT_FALSE(TheGame().win) << "no win while the finger is down";
    EXPECT_EQ(Find("WinPanel"), nullptr);
    Release(stroke.back());
    Seconds(0.5f);
    ASSERT_NE(Find("WinPanel"), nullptr);
  }
};

TEST_F(TrazelWholeApp, FromTheTileThroughTwoWinsTheHintsACutBackAndHome) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu"), nullptr);
  const int wallet = Quorvale::GM_Utils::coin;
  ASSERT_EQ(wallet, 1000);
  Tap("TRZ");
  Seconds(2.5f);  // the hub's loading overlay
  ASSERT_NE(Find("TrazelUI"), nullptr);
  EXPECT_EQ(Find("HubMenu"), nullptr);
  Seconds(Trazel::LoadScene::kSeconds + 0.2f);  // the game's own loading panel
  EXPECT_EQ(Find("TrazelLoading"), nullptr);

  // Level 1: the label and the free hint.
  EXPECT_EQ(Store::GetInt("Trazel", -1), 0);
  EXPECT_EQ(Store::GetInt("C"), 1);
  ASSERT_NE(Find("Tutorial"), nullptr);
  EXPECT_TRUE(Line::Instance()->isHinted());
  EXPECT_TRUE(Line::Instance()->fingerHand->activeSelf());
  WinWithTheSolution();
  EXPECT_EQ(Store::GetInt("GM COIN"), wallet + 35);
  EXPECT_EQ(Store::GetInt("COIN"), 35);
  EXPECT_EQ(TheGame().coin, 35);

  // Next: level 2 with its own free hint.
  Tap("Next");
  Seconds(1.f);
  EXPECT_EQ(Store::GetInt("C"), 2);
  EXPECT_EQ(TheBoard().current.levelID, 2);
  EXPECT_TRUE(Line::Instance()->isHinted());
  EXPECT_EQ(TheGame().coin, 35) << "free";
  EXPECT_EQ(Find("Tutorial"), nullptr);
  WinWithTheSolution();
  Tap("Next");
  Seconds(1.f);
  ASSERT_EQ(TheBoard().current.levelID, 3);
  EXPECT_EQ(TheGame().countPlay, 1) << "an interstitial was asked for level 2, none for level 3";

  // Level 3 with 70 coins: the offer; a watched advertisement pays 100 and shows the notice.
  Tap("Hint");
  Seconds(0.8f);
  ASSERT_NE(Find("HintOffer"), nullptr);
  EXPECT_FALSE(Line::Instance()->isHinted());
  Tap("Watch");
  for (int i = 0; i < 60 * 10 && TheGame().coin == 70; ++i) Frames(1);
  EXPECT_EQ(TheGame().coin, 170);
  EXPECT_EQ(Store::GetInt("COIN"), 170);
  Seconds(0.6f);
  ASSERT_NE(Find("RewardNotice"), nullptr);
  Tap("RewardClose");
  Seconds(1.f);
  ASSERT_TRUE(TheGame().start);
  // Now enough: the hint charges 100 once; a second press does nothing.
  Tap("Hint");
  EXPECT_EQ(TheGame().coin, 70);
  EXPECT_TRUE(Line::Instance()->isHinted());
  Seconds(0.5f);
  Tap("Hint");
  EXPECT_EQ(TheGame().coin, 70);
  EXPECT_EQ(Store::GetInt("COIN"), 70);

  // A seven-dot stroke cut back at its third dot.
  const std::vector<Cell> solution = Solution();
  ASSERT_GE(solution.size(), 8u);
  trazeltest::Stroke({solution.begin(), solution.begin() + 7});
  ASSERT_EQ(TheBoard().state.stroke().size(), 7u);
  PressOn(solution[2]);
  EXPECT_EQ(TheBoard().state.stroke().size(), 3u);
  for (size_t i = 3; i < 7; ++i) EXPECT_FALSE(ShowsVisited(solution[i]));

  // Home: the hub comes back with the wallet the wins paid into.
  Tap("Options");
  Seconds(0.6f);
  Tap("OptionHome");
  Seconds(1.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Find("TrazelUI"), nullptr);
  EXPECT_EQ(Quorvale::GM_Utils::coin, wallet + 70);
  EXPECT_EQ(Store::GetInt("GM COIN"), wallet + 70);
  EXPECT_EQ(Store::GetInt("C"), 3);

  // Analytics heard the starts and the wins under the game's name, with their levels.
  int starts = 0, wins = 0;
  for (const auto& e : Quorvale::AnalyticsSink::ReadEvents()) {
    const std::string name = e.value("name", "");
    starts += name == "Trazel_start_game" ? 1 : 0;
    wins += name == "Trazel_win_complete" ? 1 : 0;
  }
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(wins, 2);
}

// A new player opens the level list (the first press lands on the game's loading panel and shows
// nothing; the second, a second later, opens it) and taps a level within a few frames, while the
// play screen is still leaving: what comes is whole on the frame, its buttons a finger can press,
// and the back key does what it says.
struct SlideCase {
  const char* level;                   // tapped in the list's first frames
  std::vector<const char*> reachable;  // buttons a tap can press once the screen is at rest
  const char* afterBack;               // what the back key leads to
};
void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.level; }

class TrazelSlides : public TrazelWholeApp, public ::testing::WithParamInterface<SlideCase> {};

bool Reachable(const char* name) {
  engine::SceneObject* o = engine::ScriptRunner::FindActive(name);
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  return b && engine::BackKey::TapPoint(*b).has_value();
}

TEST_P(TrazelSlides, ALevelTappedWhileTheListOpensComesWholeOnTheFrame) {
  const SlideCase& c = GetParam();
  BootToMenu();
  Tap("TRZ");
  Seconds(2.5f);  // the hub's loading overlay
  Seconds(Trazel::LoadScene::kSeconds - 0.8f);
  ASSERT_NE(Find("TrazelLoading"), nullptr);
  Tap("TopBar/LevelSelect");
  EXPECT_EQ(Find("SelectLevel"), nullptr) << "the loading panel takes the first press";
  Seconds(1.f);
  Tap("TopBar/LevelSelect");
  ASSERT_NE(Find("SelectLevel"), nullptr);
  Frames(2);
  Tap(c.level);
  Seconds(2.f);
  for (const char* name : c.reachable) EXPECT_TRUE(Reachable(name)) << name;
  if (std::string(c.level) == "LevelButton1") {
    const engine::Rect play = Find("PlayUI")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(play.x, 0.f);
    EXPECT_EQ(play.y, 0.f);
  }
  ASSERT_NE(engine::BackKey::Target(), nullptr) << "the back key does nothing";
  EXPECT_TRUE(engine::BackKey::Press());
  Seconds(1.5f);
  EXPECT_TRUE(Reachable(c.afterBack)) << c.afterBack;
}

INSTANTIATE_TEST_SUITE_P(Levels, TrazelSlides,
                         ::testing::Values(SlideCase{"LevelButton1",
                                                     {"TopBar/Options", "TopBar/LevelSelect", "BottomBar/Restart",
                                                      "BottomBar/Hint"},
                                                     "Resume"},
                                           SlideCase{"LevelButton2", {"LockBack"}, "LevelsHome"}),
                         [](const ::testing::TestParamInfo<SlideCase>& i) {
                           return i.index == 0 ? std::string("AnOpenLevel") : std::string("ALockedLevel");
                         });

// Presses on the play screen and its options dialog as the random exerciser made them, to the frame:
// a dialog's step (0.2 s after its button) coming after a close or a change of screen pressed in that
// time once left the dim over a screen with no dialog, and nothing a finger could press. At rest the
// dim shows exactly while a dialog is open, and some button can be pressed.
struct Press {
  int framesBefore;  // frames after the last press's two
  const char* name;
};
struct PressCase {
  const char* what;
  std::vector<Press> presses;
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.what; }

class TrazelDim : public TrazelWholeApp, public ::testing::WithParamInterface<PressCase> {};

bool AnyButtonReachable() {
  bool any = false;
  engine::SceneManager::ForEachObjectUntil([&any](engine::SceneObject& o) {
    auto* b = o.GetComponent<engine::Button>();
    return any = b && engine::BackKey::TapPoint(*b).has_value();
  });
  return any;
}

// A dialog that wants the dim and is open: active, its middle on the frame.
std::string OpenDialog() {
  for (const char* name : {"WinPanel", "ComingSoon", "OptionsDialog", "LevelLocked", "LevelFailed", "HintOffer",
                           "RewardNotice", "RateDialog", "NoVideo"}) {
    engine::SceneObject* d = engine::ScriptRunner::FindActive(name);
    if (!d) continue;
    const engine::Vec2 c = d->GetComponent<engine::RectTransform>()->ScreenRect().center();
    if (c.x >= 0 && c.x <= 540 && c.y >= 0 && c.y <= 960) return name;
  }
  return "";
}

// A point of the button where a finger's tap presses it (part of a dialog on its way in may be under
// the banner), as the exerciser's taps anywhere on a button find.
std::optional<engine::Vec2> PressablePoint(const char* name) {
  engine::SceneObject* o = engine::ScriptRunner::FindActive(name);
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return std::nullopt;
  const engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
  for (float fy : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f})
    for (float fx : {0.5f, 0.3f, 0.7f}) {
      const engine::Vec2 p{r.x + r.width * fx, r.y + r.height * fy};
      if (p.x < 0 || p.y < 0 || p.x > 540 || p.y > 960) continue;
      for (engine::SceneObject* t = engine::EventSystem::RaycastTop(p); t; t = t->parentObject()) {
        if (t == o) return p;
        if (t->GetComponent<engine::Button>()) break;
      }
    }
  return std::nullopt;
}

TEST_P(TrazelDim, ShowsExactlyWhileADialogIsOpenWhateverThePressesBefore) {
  BootToMenu();
  Tap("TRZ");
  Seconds(2.5f + Trazel::LoadScene::kSeconds + 1.f);  // the hub's loading overlay, the game's own
  ASSERT_NE(Find("PlayUI"), nullptr);
  for (const Press& p : GetParam().presses) {
    Frames(p.framesBefore);
    // A press the screen as it now is does not offer (its button gone or under the dim) is not made.
    const std::optional<engine::Vec2> at = PressablePoint(p.name);
    if (at) engine::Input::InjectPress(*at);
    Frames(1);
    if (at) engine::Input::InjectRelease(*at);
    Frames(1);
  }
  Seconds(1.5f);
  const std::string open = OpenDialog();
  EXPECT_EQ(Find("FakeBlur") != nullptr, !open.empty()) << "open: " << open;
  EXPECT_TRUE(AnyButtonReachable());
}

// The seeds' orders of presses (5152, 5044 and 5120 pressed the dialog's Restart below the frame; a
// finger presses its Resume as it rises), to the frame.
INSTANTIATE_TEST_SUITE_P(
    Presses, TrazelDim,
    ::testing::Values(
        PressCase{"ResumeOnTheRisingDialogThenOptions", {{0, "TopBar/Options"}, {3, "Resume"}, {16, "TopBar/Options"}}},
        PressCase{"OptionsTwiceResumeThenOptions",
                  {{0, "TopBar/Options"}, {2, "TopBar/Options"}, {1, "Resume"}, {16, "TopBar/Options"}}},
        PressCase{"RestartThenOptionsWhileTheDialogLeaves",
                  {{0, "TopBar/Options"}, {91, "OptionRestart"}, {16, "TopBar/Options"}}},
        PressCase{"ResumeThenOptionsThenTheLevelList",
                  {{0, "TopBar/Options"}, {3, "Resume"}, {16, "TopBar/Options"}, {0, "TopBar/LevelSelect"}}}),
    [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.what); });

}  // namespace
}  // namespace trazeltest
