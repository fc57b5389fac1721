/*
 * Checks what tweens of different value types write: angles, vectors, colours, rounded counters
 * and text. Angle resolution and text reveal are first tested as plain functions, then through
 * tweens driven by the fixture's manager. Each tween works on a local captured by reference, so no
 * update may run once that local is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/AngleMode.hpp"
#include "engine/tween/RevealText.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {
namespace {

struct AngleCase {
  float from, to;
  AngleMode mode;
  // Not wrapped into 0 to 360: it continues from the start angle, so a plain interpolation between
  // the two turns the right way.
  float end;
};

TEST(AngleMode, ResolvesTheEndToTurnToward) {
  const std::vector<AngleCase> cases = {
      {350, 10, AngleMode::Shortest, 370},                                    // +20 across 0
      {10, 350, AngleMode::Shortest, -10},                                    // -20 across 0
      {0, 180, AngleMode::Shortest, 180},                                     // a half turn goes the positive way
      {0, -180, AngleMode::Shortest, 180}, {0, 720, AngleMode::Shortest, 0},  // whole turns in the target are not shown
      {-30, 400, AngleMode::Shortest, 40}, {90, -3800, AngleMode::Shortest, 160},  // -3800 is 160 modulo 360
      {350, 10, AngleMode::AsGiven, 10},   {0, 720, AngleMode::AsGiven, 720},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    EXPECT_FLOAT_EQ(ResolveAngle(c.from, c.to, c.mode), c.end);
  }
  // Each axis is resolved by itself: 350 to 10 becomes 370, while 10 to 350 becomes -10.
  EXPECT_EQ(ResolveAngles({0, 350, 10}, {0, 10, 350}, AngleMode::Shortest), Vec3(0, 370, -10));
}

class TweenValues : public ::testing::Test {
 protected:
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }
  TweenManager tweens;
};

TEST_F(TweenValues, RotationTakesTheShortestArcFromWhereItStarts) {
  float angle = 100;
  tweens.Rotate([&] { return angle; }, [&](const float& v) { angle = v; }, 10.f, 1.f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f);
  Step(0.25f);
  angle = 350;  // the arc is chosen from the angle at the start, not at creation
  Step(0.25f);
  Step(0.5f);
  // From 350 the target 10 resolves to 370, so half way is 360. Had the 100 at creation been used,
  // the angle would fall toward 10 and pass 55 here.
  EXPECT_FLOAT_EQ(angle, 360.f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(angle, 370.f);

  Vec3 euler{0, 0, 0};
  tweens.Rotate([&] { return euler; }, [&](const Vec3& v) { euler = v; }, Vec3{0, 0, 360}, 1.f, AngleMode::AsGiven)
      .SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_FLOAT_EQ(euler.z, 180.f);  // a full turn, as given
  Step(0.5f);
  EXPECT_EQ(euler, Vec3(0, 0, 360));
}

TEST_F(TweenValues, VectorsAndColoursMoveEveryComponent) {
  Vec2 p{0, 10};
  Vec3 s{1, 1, 1};
  Color c{1, 0, 0, 1};
  tweens.To<Vec2>([&] { return p; }, [&](const Vec2& v) { p = v; }, Vec2{4, 2}, 1.f).SetEase(Ease::Linear);
  tweens.To<Vec3>([&] { return s; }, [&](const Vec3& v) { s = v; }, Vec3{0.1f, 0.3f, 0.7f}, 1.f);
  tweens.To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color{0, 1, 0.5f, 0}, 1.f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_FLOAT_EQ(p.x, 2.f);
  EXPECT_FLOAT_EQ(p.y, 6.f);
  // This tween keeps the default OutQuad, which is 0.75 of the way at half time; the other two are
  // linear.
  EXPECT_FLOAT_EQ(s.z, 1.f + (0.7f - 1.f) * 0.75f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  Step(0.5f);
  EXPECT_EQ(p, Vec2(4, 2));
  // Exact equality matters: start + (end - start) can miss values such as 0.1f by a rounding
  // error.
  EXPECT_EQ(s, Vec3(0.1f, 0.3f, 0.7f));
  EXPECT_EQ(c, Color(0, 1, 0.5f, 0));
}

TEST_F(TweenValues, CounterGivesRoundedNumbersEndingOnTheTarget) {
  std::vector<int> shown;
  tweens.Counter(0, 3, 1.f, [&](int n) { shown.push_back(n); }).SetEase(Ease::Linear);
  Step(0.25f, 4);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));  // 0.75, 1.5, 2.25 and 3 rounded, halves up; 2 once

  shown.clear();
  tweens.Counter(10, -10, 1.f, [&](int n) { shown.push_back(n); }).SetEase(Ease::Linear);
  Step(0.75f, 2);
  // At 0.75 s the value is 10 - 20 * 0.75 = -5; the second step overshoots and stops at -10.
  EXPECT_EQ(shown, (std::vector<int>{-5, -10}));
}

TEST(RevealText, RevealsFromTheLeftOverTheOldTextOrRandomCharacters) {
  int next = 0;
  // The count carries over between calls, so the order of the checks below matters: the first uses
  // picks 0 to 2, and the next goes on with 3 and 4.
  auto counting = [&next](int n) { return next++ % n; };  // 0, 1, 2, ... as random picks
  EXPECT_EQ(RevealText("", "+35", 0.f, counting), "012");
  EXPECT_EQ(RevealText("", "+35", 0.34f, counting), "+34");
  EXPECT_EQ(RevealText("", "+35", 0.5f, [](int) { return 7; }), "+37");  // 1.5 characters round to 2
  EXPECT_EQ(RevealText("", "+35", 1.f, counting), "+35");
  // 0.34 of three characters rounds to one, which replaces the first old character; the rest of
  // the old text stays in its place.
  EXPECT_EQ(RevealText("1234", "+35", 0.34f), "+234");
  EXPECT_EQ(RevealText("1234", "+35", 0.f), "1234");
  // Two characters are revealed, and the old text has nothing beyond them, so the result is
  // shorter than the target.
  EXPECT_EQ(RevealText("ab", "+35", 0.7f), "+3");
  next = 0;
  // Lengths count UTF-8 characters, not bytes: 0.4 of five reveals two, and picks 0, 1, 0 from the
  // two-character set fill the other three.
  EXPECT_EQ(RevealText("", "h\xC3\xA9llo", 0.4f, counting, "\xC3\x97-"), "h\xC3\xA9\xC3\x97-\xC3\x97");
}

TEST_F(TweenValues, TextTweenEndsOnTheNewText) {
  std::vector<std::string> shown;
  tweens
      .Text(
          "", "+70", 0.7f, [&](const std::string& s) { shown.push_back(s); }, [](int) { return 9; })
      .SetEase(Ease::Linear);
  Step(0.35f, 2);
  ASSERT_EQ(shown.size(), 2u);
  // Half of three characters rounds up to two, and pick 9 fills the last place.
  EXPECT_EQ(shown[0], "+79");
  EXPECT_EQ(shown[1], "+70");
}

}  // namespace
}  // namespace engine
