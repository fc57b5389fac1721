// Two slides of one panel: whatever comes mid-slide, the panel ends where the slide asked for last
// puts it, never half-way or where an earlier one was going.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Systems.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60.f;

class TweenChannels : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    TweenManager::Main().KillAll();
    panel = &SceneObject::Create("Panel");
    rt = &panel->AddComponent<RectTransform>();
  }
  void TearDown() override { ResetEngineState(); }
  static void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) TweenManager::Main().Update(kDt, kDt);
  }

  SceneObject* panel = nullptr;
  RectTransform* rt = nullptr;
  std::vector<std::string> log;
};

// A panel leaving to the right over 0.5 s, and a second slide of the same position asked for after
// `after` seconds: it ends where the second one goes, and stays there.
TEST_F(TweenChannels, ASecondSlideMidWayEndsWhereItGoes) {
  struct Case {
    const char* what;
    float after;  // seconds into the first slide
    float seconds;
  };
  for (const Case& c : {Case{"shorter, ending first", 0.1f, 0.3f}, Case{"longer", 0.2f, 0.8f},
                        Case{"at once", 0.f, 0.2f}, Case{"instant", 0.25f, 0.f}}) {
    SCOPED_TRACE(c.what);
    TweenManager::Main().KillAll();
    log.clear();
    rt->anchoredPosition = {0, 40};
    Tweens::AnchorX(*rt, 1000, 0.5f).OnComplete([this] { log.push_back("left"); });
    Run(c.after);
    Tweens::AnchorX(*rt, 0, c.seconds).OnComplete([this] { log.push_back("back"); });
    Run(c.seconds + 0.05f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0.f);
    Run(1.f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0.f) << "the first slide took it again";
    EXPECT_EQ(rt->anchoredPosition.y, 40.f);
    EXPECT_EQ(log, std::vector<std::string>{"back"}) << "the slide replaced ends without its callback";
    EXPECT_FALSE(Tweens::IsTweening(rt));
  }
}

// Hide then show at once: the hide's end (the panel put away) never comes over the shown panel.
TEST_F(TweenChannels, AShowMidHideKeepsThePanelShown) {
  rt->anchoredPosition = {0, 0};
  Tweens::AnchorY(*rt, -1100, 0.3f).OnComplete([this] { panel->SetActive(false); });
  Run(0.1f);
  Tweens::Anchor(*rt, {0, 0}, 0.2f);
  Run(1.f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0.f);
}

// What each slide writes is its own: x and y of one panel, the same part of two panels, a size.
TEST_F(TweenChannels, SlidesOfOtherPartsOrOtherPanelsRunOn) {
  SceneObject& other = SceneObject::Create("Other");
  auto& ort = other.AddComponent<RectTransform>();
  rt->anchoredPosition = {0, 0};
  Tweens::AnchorX(*rt, 100, 0.4f);
  Tweens::SizeDelta(*rt, {300, 200}, 0.4f);
  Tweens::AnchorX(ort, 50, 0.4f);
  Run(0.1f);
  Tweens::AnchorY(*rt, 80, 0.2f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 100.f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 80.f);
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 300.f);
  EXPECT_FLOAT_EQ(ort.anchoredPosition.x, 50.f);
  // Both parts at once replace a slide of one.
  Tweens::AnchorY(*rt, 0, 0.4f);
  Run(0.1f);
  Tweens::Anchor(*rt, {-20, -30}, 0.1f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -20.f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -30.f);
}

// A slide asked for with a delay and one asked for after it with none: the later one wins even
// though the earlier starts last.
TEST_F(TweenChannels, ALaterSlideEndsAnEarlierOneStillWaiting) {
  rt->anchoredPosition = {0, -1100};
  Tweens::AnchorY(*rt, 0, 0.3f).SetDelay(0.5f).OnStart([this] { log.push_back("shown"); });
  Tweens::AnchorY(*rt, -1500, 0.2f);
  Run(1.5f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -1500.f);
  EXPECT_TRUE(log.empty());
}

// One sequence's slides of a bar (up, then back) follow its timeline; a slide from elsewhere mid-way
// replaces what is left of them, and the sequence's own calls still come.
TEST_F(TweenChannels, ASequenceKeepsItsOwnOrderAndGivesWayToANewSlide) {
  for (bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted);
    TweenManager::Main().KillAll();
    log.clear();
    rt->anchoredPosition = {0, -40};
    Tweens::Sequence(panel)
        .Append(Tweens::AnchorY(*rt, 300, 0.2f))
        .Append(Tweens::AnchorY(*rt, -40, 0.2f))
        .AppendCallback([this] { log.push_back("next"); });
    Run(0.2f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 300.f);
    if (interrupted) Tweens::AnchorY(*rt, 500, 0.1f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, interrupted ? 500.f : -40.f);
    EXPECT_EQ(log, std::vector<std::string>{"next"});
  }
}

}  // namespace
}  // namespace engine
