// The rules without the engine: record and template checks, the rope's wrapping and unwrapping,
// sending, the start bar's queue, collecting, hazards, stars and the end-of-level decision.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"
#include "games/monkey/rules/MonkeyPlan.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"
#include "tools/monkey_gen/MonkeyGenerator.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {
namespace {

Layout Straight() {
  Layout l;
  l.post = {-3, 5};
  l.ropeEnd = {-2, 4};
  l.target = {3, -4};
  return l;
}

Obstacle Square(P2 c, float h) {
  return {{{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}}};
}

// Steps a round with the finger at `at` for `seconds`.
void Hold(Round& r, P2 at, float seconds, bool first = false) {
  const int n = static_cast<int>(seconds * 60);
  for (int i = 0; i < n; ++i) r.Step(1.f / 60, {first && i == 0, true, false, false, at});
}
void Lift(Round& r, P2 at) { r.Step(1.f / 60, {false, false, true, false, at}); }
void Idle(Round& r, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) r.Step(1.f / 60, {false, false, false, false, {0, -7}});
}
void Tap(Round& r, P2 at, bool overUi = false) {
  r.Step(1.f / 60, {true, true, false, overUi, at});
  r.Step(1.f / 60, {false, false, true, overUi, at});
}
// Drags the end from where it waits onto the target and lets go.
void DragToTarget(Round& r) {
  Hold(r, r.endPosition(), 0.05f, true);
  Hold(r, r.layout().target, 1.0f);
  Lift(r, r.layout().target);
  Idle(r, 0.05f);
}

