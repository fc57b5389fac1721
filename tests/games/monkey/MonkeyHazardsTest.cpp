// The hazards and moving obstacles on their own: each shooter's timing on the level's clock, what it
// kills and what shields, each obstacle's motion, balloons, and the gate on who can die.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "games/monkey/rules/MonkeyHazards.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"

namespace Quorvale::Monkey {
namespace {

// Drives Hazards by itself at a fixed 60 steps a second, with monkeys placed by hand, and at the
// end goes through Round to check its own gate on deaths. A test fills the Scene's layout, builds
// Hazards from it, then calls Run, which steps the hazards and lets a callback sample state and
// events after each step. Deaths come back through the callbacks World hands out, which change the
// Scene's monkeys and record their indices.
constexpr float kDt = 1.f / 60;

// Monkeys placed by hand, the kills and swallows the hazards hand out recorded.
struct Scene {
  Layout layout;
  std::vector<MonkeyBody> monkeys;
  std::vector<size_t> killed, swallowed;
  std::vector<std::string> log;
  // The world points at this Scene's own lists and its callbacks capture this, so the Scene must
  // stay where it is while the world is in use. Monkeys added between runs are seen, since the
  // list is shared and not copied.
  HazardWorld World() {
    return {&monkeys,
            &layout.obstacles,
            &layout.pegs,
            0.3f,
            [this](size_t i) {
              // A hazard may report the same monkey frame after frame. The first report takes it
              // out of Sliding and later ones stop here, so a monkey is recorded once and the
              // tests can compare exact counts.
              if (monkeys[i].state != MonkeyState::Sliding) return;
              monkeys[i].state = MonkeyState::Dead;
              killed.push_back(i);
            },
            [this](size_t i, P2) {
              // The same gate as for a kill, with its own list. The point to be drawn into is
              // ignored here; the last test checks it through Round.
              if (monkeys[i].state != MonkeyState::Sliding) return;
              monkeys[i].state = MonkeyState::Dead;
              swallowed.push_back(i);
            },
            [this](const std::string& s) { log.push_back(s); }};
  }
  size_t Add(P2 at, MonkeyState state = MonkeyState::Sliding) {
    MonkeyBody m;
    m.pos = at;
    m.state = state;
    monkeys.push_back(m);
    // Tests keep this index and not a pointer, as a later Add may move the bodies in memory.
    return monkeys.size() - 1;
  }
  // Steps `h` for `seconds`, calling `each` after every step with the time since the start.
  template <class Fn>
  void Run(Hazards& h, float seconds, Fn&& each, bool hold = false) {
    HazardWorld w = World();
    // Rounded, not cut off: 1/60 is not exact as a float, and a quotient just under 60 would
    // otherwise lose a step.
    const int n = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 1; i <= n; ++i) {
      h.Step(kDt, hold, w);
      // The time starts again with each Run while the hazards' own clocks go on. Counting from 1
      // makes the first frame report kDt, the time already stepped.
      each(static_cast<float>(i) * kDt);
    }
  }
  void Run(Hazards& h, float seconds, bool hold = false) {
    Run(
        h, seconds, [](float) {}, hold);
  }
};

// A square whose r is half its side, corners listed counter-clockwise: Box({-2, 0}, 0.4f) reaches
// from x = -2.4 to -1.6.
Obstacle Box(P2 c, float r) {
  return {{{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}}};
}

// Runs each shooter for 8 s, notes when its signal turns on and compares the first two times.
// Equal first and second values mean that the repeat must happen but its time is not compared.
TEST(MonkeyHazardTiming, EachShooterStartsAndRepeatsOnItsClock) {
  struct Case {
    const char* name;
    std::function<void(HazardLayout&)> place;
    std::function<int(const Hazards&, const HazardEvents&)> fired;  // events this step
    float first, second;                                            // seconds after the level starts
  } cases[] = {
      {"flame, index 0: open on the first frame, flame on after its clip; 1 s on, 2 s off",
       [](HazardLayout& h) {
         // The second start counts 1 s of flame, 2 s of rest and the opening clip again from the
         // first.
         h.flameThrowers.push_back({{0, 0}, 0, 2, 0.5f, 1, 2, 0});
       },
       [](const Hazards&, const HazardEvents& e) { return e.flamesOn; }, kDt + kFlameOpenAt,
       kDt + kFlameOpenAt + 1 + 2 + kFlameOpenAt},
      {"lightning by time: timeDelay 2, whatever its index",
       [](HazardLayout& h) {
         h.lightningGuns.push_back({{0, 0}, 0, 1, 7, 2, 1, 1, 12, 3});
       },
       [](const Hazards& z, const HazardEvents&) { return z.storms()[0].beam.visible ? 1 : 0; }, 2, 2},
      {"lightning by index: 2 x 1.5 s",
       [](HazardLayout& h) {
         h.lightningGuns.push_back({{0, 0}, 0, 0, 2, 9, 1.5f, 1, 12, 3});
       },
       [](const Hazards& z, const HazardEvents&) { return z.storms()[0].beam.visible ? 1 : 0; }, 3, 3},
      {"spring, index 3: 1.5 s, then each time more than 2 s have passed",
       [](HazardLayout& h) {
         h.springs.push_back({{0, 0}, 0, 1, 0.3f, 2, 2, 3});
       },
       [](const Hazards&, const HazardEvents& e) { return e.punches; }, 1.5f, 3.5f},
      {"bowl: the last shot's time starts at 0 on the app clock, so it fires on the first frame",
       [](HazardLayout& h) {
         // The next interval counts from the shot, and the clip plays again after it, so shots lie
         // 1.5 s plus a step plus kBowlShotAt apart.
         h.bowls.push_back({{0, 0}, 0, 1.5f, 2, 1});
       },
       [](const Hazards&, const HazardEvents& e) { return e.arrowsShot; }, kDt + kBowlShotAt,
       kDt + kBowlShotAt + 1.5f + kDt + kBowlShotAt},
      {"cannon: a ball once more than its interval has passed, after the clip's shot",
       [](HazardLayout& h) {
         // Unlike the bowl, the clip's time does not add up from shot to shot: the two expected
         // times differ by 2 s and one step, so the interval runs from the clip's start.
         h.cannons.push_back({{0, 5}, 0, 2, 0, 1});
       },
       [](const Hazards&, const HazardEvents& e) { return e.ballsShot; }, 2 + kDt + kCannonShotAt,
       4 + 2 * kDt + kCannonShotAt},
  };
  for (const Case& c : cases) {
    Scene s;
    c.place(s.layout.hazards);
    Hazards h(s.layout, 1);
    std::vector<float> at;
    bool was = false;
    s.Run(h, 8, [&](float t) {
      const bool now = c.fired(h, h.events()) > 0;
      // Records the change from off to on, so a beam that stays visible for many frames counts as
      // one shot.
      if (now && !was) at.push_back(t);
      was = now;
    });
    // Stops the test here, because at[1] is read below.
    ASSERT_GE(at.size(), 2u) << c.name;
    EXPECT_NEAR(at[0], c.first, 1.5f * kDt) << c.name;
    if (c.second != c.first) {
      // A wider margin than for the first shot, since each cycle can end up to a step late and the
      // delays add up.
      EXPECT_NEAR(at[1], c.second, 2.5f * kDt) << c.name;
    }
  }
}

TEST(MonkeyHazardTiming, FlameBurnsForItsShotThenRests) {
  Scene s;
  s.layout.hazards.flameThrowers.push_back({{0, 0}, 0, 2, 0.5f, 1, 2, 0});
  Hazards h(s.layout, 1);
  float on = -1, off = -1;
  s.Run(h, 3, [&](float t) {
    if (h.events().flamesOn && on < 0) on = t;
    if (h.events().flamesOff && off < 0) off = t;
  });
  // Both times are the first of their event, with -1 standing for not seen yet.
  EXPECT_NEAR(off - on, 1.f, 2 * kDt);
  // The next opening is not due until 3 s after the first flame, so at 3 s the thrower is still
  // resting on its closing clip.
  EXPECT_EQ(h.flames()[0].anim, "ClosePikalong");
}

TEST(MonkeyHazardTiming, TheCannonAloneHoldsWhilePaused) {
  Scene s;
  s.layout.hazards.cannons.push_back({{0, 5}, 0, 1, 0, 1});
  s.layout.hazards.bowls.push_back({{0, -5}, 0, 1, 0, 1});
  s.layout.hazards.flameThrowers.push_back({{5, 0}, 0, 1, 0.5f, 0.5f, 0.5f, 0});
  Hazards h(s.layout, 1);
  int arrows = 0, flames = 0;
  s.Run(
      h, 6,
      [&](float) {
        arrows += h.events().arrowsShot;
        flames += h.events().flamesOn;
      },
      /*hold=*/true);
  // Six seconds with hold set and an interval of 1 s, yet no ball. The bowl and the flame thrower
  // beside it must keep firing; their counts are lower bounds because clip times stretch each
  // cycle past its 1 s.
  EXPECT_EQ(h.cannons()[0].shots, 0);
  EXPECT_GE(arrows, 5);
  EXPECT_GE(flames, 4);
  s.Run(h, 1.5f);  // resumed: the held interval is long past, so it fires at once
  EXPECT_GE(h.cannons()[0].shots, 1);
}

// The toucher sets the bomb off. The next two stand about 1.3 and 1.5 away, inside the blast
// radius of 2, and die with it; the waiting one at 0.7 is spared by its state and the last, at 4,
// by distance.
TEST(MonkeyHazardKills, BombBlastsOnceAndOnlyMonkeysOnTheRopeDie) {
  Scene s;
  s.layout.hazards.bombs.push_back({{0, 0}, 0.35f, 2});
  s.layout.obstacles.push_back(Box({1, 1}, 0.3f));
  const size_t toucher = s.Add({0.5f, 0});
  s.Add({-1.2f, 0.5f});
  s.Add({0.2f, -1.5f});
  const size_t waiting = s.Add({-0.5f, -0.5f}, MonkeyState::Waiting);
  const size_t far = s.Add({4, 0});
  Hazards h(s.layout, 1);
  int explosions = 0;
  s.Run(h, 1, [&](float) { explosions += h.events().explosions; });
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(s.killed.size(), 3u);
  EXPECT_EQ(s.killed[0], toucher);
  EXPECT_EQ(s.monkeys[waiting].state, MonkeyState::Waiting);
  EXPECT_EQ(s.monkeys[far].state, MonkeyState::Sliding);
  // Another monkey walking in during the smoke sets off nothing.
  s.Add({0.1f, 0});
  s.Run(h, 0.5f, [&](float) { explosions += h.events().explosions; });
  EXPECT_EQ(explosions, 1);
  // Still there 1.5 s in and gone by 2.1 s: an exploded bomb stays in the list through its smoke.
  EXPECT_FALSE(h.bombs()[0].gone);
  s.Run(h, 0.6f);
  EXPECT_TRUE(h.bombs()[0].gone);
}

TEST(MonkeyHazardKills, LaserKillsThroughAMonkeyAndAWallShields) {
  for (bool crate : {false, true}) {
    Scene s;
    s.layout.hazards.lasers.push_back({{-5, 0}, 0});
    if (crate) s.layout.obstacles.push_back(Box({-2, 0}, 0.4f));
    const size_t m = s.Add({0, 0});
    Hazards h(s.layout, 1);
    s.Run(h, 0.1f);
    const auto& beam = h.lasers()[0];
    if (crate) {
      EXPECT_EQ(s.monkeys[m].state, MonkeyState::Sliding);
      // The beam ends on the near face of the crate, -2 - 0.4.
      EXPECT_NEAR(beam.to.x, -2.4f, 1e-3f);
    } else {
      EXPECT_EQ(s.killed, std::vector<size_t>{m});
      // With nothing but a monkey in the way the beam keeps its full length of 1000.
      EXPECT_NEAR(beam.to.x, -5.f + 1000.f, 1e-2f);
    }
  }
}

// Three lanes, at y = 0, 3 and -3, meet a sliding monkey, a wall and a trapped monkey. All three
// arrows must stop, but just one monkey may be killed.
TEST(MonkeyHazardKills, ArrowsFlyOnUntilAWallOrAMonkey) {
  Scene s;
  s.layout.hazards.bowls.push_back({{-5, 0}, 0, 50, 0, 10});  // one shot at once, then none for a long while
  s.layout.hazards.bowls.push_back({{-5, 3}, 0, 50, 0, 10});
  s.layout.hazards.bowls.push_back({{-5, -3}, 0, 50, 0, 10});
  s.layout.obstacles.push_back(Box({0, 3}, 0.5f));
  const size_t victim = s.Add({0, 0});
  const size_t trapped = s.Add({0, -3}, MonkeyState::Trapped);
  Hazards h(s.layout, 1);
  s.Run(h, 1.2f);
  ASSERT_EQ(h.arrows().size(), 3u);
  EXPECT_EQ(s.killed, std::vector<size_t>{victim});
  EXPECT_EQ(s.monkeys[trapped].state, MonkeyState::Trapped);  // hit and hidden, no harm done
  for (const auto& a : h.arrows()) {
    EXPECT_FALSE(a.active);
    EXPECT_LT(a.pos.x, 0.f);  // stopped where it met something
  }
}

TEST(MonkeyHazardMotion, TornadoEntersWandersAndLeavesOrNeverMoves) {
  Scene s;
  s.layout.hazards.tornadoes.push_back({{3, 0}, 0.5f, 1, 3});
  // The third argument settles whether the tornado comes in: 1 brings it in, 0 keeps it at its
  // start. The seed loop below leaves it out and gets the random draw, in which about three in ten
  // enter.
  Hazards in(s.layout, 1, 1), out(s.layout, 1, 0);
  s.Run(in, 8.05f);
  EXPECT_NEAR(in.tornadoes()[0].pos.x, -2.f, 0.05f);
  EXPECT_EQ(in.tornadoes()[0].DX, -1);
  s.Run(in, 3.1f);
  EXPECT_TRUE(in.tornadoes()[0].forceGo);
  const float x = in.tornadoes()[0].pos.x;
  s.Run(in, 1);
  // Once forceGo is set it moves straight on, a further unit left in this second.
  EXPECT_NEAR(in.tornadoes()[0].pos.x, x - 1.f, 0.05f);
  s.Run(out, 20);
  EXPECT_EQ(out.tornadoes()[0].pos.x, 3.f);
  int entered = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) entered += Hazards(s.layout, seed).tornadoes()[0].enters ? 1 : 0;
  EXPECT_GT(entered, 250);
  EXPECT_LT(entered, 350);
}

