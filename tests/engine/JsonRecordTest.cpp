// Plain records read from JSON text with defaults, and written back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/JsonRecord.hpp"
#include "engine/core/Paths.hpp"

namespace recordtest {

// Checks the trip between structs and JSON text through ParseRecord, WriteRecord and LoadRecord.
// The sample records get their conversions from the nlohmann macro, lists and nested records
// included, and the tests compare whole Level values with the defaulted operator==, so a lost or
// wrongly defaulted member shows up. The last test reads real files, pointing the process-wide
// resource folder at a temporary one and resetting it at the end.
struct Tube {
  int capacity = 4;
  std::vector<int> balls;
  bool operator==(const Tube&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tube, capacity, balls)

struct Level {
  int number = 1;
  float speed = 1.5f;
  bool locked = true;
  std::string name = "start";
  std::vector<Tube> tubes;
  Tube spare;
  bool operator==(const Level&) const = default;
};
// A key missing from the text takes its value from a default-constructed Level, so the member
// initializers above are the defaults under test.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Level, number, speed, locked, name, tubes, spare)

// Written in member order, not by key name.
struct Player {
  std::string name = "P";
  int coins = 0;
  int age = 1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Player, name, coins, age)
inline void to_json(nlohmann::ordered_json& j, const Player& p) {
  // ordered_json keeps keys in insertion order, so the order of these assignments is the order in
  // the text.
  j["name"] = p.name;
  j["coins"] = p.coins;
  j["age"] = p.age;
}

// GoogleTest finds this through Level's namespace and prints a failed comparison as JSON.
void PrintTo(const Level& l, std::ostream* os) { *os << engine::WriteRecord(l); }

}  // namespace recordtest

namespace {

namespace fs = std::filesystem;
using engine::ParseRecord;
using engine::WriteRecord;
using recordtest::Level;
using recordtest::Tube;

// Takes a plain function pointer, so the lambdas passed in cannot capture.
Level With(void (*edit)(Level&)) {
  Level l;
  edit(l);
  return l;
}

TEST(JsonRecordTest, AbsentKeysKeepTheirDefaults) {
  struct Case {
    const char* text;
    Level expected;
  };
  const Case cases[] = {
      {"{}", Level{}},
      {R"({"number": 7})", With([](Level& l) { l.number = 7; })},
      {R"({"speed": 2, "name": "x", "extra": [1, 2]})", With([](Level& l) {
         l.speed = 2.f;
         l.name = "x";
       })},
      {R"({"tubes": [{"balls": [1, 2]}, {"capacity": 3}]})", With([](Level& l) {
         // Defaults also apply inside list elements: the first tube has no capacity and gets 4,
         // the second has no balls and gets an empty list.
         l.tubes = {Tube{4, {1, 2}}, Tube{3, {}}};
       })},
      {R"({"spare": {}, "locked": false})", With([](Level& l) { l.locked = false; })},
  };
  for (const auto& c : cases) {
    // Starts non-empty to prove that a successful parse clears an old message.
    std::string error = "stale";
    EXPECT_EQ(ParseRecord<Level>(c.text, &error), c.expected) << c.text;
    EXPECT_EQ(error, "") << c.text;
  }
}

TEST(JsonRecordTest, MalformedTextOrWrongTypesGiveAnError) {
  // The first four are not valid JSON; the rest are valid but of the wrong type, with no
  // conversion allowed, so 1 is refused for a bool.
  const char* texts[] = {
      "",
      "not json",
      R"({"number": 1} trailing)",
      R"({"number": 1,})",
      R"({"number": "seven"})",
      R"({"name": 5})",
      R"({"locked": 1})",
      R"({"tubes": {}})",
      R"({"tubes": [{"balls": [1, "x"]}]})",
      R"({"spare": 3})",
      "[1, 2]",
      "null",
  };
  for (const char* text : texts) {
    std::string error;
    EXPECT_EQ(ParseRecord<Level>(text, &error), std::nullopt) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(ParseRecord<Level>(text), std::nullopt) << text;
  }
}

TEST(JsonRecordTest, WrittenRecordsReadBackEqual) {
  Level level;
  level.number = 12;
  level.speed = 0.25f;
  level.locked = false;
  // The newline here is escaped in JSON, so a raw one in the text can come only from indentation.
  level.name = "Tiếng \"Việt\"\n";
  level.tubes = {Tube{2, {3, 1}}, Tube{5, {}}};
  level.spare = Tube{1, {9}};
  for (int indent : {-1, 2}) {
    const std::string text = WriteRecord(level, indent);
    EXPECT_EQ(ParseRecord<Level>(text), level) << text;
    EXPECT_EQ(text.find('\n') != std::string::npos, indent > 0) << text;
  }
}

TEST(JsonRecordTest, WriterKeepsMemberOrderWhereTheRecordAsksForIt) {
  EXPECT_EQ(WriteRecord(recordtest::Player{"Ann", 3, 9}), R"({"name":"Ann","coins":3,"age":9})");
  // Plain nlohmann objects sort their keys, so balls comes before capacity although capacity is
  // declared first.
  EXPECT_EQ(WriteRecord(Tube{4, {1}}), R"({"balls":[1],"capacity":4})");
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
  Level level;
  level.name = "bad \xff byte";
  const std::string text = WriteRecord(level);
  auto back = ParseRecord<Level>(text);
  ASSERT_TRUE(back.has_value()) << text;
  // The one invalid byte comes back as U+FFFD, three bytes in UTF-8.
  EXPECT_EQ(back->name, "bad \xEF\xBF\xBD byte");
}

TEST(JsonRecordTest, LoadRecordReadsAResourceByPath) {
  std::string pattern = (fs::temp_directory_path() / "record-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "levels");
  std::ofstream(dir / "levels" / "lvl1.json") << R"({"number": 1, "tubes": [{"balls": [2]}]})";
  std::ofstream(dir / "levels" / "broken.json") << R"({"number": "one"})";
  engine::Paths::SetResourceDir(dir);

  std::string error;
  auto level = engine::LoadRecord<Level>("levels/lvl1", &error);
  ASSERT_TRUE(level.has_value()) << error;
  EXPECT_EQ(level->tubes, (std::vector<Tube>{Tube{4, {2}}}));

  EXPECT_EQ(engine::LoadRecord<Level>("levels/broken", &error), std::nullopt);
  EXPECT_NE(error.find("levels/broken"), std::string::npos) << error;
  EXPECT_EQ(engine::LoadRecord<Level>("levels/lvl2", &error), std::nullopt);
  EXPECT_NE(error.find("levels/lvl2"), std::string::npos) << error;

  engine::Paths::Reset();
  fs::remove_all(dir);
}

}  // namespace
