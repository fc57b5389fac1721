// The hazard lists of a level layout: every kind written and read back the same, and bad values
// refused with a reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"
#include "tests/games/monkey/MonkeyEveryKindLayout.hpp"

namespace Quorvale::Monkey {
namespace {

// Checks the layout's JSON form from both sides. The first test writes a layout with every hazard
// kind, reads it back and writes it again; the second swaps one bad list at a time into a good
// layout and looks for the reason in whichever stage refuses it, ReadLayout or Validate.
TEST(MonkeyHazardLayout, EveryKindIsWrittenAndReadBack) {
  const Layout l = EveryKindLayout();
  ASSERT_EQ(Validate(l, kEveryKindRecord), "");
  const std::string text = WriteLayout(l);
  const auto back = ReadLayout(text);
  ASSERT_TRUE(back.value) << back.error;
  // Comparing the two texts covers every field the writer puts out without comparing the structs;
  // the checks after it look at values in the read layout itself.
  EXPECT_EQ(WriteLayout(*back.value), text);
  // Compared exactly on purpose: 0.1 has no exact float, so the text must carry enough digits to
  // give back the same one.
  EXPECT_EQ(back.value->hazards.holes[0].hole.x, 0.1f);
  EXPECT_FALSE(back.value->hazards.sawBars[0].isClockWise);
  EXPECT_EQ(back.value->hazards.clawSets[0].claws.size(), 3u);
  // A layout without hazards writes none of their lists.
  Layout plain = l;
  plain.hazards = {};
  EXPECT_EQ(WriteLayout(plain).find("bombs"), std::string::npos);
}

TEST(MonkeyHazardLayout, BadValuesAreRefusedWithAReason) {
  Layout base;
  base.post = {-3, 5};
  base.ropeEnd = {-2, 4};
  base.target = {3, -4};
  base.trapped.push_back({1, 1});
  // The third number matches the one trapped monkey above, as the 2 in kEveryKindRecord matches
  // its two.
  const Level record{1, 3, 1, 1, 1};
  // The cases edit JSON and not a Layout, because a typed layout could not hold a string for a
  // list or an index of 2^64 - 1.
  const nlohmann::json good = engine::ParseJson<nlohmann::json>(WriteLayout(base));
  nlohmann::json nineClaws = nlohmann::json::array();
  for (int i = 0; i < 9; ++i) nineClaws.push_back({{"at", {0, 0}}});
  struct Case {
    const char* key;
    nlohmann::json list;
    const char* reason;  // in the read error or the check's
  } cases[] = {
      {"bombs", {{{"at", {0, 0}}, {"radiusEffectBomb", 0}}}, "bomb"},
      {"bombs", {{{"radius", 1}}}, "missing \"at\""},
      {"bombs", "no", "not a list"},
      {"bowls", {{{"at", {0, 0}}, {"timeBtwShoot", 0}}}, "bowl"},
      {"bowls", {{{"at", {0, 0}}, {"index", 18446744073709551615ull}}}, "whole number"},
      {"cannons", {{{"at", {0, 0}}, {"force", -5}}}, "cannon"},
      {"flameThrowers", {{{"at", {0, 0}}, {"durationShoot", 0}}}, "flame"},
      {"sawBars", {{{"at", {0, 0}}, {"isHalf", 1}}}, "true or false"},
      {"rotors", {{{"at", {0, 0}}, {"arms", 9}}}, "rotor"},
      {"moveSaws", {{{"left", {0, 0}}, {"right", {1, 0}}, {"start", {0, 0}}, {"type", 5}}}, "moving saw"},
      {"ellipseSaws", {{{"left", 2}, {"right", -2}, {"up", 1}, {"start", {0, 0}}}}, "ellipse"},
      {"ellipseSaws", {{{"left", -2}, {"up", 1}, {"start", {0, 0}}}}, "missing \"right\""},
      {"pendulums", {{{"at", {0, 0}}, {"leftAngle", 0.5}, {"rightAngle", 0.2}}}, "pendulum"},
      {"springs", {{{"at", {0, 0}}, {"distance", 0}}}, "spring"},
      {"balloons", {{{"trapped", 3}}}, "balloon"},
      {"balloons", {{{"trapped", 0}}, {{"trapped", 0}}}, "two balloons"},
      {"lightningGuns", {{{"at", {0, 0}}, {"type", 2}}}, "lightning"},
      {"clawSets", {{{"claws", nlohmann::json::array()}}}, "claw"},
      // The claws are the set's own list: required, short, each an object with its point.
      {"clawSets", {{{"durationRest", 2}}}, "clawSets: \"claws\" is not a short list"},
      {"clawSets", {{{"claws", "no"}}}, "clawSets: \"claws\" is not a short list"},
      {"clawSets", {{{"claws", nineClaws}}}, "clawSets: \"claws\" is not a short list"},
      {"clawSets", {{{"claws", nlohmann::json::array({1})}}}, "clawSets: a claw is not an object"},
      {"clawSets", {{{"claws", nlohmann::json::array({nlohmann::json{{"angle", 3}}})}}}, "clawSets: missing \"at\""},
      {"clawSets", {{{"radius", "big"}, {"claws", "no"}}}, "clawSets: \"radius\" is not a number in range"},
      {"tornadoes", {{{"at", {0, 0}}, {"radius", 1e9}}}, "range"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so an earlier bad list cannot be the one refused.
    nlohmann::json j = good;
    j[c.key] = c.list;
    const auto r = ReadLayout(engine::DumpJson(j));
    // Validate needs a layout, so it runs only when reading gave one. If both accept the case, the
    // text is empty, the reason is not found in it and the case fails.
    const std::string why = r.value ? Validate(*r.value, record) : r.error;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.key << ": " << why;
  }
  nlohmann::json many = good;
  many["lasers"] = nlohmann::json::array();
  // Thirty entries with nothing but a point: here the length of the list is what must be refused,
  // whatever the reason given.
  for (int i = 0; i < 30; ++i) many["lasers"].push_back({{"at", {0, 0}}});
  EXPECT_FALSE(ReadLayout(engine::DumpJson(many)).value);
}

}  // namespace
}  // namespace Quorvale::Monkey