TEST(MonkeyHazardMotion, MovingSawsShuttleAndSpinClockwise) {
  Scene s;
  // Starting at 0.01 and not 0 keeps the steps to the left end off a whole number, where float
  // rounding would decide the count below.
  s.layout.hazards.moveSaws.push_back({{-2, 0}, {2, 0}, {0.01f, 0}, 2, 0, true, 0.4f});
  s.layout.hazards.moveSaws.push_back({{-2, 1}, {2, 1}, {0, 1}, 2, 1, false, 0.4f});
  Hazards h(s.layout, 1);
  s.Run(h, 0.5f);
  // Half a second at speed 2 is one unit: 0.01 - 1.
  EXPECT_NEAR(h.moveSaws()[0].pos.x, -0.99f, 1e-3f);  // heading left first
  EXPECT_NEAR(h.moveSaws()[1].pos.x, 1, 1e-3f);
  EXPECT_NEAR(h.moveSaws()[0].angle, -90, 0.1f);  // 180 degrees a second at speed 2
  EXPECT_EQ(h.moveSaws()[1].angle, 0);
  // 1.01 to go is 30.3 steps: within a step of the end it sits there and turns, one step early.
  int steps = 0;
  // The limit of 60 ends the loop if the saw never turns.
  while (h.moveSaws()[0].isLeft && steps < 60) {
    s.Run(h, kDt);
    ++steps;
  }
  EXPECT_EQ(steps, 30);
  EXPECT_FLOAT_EQ(h.moveSaws()[0].pos.x, -2);
  s.Run(h, 1);
  // From -2, one second at speed 2 leads back to 0; the margin is three steps of travel, 0.1.
  EXPECT_NEAR(h.moveSaws()[0].pos.x, 0, 3 * kDt * 2);
}

