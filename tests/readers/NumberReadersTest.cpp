// Numbers read from files: a number no field can hold (a 125-digit one, one past int's range, a
// negative count) is refused with a reason by every reader, never converted with undefined results
// (the sanitizer build checks float-to-integer conversions) or wrapped into a small one.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/json/JsonNumber.hpp"
#include "games/ballsort/rules/SortBall_LevelGame.hpp"
#include "games/blockfit/rules/TiledMap.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "games/glassdrop/rules/LevelRecord.hpp"
#include "games/monkey/rules/MonkeyPlan.hpp"
#include "games/numberpath/rules/CN_Level.hpp"
#include "games/rollball/rules/RB_TileCatalogue.hpp"
#include "games/tripletile/rules/TileLevel.hpp"

namespace {

using nlohmann::json;

// The number the fuzzer found in Roll Ball's tile catalogue: 1 and 124 zeros.
const std::string k125Digits = "1" + std::string(124, '0');

TEST(JsonNumberTest, ANumberIsTakenOnlyWhereItsTypeHoldsIt) {
  const struct {
    const char* text;
    bool asInt, asSize, asFloat, asInt64;
  } cases[] = {
      {"0", true, true, true, true},
      {"2147483647", true, true, true, true},
      {"2147483648", false, true, true, true},
      {"-2147483648", true, false, true, true},
      {"-2147483649", false, false, true, true},
      {"-1", true, false, true, true},
      {"4294967296", false, true, true, true},
      {"18446744073709551615", false, true, true, false},
      {"9223372036854775807", false, true, true, true},
      {"2.0", true, true, true, true},
      {"2.5", false, false, true, false},
      {"-0.5", false, false, true, false},
      {"1e124", false, false, false, false},
      {"-1e39", false, false, false, false},
      {"3e38", false, false, true, false},
      {"9.3e18", false, true, true, false},
      {"1.8446744073709552e19", false, false, true, false},
  };
  for (const auto& c : cases) {
    // The parser picks the stored kind from the text: 2147483648 becomes an unsigned integer, -1 a
    // signed one, 2.0 and 1e124 doubles. The rows therefore cover the checks for all three kinds.
    const json v = json::parse(c.text);
    EXPECT_EQ(engine::NumberAs<int>(v).has_value(), c.asInt) << c.text;
    // The expectations for 4294967296 and 18446744073709551615 hold only where std::size_t has 64
    // bits.
    EXPECT_EQ(engine::NumberAs<std::size_t>(v).has_value(), c.asSize) << c.text;
    EXPECT_EQ(engine::NumberAs<float>(v).has_value(), c.asFloat) << c.text;
    EXPECT_EQ(engine::NumberAs<std::int64_t>(v).has_value(), c.asInt64) << c.text;
  }
  // The literal 2147483648 does not fit an int, so the minimum is written as a subtraction that
  // stays within int.
  EXPECT_EQ(engine::NumberAs<int>(json::parse("-2147483648")), -2147483647 - 1);
  // The value matters here, not just its presence: 2^32 cut to 32 bits would be 0. An empty
  // optional compares unequal too, so a refusal also fails.
  EXPECT_EQ(engine::NumberAs<std::size_t>(json::parse("4294967296")), std::size_t{4294967296u});
  EXPECT_EQ(engine::NumberAs<int>(json::parse("2.0")), 2);
  // Not numbers at all.
  for (const char* text : {"\"7\"", "true", "null", "[1]"})
    EXPECT_FALSE(engine::NumberAs<int>(json::parse(text))) << text;
}

TEST(JsonNumberTest, ARefusalSaysWhatWasExpectedAndWhere) {
  std::string why;
  // A starting value that no step writes again, so the check at the end shows a refusal leaves the
  // target untouched.
  int out = 5;
  // The digits exceed every 64-bit integer, so the parser stores them as a double of about 1e124.
  why = engine::NumberFit(json::parse(k125Digits), out);
  EXPECT_NE(why.find("expected a whole number from -2147483648 to 2147483647"), std::string::npos) << why;
  EXPECT_NE(why.find("out of range"), std::string::npos) << why;
  // The number alone has 125 characters, so a message quoting it whole could not pass this limit.
  EXPECT_LT(why.size(), 120u) << "the number is shown cut short: " << why;
  EXPECT_EQ(out, 5);
  try {
    (void)engine::ReadNumberOr(json::parse(R"({"count": -1})"), "count", std::size_t{0});
    // Reached only when nothing was thrown; an exception of another type escapes the handler and
    // fails the test as well.
    ADD_FAILURE() << "a negative count was read";
  } catch (const engine::JsonNumberError& e) {
    EXPECT_NE(std::string(e.what()).find("\"count\": expected a whole number from 0"), std::string::npos) << e.what();
  }
  // The fallback is for a missing key only. A key that is present with a value that does not fit
  // throws, as above, so a default never hides a bad number.
  EXPECT_EQ(engine::ReadNumberOr(json::parse("{}"), "count", 3), 3);
}

// One reader: empty when it took the text, else its reason.
using Reader = std::function<std::string(const std::string&)>;

// The space added to the error keeps a refusal without any text from looking like an empty,
// accepted result. The other adapters below do the same.
std::string RollBallTiles(const std::string& text) {
  std::string error;
  return Quorvale::RollBall::RB_TileCatalogue::Parse(text, &error) ? std::string() : error + " ";
}
std::string BlockFitMap(const std::string& text) {
  auto r = Quorvale::BlockFit::ParseTiledMap(text, 1);
  return r.ok ? std::string() : r.error + " ";
}
std::string MonkeyPlan(const std::string& text) {
  std::string error;
  return Quorvale::Monkey::ReadPlan(text, &error) ? std::string() : error + " ";
}
std::string NumberPathLevel(const std::string& text) {
  auto r = Quorvale::ChainsNumber::CN_LevelFile::Read(text);
  return r.ok ? std::string() : r.error + " ";
}
std::string TripleTileLevel(const std::string& text) {
  std::string error;
  return Quorvale::Tesselot::ParseLevel(text, &error) ? std::string() : error + " ";
}
std::string BallSortLevel(const std::string& text) {
  auto r = Quorvale::SortBall::ReadLevel(text);
  return r.ok ? std::string() : r.error + " ";
}
std::string DotPathLevel(const std::string& text) {
  auto r = Trazel::ReadLevel(text);
  return r.ok ? std::string() : r.error + " ";
}
std::string GlassDropLevel(const std::string& text) {
  std::string error;
  return Quorvale::Shardrop::ParseLevel(text, &error) ? std::string() : error + " ";
}

// The number is spliced in as raw text, so the reader's own parser sees every digit. Passing it
// through a C++ integer first would lose the 125-digit case.
std::string Tiles(const std::string& type) {
  return R"({"kinds": [{"type": )" + type + R"(, "open": "LR"}], "start": [{"open": "L"}, {"open": "U"},
            {"open": "R"}, {"open": "D"}], "finish": [{"open": "L"}, {"open": "U"}, {"open": "R"}, {"open": "D"}]})";
}
// The field name must arrive with its JSON quotes, as in "\"opacity\"", while the number goes in
// bare.
std::string Map(const std::string& field, const std::string& number) {
  return R"({"width": 1, "height": 1, "layers": [{"data": [1], "width": 1, "height": 1, )" + field + ": " + number +
         "}]}";
}
// The extra field lands inside the _solution object; the two closing braces end that object and
// the outer one.
std::string Plan(const std::string& field, const std::string& number) {
  return R"({"_solution": {"start": 0.5, "drag": [[0, 1, 2]], "tapAt": [1, 2], "sends": [], )" + field + ": " + number +
         "}}";
}
// Only the first cell carries an id, so the number under test is the only one that changes.
std::string NumberPath(const std::string& id) {
  return R"({"col": 2, "row": 1, "grid": [{"num": 1, "x": 0, "y": 0, "id": )" + id +
         R"(}, {"num": 2, "x": 1, "y": 0}]})";
}

