// The start bar's waiting monkeys as the player sees them, in the whole hub headless: every shipped
// level shows them apart enough to be counted and on screen, and a send takes the front one while the
// rest step up, the level still won by its stored plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/monkey/LevelPlayer.hpp"
#include "tests/games/monkey/game/MonkeyGameFixture.hpp"
#include "tools/monkey_gen/MonkeyArchetypes.hpp"

namespace Quorvale::Monkey {
namespace {

// Two monkeys count as apart when the pictures share at most this much of one picture.
constexpr float kMostShared = 0.3f;

float SharedShare(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::fmin(a.xMax(), b.xMax()) - std::fmax(a.x, b.x);
  const float h = std::fmin(a.yMax(), b.yMax()) - std::fmax(a.y, b.y);
  if (w <= 0 || h <= 0) return 0;
  return w * h / std::fmin(a.width * a.height, b.width * b.height);
}

engine::SpriteRenderer* Picture(GameController& gc, size_t monkey) {
  engine::Transform* t = gc.object().transform().Find("Monkey" + std::to_string(monkey + 1));
  return t ? t->object().GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The pictures of the monkeys waiting on the start bar, in the order they are sent.
std::vector<engine::Rect> WaitingPictures(GameController& gc) {
  std::vector<engine::Rect> out;
  const auto& ms = gc.round()->monkeys();
  for (size_t i = 0; i < ms.size(); ++i) {
    if (ms[i].state != MonkeyState::Waiting) continue;
    engine::SpriteRenderer* sr = Picture(gc, i);
    EXPECT_TRUE(sr && sr->object().activeInHierarchy()) << "monkey " << i + 1;
    if (sr) out.push_back(sr->bounds());
  }
  return out;
}

class MonkeyQueue : public MonkeyWholeApp {};
class MonkeyQueueChapter : public MonkeyQueue, public testing::WithParamInterface<int> {};

TEST_P(MonkeyQueueChapter, EveryLevelShowsItsWaitingMonkeysApartAndOnScreen) {
  BootToMenu();
  EnterGame();
  const int chapter = GetParam();
  for (int n = (chapter - 1) * kChapterSize + 1; n <= std::min(kLevelCount, chapter * kChapterSize); ++n) {
    GameController* gc = LoadShipped(n - 1);
    ASSERT_TRUE(gc && gc->round()) << n;
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vec2 lo = cam->ViewportToWorldPoint({0, 0}), hi = cam->ViewportToWorldPoint({1, 1});
    const std::vector<engine::Rect> shown = WaitingPictures(*gc);
    ASSERT_EQ(static_cast<int>(shown.size()), gc->round()->origin) << n;
    int apart = 0, pairs = 0, inside = 0;
    float worst = 0;
    for (size_t a = 0; a < shown.size(); ++a) {
      const engine::Rect& r = shown[a];
      if (r.x >= lo.x && r.xMax() <= hi.x && r.y >= lo.y && r.yMax() <= hi.y) ++inside;
      for (size_t b = a + 1; b < shown.size(); ++b) {
        const float s = SharedShare(r, shown[b]);
        worst = std::fmax(worst, s);
        ++pairs;
        if (s <= kMostShared) ++apart;
      }
    }
    EXPECT_EQ(apart, pairs) << "level " << n << ": the worst pair shares " << worst;
    EXPECT_EQ(inside, static_cast<int>(shown.size())) << "level " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, MonkeyQueueChapter, testing::Range(1, kLevelCount / kChapterSize + 2));

// The last level, twenty monkeys on a bar that holds five: played by its stored plan, each send takes
// the front monkey from the front, the next steps into its place, and the level is still won.
TEST_F(MonkeyQueue, ASendTakesTheFrontMonkeyAndTheRestStepUpAndThePlanStillWins) {
  BootToMenu();
  EnterGame();
  GameController* gc = LoadShipped(kLevelCount - 1);
  ASSERT_TRUE(gc && gc->round());
  Round& round = *gc->round();
  const size_t first = round.layout().trapped.size();  // the trapped monkeys come first
  ASSERT_GE(round.origin, 3);
  engine::SpriteRenderer* front = Picture(*gc, first);
  engine::SpriteRenderer* second = Picture(*gc, first + 1);
  ASSERT_TRUE(front && second);
  const engine::Vec2 frontAt = front->bounds().center(), secondAt = second->bounds().center();
  auto& player = engine::SceneObject::Create("Player").AddComponent<LevelPlayer>();
  ASSERT_TRUE(player.LoadPlan(kLevelCount));
  auto away = [](engine::SpriteRenderer* sr, engine::Vec2 from) {
    return std::hypot(sr->bounds().center().x - from.x, sr->bounds().center().y - from.y);
  };
  // Until the first send the queue stays put: each monkey only steps in place, a hop of 0.05.
  constexpr float kHop = 0.05f + 1e-3f;
  float drift = 0;
  for (int i = 0; i < 60 * 60 && round.index == 0; ++i) {
    drift = std::fmax(drift, std::fmax(away(front, frontAt), away(second, secondAt)));
    Frames(1);
  }
  EXPECT_LT(drift, kHop);
  ASSERT_EQ(round.index, 1);
  // Sent from the front: the picture leaves from where it stood, hanging from the rope now.
  EXPECT_LT(std::fabs(front->bounds().center().x - frontAt.x), 0.2f);
  EXPECT_LT(std::fabs(front->bounds().center().y - frontAt.y), 0.9f);
  // The next one walks into the front's place before it is sent in turn.
  EXPECT_GT(away(second, frontAt), 0.3f);
  bool stepped = false;
  for (int i = 0; i < 60 && round.index == 1 && !stepped; ++i) {
    Frames(1);
    stepped = away(second, frontAt) < kHop;
  }
  EXPECT_TRUE(stepped);
  // Once the queue stands again (no monkey walking along it), the rest are as far apart as at the start.
  auto across = [](const std::vector<engine::Rect>& v) {
    std::vector<float> x;
    for (const engine::Rect& r : v) x.push_back(r.x);
    return x;
  };
  std::vector<engine::Rect> shown = WaitingPictures(*gc), before;
  for (int i = 0; i < 60 && round.index == 1 && across(shown) != across(before); ++i) {
    before = shown;
    Frames(1);
    shown = WaitingPictures(*gc);
  }
  ASSERT_EQ(across(shown), across(before));
  float worst = 0;
  for (size_t a = 0; a < shown.size(); ++a)
    for (size_t b = a + 1; b < shown.size(); ++b) worst = std::fmax(worst, SharedShare(shown[a], shown[b]));
  EXPECT_LE(worst, kMostShared);
  for (int i = 0; i < 60 * 60 && !Find("WinPopUp") && !Find("RevivePopup") && !Find("PopUpLoseGame"); ++i) Frames(1);
  EXPECT_NE(Find("WinPopUp"), nullptr);
  engine::Destroy(player.object());
}

}  // namespace
}  // namespace Quorvale::Monkey