TEST(MonkeyHazardMotion, RotorsSpinByTheirTurningType) {
  Scene s;
  const float expected[] = {-90, 90, 0, 90};  // clockwise, counter-clockwise, none, move
  for (int type = 0; type < 4; ++type) s.layout.hazards.rotors.push_back({{0, 0}, 0, 1.5f, 0.3f, 3, 90, type});
  Hazards h(s.layout, 1);
  s.Run(h, 1);
  for (int type = 0; type < 4; ++type) EXPECT_NEAR(h.rotors()[type].angle, expected[type], 0.5f) << type;
  const P2 arm = h.RotorArmEnd(1, 1);  // a third of a turn on from the first arm
  // Rotor 1 has turned to 90 and its three arms are 120 apart, so arm 1 points to 210, which atan2
  // gives as -150.
  EXPECT_NEAR(std::atan2(arm.y, arm.x) * 180 / 3.14159265f, -150, 0.5f);
}

TEST(MonkeyHazardMotion, SawBarsTurnOrSwingThroughNinetyDegrees) {
  Scene s;
  s.layout.hazards.sawBars.push_back({{0, 0}, 0, 2, 0.3f, 90, true, true});
  s.layout.hazards.sawBars.push_back({{0, 0}, 0, 2, 0.3f, 90, true, false});
  Hazards h(s.layout, 1);
  // The turn is tested before each step's rotation, so the arc falls short by up to two steps.
  s.Run(h, 1);
  // At 90 degrees a second a step is 1.5 degrees, so two steps make 3, inside the margin of 4.
  EXPECT_NEAR(h.sawBars()[0].angle, -90, 4);
  s.Run(h, 1);
  EXPECT_NEAR(h.sawBars()[0].angle, 0, 6);
  EXPECT_NEAR(h.sawBars()[1].angle, -180, 1);
  // A monkey on the rope across the bar's sweep is cut.
  s.Add({0, -1.5f});
  // The swinging bar makes this cut: it goes from about 0 down to -90 again, where the monkey
  // hangs 1.5 from the pivot of a bar 2 long. The full-turn bar goes on from -180 to -270, on the
  // far side.
  s.Run(h, 1);
  EXPECT_EQ(s.killed.size(), 1u);
}