// Several numbers are chosen because wrapping to 32 bits makes them look harmless: 4294967297 and
// -4294967295 both become 1, and 18446744073709551615 becomes -1.
TEST(NumberReadersTest, ANumberNoFieldHoldsIsRefusedWithItsReason) {
  const struct {
    const char* reader;
    Reader read;
    std::string text;
    // Quoting follows each reader's own wording: double quotes, single quotes or none. The glass
    // drop case looks for the word range instead.
    const char* reason;  // a part of the refusal naming the field
  } cases[] = {
      // What the fuzzer found: a float past int's range, converted with undefined results.
      {"roll ball tiles", RollBallTiles, Tiles(k125Digits), "\"type\""},
      // One past int's range wrapped to kind 0 and was taken.
      {"roll ball tiles", RollBallTiles, Tiles("4294967296"), "\"type\""},
      {"block fit map", BlockFitMap, Map("\"opacity\"", "4294967297"), "\"opacity\""},
      {"block fit map", BlockFitMap, Map("\"x\"", "-4294967295"), "\"x\""},
      {"monkey plan", MonkeyPlan, Plan("\"arrived\"", k125Digits), "\"arrived\""},
      {"monkey plan", MonkeyPlan, Plan("\"end\"", "1e300"), "\"end\""},
      {"monkey plan", MonkeyPlan, Plan("\"stars\"", "-1e30"), "\"stars\""},
      {"number path level", NumberPathLevel, NumberPath("4294967296"), "'id'"},
      {"number path level", NumberPathLevel, NumberPath("18446744073709551615"), "'id'"},
      {"triple tile level", TripleTileLevel, R"({"width": 18446744073709551615})", "\"width\""},
      {"ball sort level", BallSortLevel, R"({"tube": )" + k125Digits + R"(, "max": 4, "pieces": []})", "tube"},
      {"dot path level", DotPathLevel, R"({"levelID": )" + k125Digits + R"(, "col": 1, "row": 1, "grid": []})",
       "levelID"},
      {"glass drop level", GlassDropLevel, R"({"maxslash": 3, "stars": [{"bit": )" + k125Digits + "}]}", "range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + ": " + c.text.substr(0, 160));
    const std::string error = c.read(c.text);
    // Reported apart from a wrong reason, since searching an empty error would fail without saying
    // that the text was accepted.
    if (error.empty())
      ADD_FAILURE() << "taken";
    else
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The same texts with a number the field holds are taken: the refusals above are for the number.
TEST(NumberReadersTest, TheSameTextsWithAFittingNumberAreTaken) {
  // Covers the four texts that come from builder functions. The tile kind 0 and opacity 1 are what
  // 4294967296 and 4294967297 would wrap to.
  const struct {
    const char* reader;
    Reader read;
    std::string text;
  } cases[] = {
      {"roll ball tiles", RollBallTiles, Tiles("0")},
      {"block fit map", BlockFitMap, Map("\"opacity\"", "1")},
      {"monkey plan", MonkeyPlan, Plan("\"end\"", "2.5")},
      {"number path level", NumberPathLevel, NumberPath("7")},
  };
  // Comparing with an empty string, rather than testing for emptiness, prints the reader's reason
  // on failure.
  for (const auto& c : cases) EXPECT_EQ(c.read(c.text), "") << c.reader << ": " << c.text;
}

}  // namespace
