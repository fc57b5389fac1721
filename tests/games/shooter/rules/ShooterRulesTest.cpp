// The shooter's pure rules: aim angles, bounces, impact thresholds, blood, bullets per level, the
// next record and gun ids, and the level records' parser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "games/shooter/rules/GW_Records.hpp"
#include "games/shooter/rules/GW_Rules.hpp"

namespace shootertest {
namespace {

using namespace Quorvale::Gunwick::Rules;

// A touch seen from a pivot at the origin, with the turns expected of it in degrees: the body
// about y, and the arm about x and z. The arm's y turn is 0 in each case, so it has no field.
struct AimCase {
  const char* name;
  V2 touch;
  float bodyY, ex, ez;
};

TEST(ShooterAim, ATouchTurnsTheBodyAndTheArm) {
  // The expected ez is the touch's angle plus 87: 0 gives 87, 90 gives 177, and 180 gives 267,
  // which is the same turn as -93. A touch straight above does not turn the body.
  const AimCase cases[] = {{"right", {5, 0}, 0, 0, 87}, {"above", {0, 5}, 0, 0, 177}, {"left", {-5, 0}, 180, 180, -93}};
  for (const auto& c : cases) {
    Aim a = AimAt({0, 0}, c.touch);
    EXPECT_FLOAT_EQ(a.bodyY, c.bodyY) << c.name;
    EXPECT_FLOAT_EQ(a.ex, c.ex) << c.name;
    EXPECT_FLOAT_EQ(a.ey, 0) << c.name;
    EXPECT_NEAR(a.ez, c.ez, 1e-3) << c.name;
  }
}

TEST(ShooterBounce, ReflectionKeepsTheSpeedAndMirrorsTheAngle) {
  // By v - 2(v.n)n, the dot product is -10, so (10, 0) becomes (10, 0) - (20, 0) = (-10, 0).
  V2 back = Reflect({10, 0}, {-1, 0});
  EXPECT_FLOAT_EQ(back.x, -10);
  EXPECT_FLOAT_EQ(back.y, 0);
  const float s = 0.70710678f;
  // Both parts are 10 * 0.7071, so the speed is 10. On a floor only the y part changes sign.
  V2 out = Reflect({5 * s * 2, -5 * s * 2}, {0, 1});  // 45 degrees down onto a floor
  EXPECT_NEAR(out.x, 10 * s, 1e-4);
  EXPECT_NEAR(out.y, 10 * s, 1e-4);
  EXPECT_NEAR(std::hypot(out.x, out.y), 10, 1e-4);
}

// The boundary value itself counts differently: a part at 3.5 and TNT at 3 survive and need more,
// while a crate breaks at exactly 8.
TEST(ShooterImpactRules, ThresholdsAreExact) {
  EXPECT_FALSE(PartDies(3.5f));
  EXPECT_TRUE(PartDies(3.51f));
  EXPECT_FALSE(CrateBreaks(7.9f));
  EXPECT_TRUE(CrateBreaks(8.f));
  EXPECT_FALSE(TntFires(3.f, false));
  EXPECT_TRUE(TntFires(3.01f, false));
  EXPECT_FALSE(TntFires(20.f, true)) << "a TNT crate only a switch may fire";
}

TEST(ShooterBlood, ThreeSilentThreeWithSoundThenNone) {
  const Blood want[] = {Blood::Silent,    Blood::Silent,    Blood::Silent, Blood::WithSound,
                        Blood::WithSound, Blood::WithSound, Blood::None,   Blood::None};
  // Shots count from 1 and the table from 0. The eighth shot shows that blood stays off after the
  // seventh.
  for (int shot = 1; shot <= 8; ++shot) EXPECT_EQ(BloodFor(shot), want[shot - 1]) << shot;
}

// The arguments are the level and its enemies. The spare bullets are 2 up to level 30, 1 from 31
// to 100 and none at 101, so level 31 with 2 enemies gives 3.
TEST(ShooterBullets, TheMarginShrinksWithTheLevel) {
  EXPECT_EQ(BulletsFor(1, 1), 3);
  EXPECT_EQ(BulletsFor(30, 2), 4);
  EXPECT_EQ(BulletsFor(31, 2), 3);
  EXPECT_EQ(BulletsFor(100, 5), 6);
  EXPECT_EQ(BulletsFor(101, 6), 6);
}

TEST(ShooterNextLevel, RecordsInOrderThenDrawn) {
  int draws = 0;
  auto draw = [&](int count) {
    ++draws;
    return count - 1;
  };
  // Indices count from 0, so 39 is the last of 40 records and is reached without a draw. From 40
  // on the index is drawn.
  EXPECT_EQ(NextRealIndex(39, 40, draw), 39);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(NextRealIndex(40, 40, draw), 39);
  EXPECT_EQ(NextRealIndex(77, 40, [](int) { return 12; }), 12);
  EXPECT_EQ(NextRealIndex(77, 40, [](int) { return 40; }), 0) << "a draw outside the records";
  EXPECT_EQ(NextRealIndex(3, 0, draw), 0);
}

// Zero is a valid id, so text that is no number must give no value instead of 0.
TEST(ShooterGunIds, DecimalTextBetweenBlanks) {
  EXPECT_EQ(ParseGunId(" 3 "), 3);
  EXPECT_EQ(ParseGunId("7"), 7);
  EXPECT_EQ(ParseGunId("\t0\n"), 0);
  EXPECT_FALSE(ParseGunId(""));
  EXPECT_FALSE(ParseGunId("3a"));
  EXPECT_FALSE(ParseGunId("gun"));
}

TEST(ShooterRecords, AWholeFileIsReadAndEachFaultNamesItsRecord) {
  const std::string good = R"({"bg": ["a", "b"], "guns": ["g0", "g1", "g2"], "levelData": [
      {"challenge": 0, "bullets": 3, "background": 1, "enemy": 1},
      {"challenge": 1, "bullets": 4, "background": 2, "enemy": 2}]})";
  DatabaseResult r = ParseDatabase(good);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.db.levelData.size(), 2u);
  EXPECT_EQ(r.db.levelData[1].challenge, 1);
  EXPECT_EQ(r.db.guns.size(), 3u);

  // `fragment` is a part of the error that must appear, so the rest of the wording may change.
  struct Bad {
    std::string text, fragment;
  };
  // Backgrounds count from 1, so background 2 fails with a single one listed. Records count from 0
  // and levels from 1, hence "record 0 (Level 1)". Wrapped to 32 bits, -4294967295 would become 1.
  const Bad bad[] = {
      {"not json", "not a JSON object"},
      {R"({"bg": ["a"], "guns": ["g"], "levelData": [{"challenge": 0, "bullets": 3, "background": 2, "enemy": 1}]})",
       "record 0 (Level 1): background 2"},
      {R"({"bg": ["a"], "guns": ["g"], "levelData": [{"challenge": 0, "bullets": 9, "background": 1, "enemy": 1}]})",
       "bullets 9"},
      {R"({"bg": ["a"], "guns": ["g"], "levelData": [{"challenge": 0, "bullets": 3, "background": 1}]})",
       "record 0: \"enemy\""},
      {R"({"bg": [], "guns": ["g"], "levelData": []})", "no backgrounds"},
      // Numbers too big for an int must not wrap into playable ones (4294967299 is 3 once wrapped).
      {R"({"bg": ["a"], "guns": ["g"], "levelData": [{"challenge": 0, "bullets": 4294967299, "background": 1,
          "enemy": 1}]})",
       "record 0: \"bullets\" is out of range"},
      {R"({"bg": ["a"], "guns": ["g"], "levelData": [{"challenge": 0, "bullets": 3, "background": 1,
          "enemy": -4294967295}]})",
       "record 0: \"enemy\" is out of range"},
      {R"({"bg": ["a"], "guns": ["g"], "levelData": {}})", "levelData"},
  };
  for (const auto& b : bad) {
    DatabaseResult e = ParseDatabase(b.text);
    EXPECT_FALSE(e.ok()) << b.text;
    EXPECT_NE(e.error.find(b.fragment), std::string::npos) << e.error;
  }
}

}  // namespace
}  // namespace shootertest