TEST(MonkeyHazardMotion, EllipseBladeRunsClockwiseAndNeverGivesNaN) {
  Scene s;
  s.layout.hazards.ellipseSaws.push_back({-2, 2, 1, {0, -1}, 1, 1, 0.4f});
  s.layout.hazards.ellipseSaws.push_back({-2, 2, 1, {5, 3}, 1, 1, 0.4f});      // placed outside the ellipse
  s.layout.hazards.ellipseSaws.push_back({-2, 0, 1, {-1, 0.5f}, 1, 0, 0.4f});  // right marker at 0
  Hazards h(s.layout, 1);
  // Before the first step the blade sits where it was placed; a step then puts it on the curve,
  // here from the bottom to the top.
  EXPECT_FLOAT_EQ(h.ellipses()[0].y, -1);
  s.Run(h, kDt);
  EXPECT_GT(h.ellipses()[0].y, 0.9f);  // heading right runs the upper half
  s.Run(h, 2.5f, [&](float) {
    // For the blade placed at x = 5 between markers at -2 and 2, the ellipse equation would take
    // the root of 1 - 25/4, a negative number, and one NaN would stay in the position.
    for (const auto& e : h.ellipses()) ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
  });
  EXPECT_FALSE(h.ellipses()[0].isRight);
  EXPECT_LT(h.ellipses()[0].y, 0.f);  // back along the lower half
  // With no usable width, the third blade stays at its placed point.
  EXPECT_FLOAT_EQ(h.ellipses()[2].x, -1);
  EXPECT_FLOAT_EQ(h.ellipses()[2].y, 0.5f);
  EXPECT_EQ(s.log.size(), 1u);  // warned once
}