TEST(MonkeyRecord, ChecksEachRule) {
  struct Case {
    Level level;
    bool ok;
  } cases[] = {
      {{1, 5, 0, 3, 1}, true},  {{1, 0, 2, 1, 1}, false}, {{1, 1, 0, 1, 1}, false}, {{1, 1, 1, 2, 1}, true},
      {{1, 5, 0, 0, 1}, false}, {{1, 5, 1, 7, 1}, false}, {{1, 5, 0, 3, 0}, false}, {{1, 5, 0, 3, 5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Validate(c.level, 4).empty(), c.ok)
        << c.level.rescueOrigin << " " << c.level.rescue2 << " " << c.level.rescueTarget << " " << c.level.background;
}

TEST(MonkeyRecord, BrokenTextIsRejectedWithAReason) {
  for (const char* text : {"", "[1]", "{\"level\":1}",
                           "{\"level\":1,\"rescueOrigin\":\"5\",\"rescue2\":0,"
                           "\"rescueTarget\":3,\"background\":1}",
                           // 2^64 - 1 must not wrap into -1 (or any other small number).
                           "{\"level\":18446744073709551615,\"rescueOrigin\":5,\"rescue2\":0,"
                           "\"rescueTarget\":3,\"background\":1}"}) {
    const auto r = ReadLevel(text);
    EXPECT_FALSE(r.value) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
  const auto ok = ReadLevel(R"({"level":3,"rescueOrigin":5,"rescue2":2,"rescueTarget":4,"background":2})");
  ASSERT_TRUE(ok.value);
  EXPECT_EQ(ok.value->rescue2, 2);
}

TEST(MonkeyTemplate, TrappedCountAndShapesMustFitTheRecord) {
  Layout l = Straight();
  l.trapped.push_back({0, 0});
  EXPECT_NE(Validate(l, Level{1, 5, 0, 3, 1}), "");
  EXPECT_EQ(Validate(l, Level{1, 5, 1, 3, 1}), "");
  Layout bent = Straight();
  bent.obstacles.push_back({{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});  // clockwise
  EXPECT_NE(Validate(bent, Level{1, 5, 0, 3, 1}), "");
  EXPECT_FALSE(ReadLayout(R"({"post":[0,0]})").value);
  {  // carDirection 2^64 - 1 must not wrap into the valid -1
    nlohmann::json wrapped = engine::ParseJson<nlohmann::json>(WriteLayout(l));
    wrapped["carDirection"] = 18446744073709551615ull;
    EXPECT_FALSE(ReadLayout(engine::DumpJson(wrapped)).value);
  }
  const auto round = ReadLayout(WriteLayout(l));
  ASSERT_TRUE(round.value);
  EXPECT_EQ(round.value->trapped.size(), 1u);
}

TEST(MonkeyRope, StraightRopeKeepsTwoPoints) {
  Rope rope({-3, 5}, {3, -4});
  rope.Wrap({Square({5, 5}, 0.5f)});
  rope.Unwrap();
  EXPECT_EQ(rope.pointCount(), 2);
  EXPECT_FALSE(rope.wrapping());
}

TEST(MonkeyRope, HingesAtTheNearestCornerAndReleasesOnCrossingBack) {
  const std::vector<Obstacle> box{Square({0, 0}, 1)};
  Rope rope({0, 4}, {0.5f, -4});  // the ray from the end up to the post hits the bottom edge near (0.4, -1)
  rope.Wrap(box);
  ASSERT_EQ(rope.pointCount(), 3);
  EXPECT_FLOAT_EQ(rope.points()[1].x, 1);
  EXPECT_FLOAT_EQ(rope.points()[1].y, -1);
  EXPECT_TRUE(rope.wrapping());
  rope.Unwrap();  // the first frame learns the side
  ASSERT_EQ(rope.wrappedLookup().size(), 1u);
  EXPECT_NE(rope.wrappedLookup()[0], 0);
  rope.SetEnd({1.5f, -4});  // still on the same side of the line post -> corner
  rope.Unwrap();
  EXPECT_EQ(rope.pointCount(), 3);
  rope.SetEnd({3.f, -4});  // across it
  rope.Unwrap();
  EXPECT_EQ(rope.pointCount(), 2);
  EXPECT_FALSE(rope.wrapping());
}

TEST(MonkeyRope, EndOnTheLineCountsAsTheNonPositiveSide) {
  Rope rope({0, 4}, {0.5f, -4});
  rope.Wrap({Square({0, 0}, 1)});
  ASSERT_EQ(rope.pointCount(), 3);
  // Post (0,4), corner (1,-1): the line's continuation through (1.2,-2) is "side 0", taken as <= 0.
  rope.SetEnd({1.2f, -2.f});
  rope.Unwrap();
  EXPECT_EQ(rope.wrappedLookup()[0], -1);
}

TEST(MonkeyRope, CornerAtTheAnchorAndEqualCornersAddNothing) {
  // The anchor is itself a corner of the box the ray meets.
  Rope rope({1.02f, 1.f}, {3, -3});
  rope.Wrap({Square({0, 0}, 1), Square({2, -1}, 0.5f)});
  for (P2 p : rope.points()) EXPECT_FALSE(p.x == 1.f && p.y == 1.f);
  // A ray through the middle of an edge: both of its corners are as near.
  Rope tie({0, 4}, {0, -4});
  tie.Wrap({Square({0, 0}, 1)});
  EXPECT_EQ(tie.pointCount(), 2);
  EXPECT_TRUE(tie.wrapping());
}

// A turned block: the ray from the end enters it just under its left corner, which takes the hinge,
// but the rope from the post to that corner clips the block's top corner. The next step hinges the
// rope at the top corner too, so it runs round the block and not through it.
TEST(MonkeyRope, ARopeThroughATurnedBlocksCornerGetsThatCornerAsAHinge) {
  const std::vector<Obstacle> diamond{Obstacle{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}}};
  const P2 post{2, 2.7f};
  Rope rope(post, {-2.425f, -1.425f});
  rope.Wrap(diamond);
  ASSERT_EQ(rope.pointCount(), 3);
  EXPECT_EQ(rope.points()[1].x, -1.f);  // the corner nearest to where the ray met the block
  EXPECT_EQ(rope.points()[1].y, 0.f);
  rope.Wrap(diamond);
  ASSERT_EQ(rope.pointCount(), 4);
  EXPECT_EQ(rope.points()[1].x, 0.f);
  EXPECT_EQ(rope.points()[1].y, 1.f);
  EXPECT_EQ(rope.points()[2].x, -1.f);
  ASSERT_EQ(rope.wrappedLookup().size(), 2u);
  EXPECT_EQ(rope.wrappedLookup()[0], 1);  // it knows its side from the rope turning on past it
  rope.Wrap(diamond);
  EXPECT_EQ(rope.pointCount(), 4);
  // The newest hinge learns the same side; swung back across, the end lets both go, newest first.
  rope.SetEnd({-2.425f, -1.8f});
  rope.Unwrap();
  EXPECT_EQ(rope.wrappedLookup()[1], 1);
  rope.SetEnd({3, 4});
  rope.Unwrap();
  EXPECT_EQ(rope.pointCount(), 3);
  rope.Unwrap();
  EXPECT_EQ(rope.pointCount(), 2);
}

TEST(MonkeyRope, PegHingesSitOnTheRimAndNeverTurnBack) {
  Rope rope({0, 4}, {0.2f, -4});
  const Peg peg{{0, 0}, 0.5f};
  rope.Pegs({peg});
  ASSERT_EQ(rope.pointCount(), 3);
  EXPECT_NEAR(Dist(rope.points()[1], peg.center), 0.52f, 1e-4f);
  // A hinge that would turn the rope by 90 degrees or more is refused, and so is the anchor itself.
  Rope back({0, 4}, {0, 3});
  EXPECT_FALSE(back.AddPoint({0, 2}));
  EXPECT_FALSE(back.AddPoint({0.005f, 4}));
  EXPECT_TRUE(back.AddPoint({0.2f, 3.5f}));
}

TEST(MonkeyStars, TableOfDeaths) {
  // rescueOrigin 10, rescue2 0, rescueTarget 5: the three-star goal is 9.
  const int expected[] = {3, 3, 2, 2, 1, 1};
  for (int deaths = 0; deaths <= 5; ++deaths)
    EXPECT_EQ(Round::Stars(10 - deaths, deaths, 9, 5), expected[deaths]) << deaths;
}

TEST(MonkeyRound, TargetsFromTheRecordAndNoSendBeforeTheEndIsOnTarget) {
  Round r(
      Level{1, 5, 2, 4, 1},
      [] {
        Layout l = Straight();
        l.trapped = {{-10, -10}, {-11, -10}};
        return l;
      }(),
      1);
  EXPECT_EQ(r.targetThreeStar, 6);
  EXPECT_EQ(r.Rescue2Person, 2);
  Tap(r, {0, -7});
  EXPECT_EQ(r.index, 0);
}

TEST(MonkeyRound, TapsAndHeldFingerSendButNotOverTheInterface) {
  Round r(Level{1, 10, 0, 3, 1}, Straight(), 1);
  DragToTarget(r);
  ASSERT_TRUE(r.canRescue());
  Tap(r, {0, -7}, true);
  EXPECT_EQ(r.index, 0);
  r.pause = true;
  Tap(r, {0, -7});
  EXPECT_EQ(r.index, 0);
  r.pause = false;
  Tap(r, {0, -7});
  EXPECT_EQ(r.index, 1);
  // Held: one at the press and one more every 0.35 s.
  Idle(r, 0.5f);
  Hold(r, {0, -7}, 1.0f, true);
  EXPECT_EQ(r.index, 1 + 1 + 2);
}

TEST(MonkeyRound, TheQueueStartsAtTheBarsOuterEndStaysApartOnScreenAndStepsUpOneSpotAtATime) {
  // Post on the left, on the right, and near the middle (the line too short for twenty: a second row).
  const struct {
    float post, left, right, front;
  } bars[] = {{-3.6f, -4.7f, -2.6f, -4.45f}, {3.6f, 2.6f, 4.7f, 4.45f}, {0.6f, -0.4f, 1.7f, 1.45f}};
  for (const auto& b : bars) {
    Layout l;
    l.post = {b.post, 5.6f};
    l.startBarLeft = b.left;
    l.startBarRight = b.right;
    l.startBarY = 5.2f;
    std::vector<P2> spots;
    for (int rank = 0; rank < 25; ++rank) spots.push_back(QueueSpot(l, rank));
    EXPECT_NEAR(spots[0].x, b.front, 1e-4f) << b.post;
    EXPECT_FLOAT_EQ(spots[0].y, l.startBarY) << b.post;
    for (size_t a = 0; a < spots.size(); ++a) {
      EXPECT_LE(std::fabs(spots[a].x), kQueueEdge + 1e-4f) << b.post << " " << a;
      // Each steps up into the spot ahead of it: a short walk, never across the queue.
      if (a > 0) {
        EXPECT_LE(Dist(spots[a], spots[a - 1]), 0.61f) << b.post << " " << a;
      }
      for (size_t c = a + 1; c < spots.size(); ++c)
        EXPECT_GE(Dist(spots[a], spots[c]), kQueuePitch - 1e-3f) << b.post << " " << a << " " << c;
    }
    // The first row runs toward the middle from the front, a pitch apart.
    EXPECT_NEAR(spots[1].x - spots[0].x, b.post <= 0 ? kQueuePitch : -kQueuePitch, 1e-4f) << b.post;
  }
}

TEST(MonkeyRound, AllArriveForAWinWithThreeStars) {
  Round r(Level{1, 3, 0, 2, 1}, Straight(), 2);
  DragToTarget(r);
  for (int i = 0; i < 3; ++i) {
    Tap(r, {0, -7});
    Idle(r, 0.5f);
  }
  Idle(r, 5);
  EXPECT_EQ(r.countRescue, 3);
  EXPECT_EQ(r.ready(), Outcome::Win);
  EXPECT_EQ(r.stars(), 3);
  EXPECT_EQ(r.coinToGet(), 35);
}

TEST(MonkeyRound, SawKillsOnlyMonkeysOnTheRope) {
  Layout l = Straight();
  l.saws.push_back({{0.3f, 0.5f}, {0.3f, 0.5f}, 0.6f, 0, 0});
  l.saws.push_back({{-3.5f, 5}, {-3.5f, 5}, 0.6f, 0, 0});  // over the start bar
  Round r(Level{1, 2, 0, 1, 1}, l, 1);
  Idle(r, 1);
  EXPECT_EQ(r.playerDie, 0);  // the waiting monkeys walk under a saw unharmed
  DragToTarget(r);
  Tap(r, {0, -7});
  Idle(r, 0.6f);
  Tap(r, {0, -7});
  Idle(r, 5);
  EXPECT_EQ(r.playerDie, 2);
  EXPECT_EQ(r.ready(), Outcome::Lose);
  EXPECT_EQ(r.MissingMonkeys(), 1);
}

TEST(MonkeyRound, UncollectedTrappedMonkeyLosesAndACollectedOneCounts) {
  Layout off = Straight();
  off.trapped = {{-4, -6}};
  Round lost(Level{1, 2, 1, 2, 1}, off, 1);
  DragToTarget(lost);
  Tap(lost, {0, -7});
  Idle(lost, 0.5f);
  Tap(lost, {0, -7});
  Idle(lost, 5);
  EXPECT_EQ(lost.countRescue, 2);
  EXPECT_EQ(lost.ready(), Outcome::Lose);

  Layout on = Straight();
  on.trapped = {{0, -0.5f}};  // on the straight rope
  Round won(Level{1, 2, 1, 2, 1}, on, 1);
  DragToTarget(won);
  Tap(won, {0, -7});
  Idle(won, 0.5f);
  Tap(won, {0, -7});
  Idle(won, 6);
  EXPECT_EQ(won.Rescue2Person, 0);
  EXPECT_EQ(won.countRescue, 3);
  EXPECT_EQ(won.ready(), Outcome::Win);
}

TEST(MonkeyRound, ReviveAddsMonkeysAndTheDecisionRunsAgain) {
  Round r(
      Level{1, 2, 0, 2, 1},
      [] {
        Layout l = Straight();
        l.saws.push_back({{0.3f, 0.5f}, {0.3f, 0.5f}, 0.6f, 0, 0});
        return l;
      }(),
      1);
  DragToTarget(r);
  Tap(r, {0, -7});
  Idle(r, 0.5f);
  Tap(r, {0, -7});
  Idle(r, 4);
  ASSERT_EQ(r.ready(), Outcome::Lose);
  r.ClearReady();
  EXPECT_EQ(r.MissingMonkeys(), 2);
  r.SpawnNewMonkey(2);
  EXPECT_EQ(r.origin, 2);
  Idle(r, 2);
  EXPECT_EQ(r.ready(), Outcome::None);
}

TEST(MonkeyRound, AFastMonkeyJumpsInnerPointsButStopsAtTheLastOne) {
  Layout l = Straight();
  l.pegs = {{{0.2f, 0.9f}, 0.4f}, {{1.3f, -0.9f}, 0.4f}};
  Tuning fast;
  fast.monkeySpeed = 600;  // ten units a frame
  Round r(Level{1, 2, 0, 1, 1}, l, 1, fast);
  DragToTarget(r);
  ASSERT_GE(r.rope().pointCount(), 3);
  Tap(r, {0, -7});
  const P2 end = r.rope().points().back();
  bool sawEnd = false;
  for (int i = 0; i < 10 && r.countRescue == 0; ++i) {
    const MonkeyBody& m = r.monkeys()[0];
    if (m.state == MonkeyState::Sliding && Dist(m.pos, end) < 1e-4f) sawEnd = true;
    r.Step(1.f / 60, {false, false, false, false, {0, -7}});
  }
  EXPECT_TRUE(sawEnd);
  EXPECT_EQ(r.countRescue, 1);
}

TEST(MonkeySaws, SlideBetweenTheirEndsInTheirPeriod) {
  Layout l;
  l.post = {-3, 5};
  l.ropeEnd = {-2, 4};
  l.target = {3, -4};
  l.saws = {{{-1, 0}, {1, 0}, 0.5f, 2.f, 0.f}, {{0, 2}, {0, 2}, 0.5f, 0.f, 0.f}};
  Round r(Level{1, 2, 0, 1, 1}, l, 1);
  EXPECT_NEAR(r.SawPosition(0).x, -1, 1e-5f);
  for (int i = 0; i < 60; ++i) r.Step(1.f / 60, {});
  EXPECT_NEAR(r.SawPosition(0).x, 1, 1e-3f);  // half a period: the far end
  for (int i = 0; i < 60; ++i) r.Step(1.f / 60, {});
  EXPECT_NEAR(r.SawPosition(0).x, -1, 1e-3f);
  EXPECT_FLOAT_EQ(r.SawPosition(1).y, 2);  // a standing saw stays
}

TEST(MonkeyPlan, DriverPressesDragsReleasesAndTaps) {
  Plan p;
  p.start = 0.5f;
  p.drag = {{0, {-2, 4}}, {1, {3, -4}}};
  p.tapAt = {0, -7};
  p.sends = {{0.5f, 0.1f}};
  PlanDriver d(p, 0);
  int presses = 0, releases = 0;
  P2 releasedAt;
  for (int i = 1; i < 240; ++i) {
    const PointerFrame f = d.Frame(static_cast<float>(i) / 60);
    presses += f.pressed;
    if (f.released && releases++ == 0) releasedAt = f.world;
  }
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
  EXPECT_NEAR(releasedAt.x, 3, 0.1f);  // the finger lifts where it was
  const auto read = ReadPlan(WriteRecordWithPlan(Level{1, 2, 0, 1, 1}, p));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->sends.size(), 1u);
  EXPECT_FALSE(ReadPlan("{\"level\":1}"));
}

}  // namespace
}  // namespace Quorvale::Monkey
