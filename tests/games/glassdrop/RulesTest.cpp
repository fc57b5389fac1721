// The glass game's records and pure rules: level files, the player record, rewards, level steps.
#include <gtest/gtest.h>

#include "games/glassdrop/rules/LevelRecord.hpp"
#include "games/glassdrop/rules/PlayerRecord.hpp"

namespace glassdroptest {
using namespace Quorvale::Shardrop;

// Runs the glass game's rules on values built inside each test, so no test depends on another.
// Text becomes a record through ParsePlayer or ParseLevel, which return nothing and fill the error
// when the text is malformed or a field has the wrong type or does not fit. A level that parses
// but breaks a game rule is caught afterwards by Validate, which answers with an empty string when
// it finds no fault.
TEST(GlassRules, FirstRunPlayerRecordIsCompactInMemberOrder) {
  Player p;
  p.levelUnlock = 1;
  p.listLevel.emplace_back(1, 0);
  // The text is compared whole, so a renamed, reordered or added field, or a changed default,
  // fails here.
  EXPECT_EQ(WritePlayer(p),
            R"({"levelUnlock":1,"coin":0,"starSum":0,"sound":true,"music":true,"listLevel":[{"level":1,"star":0}]})");
  auto back = ParsePlayer(WritePlayer(p), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->levelUnlock, 1);
  ASSERT_EQ(back->listLevel.size(), 1u);
  EXPECT_EQ(back->listLevel[0].level, 1);
}

TEST(GlassRules, StoredRecordIsClampedToTheLevelCount) {
  Player p;
  p.levelUnlock = 60;
  for (int i = 1; i <= 52; ++i) p.listLevel.emplace_back(i, i % 4);
  // Index 49 held level 50; once it is removed, level 51 moves down from index 50 into its place,
  // and 52 entries become 51.
  ClampPlayer(p, 50);
  EXPECT_EQ(p.levelUnlock, 50);
  ASSERT_EQ(p.listLevel.size(), 51u);
  EXPECT_EQ(p.listLevel[48].level, 49);
  EXPECT_EQ(p.listLevel[49].level, 51) << "the entry at index 49 is the one removed";
}

TEST(GlassRules, BadPlayerTextIsAnErrorNotACrash) {
  std::string error;
  // The last two are well-formed JSON whose numbers do not fit the field: 2e30, and the largest
  // unsigned 64-bit value.
  for (const char* text : {"", "{", "[1,2]", R"({"levelUnlock":"x"})", "null", R"({"coin":2e30})",
                           R"({"listLevel":[{"level":1,"star":18446744073709551615}]})"}) {
    EXPECT_FALSE(ParsePlayer(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(GlassRules, StarsAndCoinsByBallsLeft) {
  struct Case {
    int left, stars, coins;
  };
  // Each ball left adds a star and five coins up to two balls; five left pay the same as two.
  for (Case c : {Case{0, 1, 10}, Case{1, 2, 15}, Case{2, 3, 20}, Case{5, 3, 20}}) {
    WinReward r = RewardFor(c.left);
    EXPECT_EQ(r.stars, c.stars) << c.left;
    EXPECT_EQ(r.coins, c.coins) << c.left;
  }
}

TEST(GlassRules, LevelSetterRule) {
  struct Case {
    int value, unlocked, current;
    bool unlock;
  };
  // The wanted level is capped at 49, one below the count of 50, before it is compared with the
  // unlocked one: 57 becomes 49, which unlocks nothing when 49 is already open but does when only
  // 20 is.
  for (Case c : {Case{3, 5, 3, false}, Case{5, 5, 5, false}, Case{6, 5, 6, true}, Case{57, 49, 49, false},
                 Case{57, 20, 49, true}, Case{50, 10, 49, true}}) {
    LevelStep s = StepLevel(c.value, c.unlocked, 50);
    EXPECT_EQ(s.current, c.current) << c.value << " with " << c.unlocked;
    EXPECT_EQ(s.unlock, c.unlock) << c.value << " with " << c.unlocked;
  }
}

TEST(GlassRules, LevelFilesAreParsedAndCheckedWhole) {
  std::string error;
  auto l = ParseLevel(R"({"balls":[{"height":0.8,"shapetype":1,"colorcode":"FF0000"},
                                   {"height":0.7,"shapetype":2,"colorcode":"00ff00"},
                                   {"height":0.9,"shapetype":7,"colorcode":"0000FF"}],
                          "joints":[{"enablemotor":true,"motorspeed":0.5,"maxmotortorque":10}]})",
                      &error);
  ASSERT_TRUE(l) << error;
  EXPECT_EQ(Validate(*l, 6), "");
  EXPECT_EQ(ShapeOf(l->balls[0].shapetype), BallShape::Circle);
  EXPECT_EQ(ShapeOf(l->balls[1].shapetype), BallShape::Triangle);
  EXPECT_EQ(ShapeOf(l->balls[2].shapetype), BallShape::Rectangle);
  EXPECT_STREQ(SpriteSuffix(BallShape::Rectangle), ".1");
  EXPECT_STREQ(SpriteSuffix(BallShape::Triangle), ".2");
  EXPECT_STREQ(SpriteSuffix(BallShape::Circle), "");
  EXPECT_NE(Validate(*l, 2), "") << "a tray shorter than the balls";

  struct Bad {
    const char* text;
    const char* why;
  };
  std::string joints;
  for (int i = 0; i < 65; ++i) joints += std::string(i ? "," : "") + "{}";
  const std::string manyJoints = R"({"balls":[{"height":1}],"joints":[)" + joints + "]}";
  for (Bad b :
       {Bad{"not json", ""}, Bad{R"({"balls":{}})", ""}, Bad{"[]", ""}, Bad{R"({"balls":[{"height":"big"}]})", ""},
        Bad{R"({"balls":[{"id":2e30,"height":1}]})", ""}, Bad{R"({"balls":[{"height":1e300}]})", ""}}) {
    EXPECT_FALSE(ParseLevel(b.text, &error)) << b.text;
    EXPECT_FALSE(error.empty());
  }
  // These texts are well typed, so ParseLevel must accept them and the refusal has to come from
  // Validate. Motor speed is limited in both directions: 1e9 and -101 both fail.
  for (const char* text :
       {R"({"balls":[]})", R"({"balls":[{"height":0}]})", R"({"balls":[{"height":-1}]})",
        R"({"balls":[{"height":1,"colorcode":"#FF0000"}]})", R"({"balls":[{"height":1,"colorcode":"GG0000"}]})",
        R"({"balls":[{"height":1}],"joints":[{"maxmotortorque":-3}]})",
        R"({"balls":[{"height":1}],"joints":[{"motorspeed":1e9}]})",
        R"({"balls":[{"height":1}],"joints":[{"motorspeed":-101}]})",
        R"({"balls":[{"height":1}],"joints":[{"maxmotortorque":1e9}]})", manyJoints.c_str()}) {
    auto bad = ParseLevel(text, &error);
    ASSERT_TRUE(bad) << text;
    EXPECT_NE(Validate(*bad, 6), "") << text;
  }
}

TEST(GlassRules, ColourCodes) {
  // Hex 80 is 128, so green is 128/255, about 0.502; the six digits carry no alpha, which comes
  // out as 1.
  auto c = ParseColorCode("FF8000");
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->r, 1.f);
  EXPECT_NEAR(c->g, 128.f / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(c->b, 0.f);
  EXPECT_FLOAT_EQ(c->a, 1.f);
  EXPECT_FALSE(ParseColorCode(""));
  EXPECT_FALSE(ParseColorCode("FFF"));
}

}  // namespace glassdroptest