TEST(MonkeyHazardMotion, PendulumSwingsBetweenItsLimits) {
  Scene s;
  s.layout.hazards.pendulums.push_back({{0, 3}, 2, 0.4f, 0, 90, -0.38f, 0.38f});
  Hazards h(s.layout, 1);
  float lo = 0, hi = 0;
  s.Run(h, 6, [&](float) {
    lo = std::fmin(lo, h.pendulums()[0].angle);
    hi = std::fmax(hi, h.pendulums()[0].angle);
  });
  // The limits of 0.38 are not degrees: 44.7 is twice the arcsine of 0.38, so a limit is the sine
  // of half the swing angle.
  EXPECT_NEAR(hi, 44.7f, 2);
  EXPECT_NEAR(lo, -44.7f, 2);
  const P2 blade = h.PendulumBlade(0);
  EXPECT_NEAR(std::hypot(blade.x, blade.y - 3), 2, 1e-4f);
}

TEST(MonkeyHazardMotion, SpringPunchesOutAndBack) {
  Scene s;
  s.layout.hazards.springs.push_back({{0, 0}, 0, 1, 0.3f, 2, 2, 0});
  Hazards h(s.layout, 1);
  float most = 0;
  // The whole punch fits in 0.45 s, so the peak has to be sampled on the way; the end value is
  // back at 1.
  s.Run(h, 0.45f, [&](float) { most = std::fmax(most, h.springs()[0].scale); });
  EXPECT_NEAR(most, 2, 0.05f);
  EXPECT_FLOAT_EQ(h.springs()[0].scale, 1);
  s.Add({1.9f, 0});
  s.Run(h, 2.5f);  // the next punch reaches it
  EXPECT_EQ(s.killed.size(), 1u);
}

