// Level text to record and back, the whole-record check, the independent search and the generator's
// plan on small cases.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "games/onestroke/rules/OneStroke_Level.hpp"
#include "tools/onestroke_gen/OneStrokeGenerator.hpp"
#include "tools/onestroke_gen/OneStrokeSolver.hpp"
#include "tools/onestroke_gen/OneStrokeVerifier.hpp"

namespace Quorvale::OneStroke {
namespace {

constexpr const char* kTriangle = R"({"edges":[{"start":"0","end":"1","repeat":1,"locked":false,"id":0},
  {"start":"1","end":"2","locked":true,"id":1},{"start":"2","end":"0","repeat":2,"id":2}],
  "color":{"line_tmp":"FFD54F","back":"16213E"},
  "vertices":[{"id":"0","x":0,"y":0},{"id":"1","x":100,"y":0},{"id":"2","x":50,"y":90}],
  "graph":{"width":200,"height":200}})";

TEST(OneStrokeLevelFile, ReadsTheFieldsAndDefaultsAMissingRepeatToOne) {
  LevelReadResult r = ReadLevel(kTriangle);
  ASSERT_TRUE(r.level) << r.error;
  const OneStroke_Level& l = *r.level;
  ASSERT_EQ(l.edges.size(), 3u);
  EXPECT_EQ(l.edges[1].repeat, 1);
  EXPECT_TRUE(l.edges[1].locked);
  EXPECT_EQ(l.edges[2].repeat, 2);
  EXPECT_EQ(l.color.line_tmp, "FFD54F");
  EXPECT_EQ(l.vertices[2].y, 90.f);
  EXPECT_EQ(l.graph.width, 200.f);
  EXPECT_EQ(Validate(l), "");
  // Written and read again, the record is the same.
  LevelReadResult again = ReadLevel(WriteLevel(l));
  ASSERT_TRUE(again.level);
  EXPECT_EQ(WriteLevel(*again.level), WriteLevel(l));
}