TEST(MonkeyHazardMotion, ClawsShootAlongTheirOwnDirectionsAndReturnToTheFirst) {
  Scene s;
  ClawSet set;
  set.claws = {{{0, 0}, 0}, {{1, 0}, 90}, {{2, 0}, 180}};
  set.durationRest = 1;
  s.layout.hazards.clawSets.push_back(set);
  Hazards h(s.layout, 1);
  // One second of rest, the step that passes it, then 0.3 s outward. Each claw is 2.5 from its own
  // start: the third goes from x = 2 to -0.5.
  s.Run(h, 1 + kDt + 0.3f);  // the volley at its far point
  const auto& c = h.claws()[0];
  EXPECT_NEAR(c.pos[0].x, 2.5f, 0.05f);
  EXPECT_NEAR(c.pos[1].y, 2.5f, 0.05f);
  EXPECT_NEAR(c.pos[2].x, -0.5f, 0.05f);
  s.Run(h, 0.32f);
  // All three come back to the first claw's point, (0, 0), not to the points at 1 and 2 they left
  // from.
  for (P2 p : h.claws()[0].pos) EXPECT_NEAR(std::hypot(p.x, p.y), 0, 0.02f);
}

TEST(MonkeyHazardMotion, BalloonBobsItsMonkeyAndFliesOffWhenReleased) {
  Scene s;
  s.layout.trapped.push_back({1, 2});
  s.layout.hazards.balloons.push_back({0});
  s.Add({1, 2}, MonkeyState::Trapped);
  Hazards h(s.layout, 1);
  float top = 0;
  s.Run(h, 2.5f, [&](float) { top = std::fmax(top, s.monkeys[0].pos.y); });
  // The bob lifts the monkey 0.3 above its place at y = 2.
  EXPECT_NEAR(top, 2.3f, 0.01f);
  // Round is not involved here, so the test does both halves of a release itself: it tells the
  // hazards and puts the monkey on the rope.
  h.Released(0);
  s.monkeys[0].state = MonkeyState::Sliding;
  const float y = s.monkeys[0].pos.y;
  s.Run(h, 10);
  EXPECT_EQ(s.monkeys[0].pos.y, y);  // the released monkey is no longer carried
  EXPECT_GT(h.balloons()[0].pos.y, 30.f);
  s.Run(h, 10.1f);
  // About 20 s after the release the balloon has reached height 50.
  EXPECT_NEAR(h.balloons()[0].pos.y, 50.f, 1e-3f);
}

TEST(MonkeyDie, OnlyAMonkeyOnTheRopeCanDieOrBeSwallowed) {
  Level level{1, 3, 1, 1, 1};
  Layout layout;
  layout.post = {-3, 5};
  layout.ropeEnd = {-2, 4};
  layout.target = {3, -4};
  layout.trapped.push_back({0, 0});
  for (bool hole : {false, true}) {
    Round r(level, layout, 1);
    // 0 trapped, 1..3 waiting on the start bar.
    EXPECT_FALSE(hole ? r.Swallow(0, {0, 0}) : r.Kill(0));
    EXPECT_FALSE(hole ? r.Swallow(1, {0, 0}) : r.Kill(1));
    // An index past the four monkeys is refused, not looked up.
    EXPECT_FALSE(r.Kill(99));
    EXPECT_EQ(r.playerDie, 0);
    EXPECT_EQ(r.monkeys()[0].state, MonkeyState::Trapped);
    EXPECT_EQ(r.monkeys()[1].state, MonkeyState::Waiting);
  }
}

// A hole swallows into its marked point, a black hole into its own centre: each read from a level
// file's flat layout, a monkey sent down the straight rope past it is drawn in, shrinks and vanishes.
TEST(MonkeyDie, ASwallowedMonkeyIsDrawnIntoTheHoleAndVanishes) {
  const struct {
    // Put into the level text as it stands, so the lists sit beside post and target. The first
    // hole lies on the middle of the straight rope, (0, 0.5); the black hole's centre is about
    // 0.32 off it, within its radius of 0.5.
    const char* hazards;
    P2 into;
  } cases[] = {
      {R"("holes": [{"at": [0, 0.5], "radius": 0.5, "hole": [0.5, 1]}])", {0.5f, 1.f}},
      {R"("blackHoles": [{"at": [0.25, 0.7], "radius": 0.5}])", {0.25f, 0.7f}},
  };
  for (const auto& c : cases) {
    const Level level{1, 2, 0, 1, 1};
    const std::string text =
        std::string(R"({"post": [-3, 5], "ropeEnd": [-2, 4], "target": [3, -4], )") +
        R"("startBarLeft": -4.5, "startBarRight": -2.5, "startBarY": 5, "endBarLeft": 2, "endBarRight": 4.5, )"
        R"("endBarY": -5, )" +
        c.hazards + "}";
    const auto layout = ReadLayout(text);
    ASSERT_TRUE(layout.value) << c.hazards << ": " << layout.error;
    Round r(level, *layout.value, 1);
    // Onto the target, then one monkey down the straight rope, which passes the hole.
    for (int i = 0; i < 3; ++i) r.Step(kDt, {i == 0, true, false, false, {-2, 4}});
    // The drag is held on the target for a second before the release; the press and release at (0,
    // -7) then send the monkey.
    for (int i = 0; i < 60; ++i) r.Step(kDt, {false, true, false, false, {3, -4}});
    r.Step(kDt, {false, false, true, false, {3, -4}});
    r.Step(kDt, {true, true, false, false, {0, -7}});
    r.Step(kDt, {false, false, true, false, {0, -7}});
    bool swallowed = false;
    for (int i = 0; i < 120 && !swallowed; ++i) {
      // Events belong to the step just made, so the flag is read after every step and the loop
      // ends on the first swallow.
      r.Step(kDt, {});
      swallowed = r.events().swallowed;
    }
    ASSERT_TRUE(swallowed) << c.hazards;
    EXPECT_EQ(r.playerDie, 1);
    const MonkeyBody* m = nullptr;
    // The pointer is kept across the steps below, which holds as long as Round leaves its bodies
    // in place.
    for (const MonkeyBody& b : r.monkeys())
      if (b.swallowed) m = &b;
    ASSERT_NE(m, nullptr);
    // 31 steps are just over half a second, enough to finish the pull. The monkey ends at half
    // size, not at zero, so it is the visible flag that hides it.
    for (int i = 0; i < 31; ++i) r.Step(kDt, {});
    EXPECT_NEAR(m->pos.x, c.into.x, 1e-4f) << c.hazards;
    EXPECT_NEAR(m->pos.y, c.into.y, 1e-4f) << c.hazards;
    EXPECT_NEAR(m->scale, 0.5f, 1e-4f);
    EXPECT_FALSE(m->visible);
  }
}

}  // namespace
}  // namespace Quorvale::Monkey