TEST(OneStrokeLevelFile, BadTextAndBadRecordsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::string text;
    bool reads;       // the text gives a record at all
    const char* why;  // a word of Validate's reason
  };
  const std::string ok = kTriangle;
  auto swap = [&](const std::string& from, const std::string& to) {
    std::string t = ok;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Lists past their bounds: the lines all between two balls, the balls all one id.
  std::string lines, balls;
  for (int i = 0; i < 901; ++i) lines += std::string(i ? "," : "") + R"({"start":"0","end":"1"})";
  for (int i = 0; i < 121; ++i) balls += std::string(i ? "," : "") + R"({"id":"0","x":0,"y":0})";
  const std::string manyEdges = R"({"edges":[)" + lines + R"(],"vertices":[{"id":"0"},{"id":"1"}]})";
  const std::string manyVertices = R"({"edges":[],"vertices":[)" + balls + "]}";
  const Case cases[] = {
      {"broken JSON", ok.substr(0, 40), false, ""},
      {"not an object", "[1,2]", false, ""},
      {"edges not a list", R"({"edges":7})", false, ""},
      {"repeat not a number", swap(R"("repeat":2)", R"("repeat":"two")"), false, ""},
      {"repeat past int", swap(R"("repeat":2)", R"("repeat":1e40)"), false, ""},
      {"repeat a fraction", swap(R"("repeat":2)", R"("repeat":2.5)"), false, ""},
      {"unknown vertex", swap(R"("end":"2","locked")", R"("end":"9","locked")"), true, "names no vertex"},
      {"index above 29", swap(R"({"id":"2","x":50)", R"({"id":"30","x":50)"), true, "outside"},
      {"letters above 29", swap(R"({"id":"2","x":50)", R"({"id":"ZZ","x":50)"), true, "outside"},
      {"negative repeat", swap(R"("repeat":2)", R"("repeat":-1)"), true, "negative"},
      {"no passes (a line never drawn)", swap(R"("repeat":2)", R"("repeat":0)"), true, ""},
      {"endless passes", swap(R"("repeat":2)", R"("repeat":2147483647)"), true, "repeat 2147483647 is outside"},
      {"passes past a digit", swap(R"("repeat":2)", R"("repeat":10)"), true, "repeat 10 is outside"},
      {"x past a float", swap(R"("x":50)", R"("x":1e39)"), false, ""},
      {"x far out", swap(R"("x":50)", R"("x":-2e5)"), true, "lies at"},
      {"negative width", swap(R"("width":200)", R"("width":-1)"), true, "graph width -1"},
      {"height past a float", swap(R"("height":200)", R"("height":-1e300)"), false, ""},
      {"too many lines", manyEdges, true, "901 edges, more than the 900"},
      {"too many balls", manyVertices, true, "121 vertices, more than the 120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelReadResult r = ReadLevel(c.text);
    ASSERT_EQ(r.level.has_value(), c.reads) << r.error;
    if (!c.reads) {
      EXPECT_FALSE(r.error.empty());
      continue;
    }
    if (std::string(c.why).empty())
      EXPECT_EQ(Validate(*r.level), "");
    else
      EXPECT_NE(Validate(*r.level).find(c.why), std::string::npos) << Validate(*r.level);
  }
}

// Written in tenths, a record reads back as itself, and one the checks refuse for a far-off vertex is
// refused for the same number after a round trip (the tenths once wrapped round to another number).
TEST(OneStrokeLevelFile, AFarOffVertexWritesBackAsItselfAndIsRefusedTheSame) {
  for (float y : {61.44f, -99999.96f, 7.29e37f, -3.4e38f}) {
    SCOPED_TRACE(y);
    OneStroke_Level l = *ReadLevel(kTriangle).level;
    l.vertices[0].y = y;
    const LevelReadResult once = ReadLevel(WriteLevel(l));
    ASSERT_TRUE(once.level.has_value()) << once.error;
    EXPECT_EQ(Validate(*once.level), Validate(l));
    EXPECT_EQ(WriteLevel(*ReadLevel(WriteLevel(*once.level)).level), WriteLevel(*once.level));
  }
}

TEST(OneStrokeSearch, FindsAStrokeOnlyWhereOneExists) {
  OneStroke_Level l = *ReadLevel(kTriangle).level;
  // 0-1, 1->2, 2-0 twice: balls 0 and 2 are odd, so the stroke runs between them.
  SolveResult s = OneStrokeSolver().Solve(l);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(s.balls.size(), 5u);
  EXPECT_TRUE((s.balls.front() == "0" && s.balls.back() == "2") || (s.balls.front() == "2" && s.balls.back() == "0"));
  // Four balls of odd degree: no single stroke.
  OneStroke_Level star;
  for (const char* id : {"0", "1", "2", "3"}) star.vertices.push_back({id, 0, 0});
  star.edges = {{"0", "1", 1, false, 0}, {"0", "2", 1, false, 1}, {"0", "3", 1, false, 2}};
  EXPECT_FALSE(OneStrokeSolver().Solve(star).solved);
  // A path whose two one-way edges both point into the middle ball cannot be drawn.
  OneStroke_Level into;
  for (const char* id : {"0", "1", "2"}) into.vertices.push_back({id, 0, 0});
  into.edges = {{"0", "1", 1, true, 0}, {"2", "1", 1, true, 1}};
  EXPECT_FALSE(OneStrokeSolver().Solve(into).solved);
  into.edges[1] = {"1", "2", 1, true, 1};
  EXPECT_TRUE(OneStrokeSolver().Solve(into).solved);
}

TEST(OneStrokeGenerator, PlansGrowAndTheHelpLevelsBringTheirRule) {
  EXPECT_EQ(PlanFor(1).balls, 3);
  EXPECT_FALSE(PlanFor(20).repeatSteps > 0);
  EXPECT_TRUE(PlanFor(kLevelRepeat).needRepeat);
  EXPECT_EQ(PlanFor(40).lockShare, 0.f);
  EXPECT_TRUE(PlanFor(kLevelDir).needLock);
  EXPECT_GE(PlanFor(kLevelCount).balls, 29);
  EXPECT_LE(PlanFor(kLevelCount).passes, 60);
  EXPECT_LT(PlanFor(100).balls, PlanFor(600).balls);
}

TEST(OneStrokeGenerator, ShippedFilesAreWhatTheRecordedSeedMakes) {
  // The generator is seeded per level, so single levels can be made again and compared.
  const OneStrokeGenerator generator(20261218);
  for (int32_t n : {1, 2, 4, kLevelRepeat, kLevelDir, 377}) {
    SCOPED_TRACE(n);
    auto made = generator.Generate(n);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(CheckContent(made->level, n), "");
    EXPECT_EQ(ReplayEdgeList(made->level), "");
    std::ifstream in(std::string(HUB_TEST_RESOURCES) + "/onestroke/lvl" + std::to_string(n) + ".json");
    std::ostringstream shipped;
    shipped << in.rdbuf();
    EXPECT_EQ(WriteLevel(made->level), shipped.str());
  }
}

}  // namespace
}  // namespace Quorvale::OneStroke
