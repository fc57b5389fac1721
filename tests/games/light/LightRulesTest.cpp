// The light puzzle's rules: turning, slot order, the flood, the clock text, levels and pages, and
// the level and catalogue readers' reasons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "games/light/rules/LightBoard.hpp"
#include "games/light/rules/LightClockText.hpp"
#include "games/light/rules/LightProgress.hpp"
#include "games/light/rules/LightSolver.hpp"

namespace Quorvale::Brenlow::Puzzle {
namespace {

// Runs the light game's rules directly on small values and boards built in memory, with no scene
// or input. Board tests take the real catalogue from Shipped, and Board turns drawn rows into a
// Level, has Validate pass it and makes the LightBoard. Reader tests feed JSON text to ReadLevel
// or ReadCatalogue and look for part of the reason. Openings are listed left, up, right, down, and
// y grows upwards, so the top row has the highest y. No state is kept between tests.
CellCatalogue Shipped() {
  std::ifstream f(std::string(HUB_TEST_RESOURCES) + "/Light/cells.json");
  std::stringstream s;
  s << f.rdbuf();
  auto read = ReadCatalogue(s.str());
  EXPECT_TRUE(read.catalogue) << read.error;
  // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns a
  // value. If the file is refused, the failure is recorded and the caller goes on with an empty
  // catalogue.
  return read.catalogue.value_or(CellCatalogue{});
}

// A board from rows of cells written top row first: "." empty, "B" bulb, "S" source, "-" straight,
// "L" corner, "T" tee, "+" cross; each followed by its rotate digit.
LightBoard Board(const std::vector<std::string>& rows) {
  const CellCatalogue cat = Shipped();
  Level l;
  l.row = static_cast<int>(rows.size());
  // Two characters make one cell, so "S1-0B3" is three columns. The width comes from the first row
  // alone, so the rows must be equally long.
  l.col = static_cast<int>(rows[0].size() / 2);
  // The order of these loops matters: slots are pushed column by column, top row first, and a
  // slot's place in the grid is what decides its position.
  for (int x = 0; x < l.col; ++x)
    for (int y = l.row - 1; y >= 0; --y) {
      const std::string& r = rows[static_cast<std::size_t>(l.row - 1 - y)];
      char c = r[static_cast<std::size_t>(2 * x)];
      // For an empty cell ".." this gives '.' - '0' = -2. Validate is expected to pass such a
      // slot, so an empty slot's rotate is not held to 0 to 3.
      int rot = r[static_cast<std::size_t>(2 * x + 1)] - '0';
      int type = c == 'B' ? 1 : c == 'S' ? 2 : c == '-' ? 3 : c == 'L' ? 4 : c == 'T' ? 5 : c == '+' ? 6 : 0;
      l.grid.push_back({static_cast<int>(l.grid.size()), type, rot});
    }
  EXPECT_EQ(Validate(l, cat), "");
  return LightBoard::FromLevel(l, cat);
}

// A turn shifts the list one place to the right and wraps: left and up, {1,1,0,0}, become up and
// right, {0,1,1,0}. Four turns change nothing, and a negative count wraps too, so -1 equals 3.
TEST(LightRules, TurnsMoveEachOpeningOneSideClockwise) {
  EXPECT_EQ(Turn({1, 1, 0, 0}, 1), (Openings{0, 1, 1, 0}));
  EXPECT_EQ(Turn({1, 1, 0, 0}, 4), (Openings{1, 1, 0, 0}));
  EXPECT_EQ(Turn({0, 1, 0, 0}, 3), (Openings{1, 0, 0, 0})) << "up, three turns: left";
  EXPECT_EQ(Turn({0, 1, 0, 0}, -1), Turn({0, 1, 0, 0}, 3));
  // A slot's rotate 3 turns the cell three times, as three taps of one quarter would.
  LightBoard b = Board({"L3"});
  LightBoard tapped = Board({"L0"});
  for (int i = 0; i < 3; ++i) tapped.Apply({0, 0});
  EXPECT_EQ(b.At(0, 0)->openings, tapped.At(0, 0)->openings);
  EXPECT_EQ(b.At(0, 0)->openings, (Openings{1, 0, 0, 1}));
}

// With three rows, slot i lies at x = i / 3 and y = 2 - i % 3. Slot 4 gives x = 1 and y = 2 - 1 =
// 1.
TEST(LightRules, SlotsRunColumnByColumnFromTheTopRow) {
  const std::pair<int, int> expected[] = {{0, 2}, {0, 1}, {0, 0}, {1, 2}, {1, 1}, {1, 0}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SlotPosition(i, 3), expected[i]) << "slot " << i;
}

// Apply's result says whether a cell took the tap, not whether it turned. A fixed cell returns
// true with its openings unchanged, which lets the game count and sound such a tap; an empty slot
// and a place outside the grid return false.
TEST(LightRules, FixedCellsDoNotTurnAndEmptySlotsTakeNoTap) {
  const CellCatalogue cat = Shipped();
  Level l{2, 1, {{0, 7, 1}, {1, 0, 0}}};
  LightBoard b = LightBoard::FromLevel(l, cat);
  Openings before = b.At(0, 0)->openings;
  EXPECT_TRUE(b.Apply({0, 0}));
  EXPECT_EQ(b.At(0, 0)->openings, before);
  EXPECT_FALSE(b.Apply({1, 0}));
  EXPECT_FALSE(b.Apply({5, 5}));
}

// Light passes between neighbours only when both have an opening on the shared side. In "S1-0B3"
// the source opens right, the straight left and right, and the bulb left, so all three light. With
// "-1" the straight runs up and down, and the light stays in the source.
TEST(LightRules, FloodFollowsFacingOpeningsOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> lit;  // every lit cell
    bool won;
  };
  const Case cases[] = {
      {"a straight run to the bulb", {"S1-0B3"}, {{0, 0}, {1, 0}, {2, 0}}, true},
      {"a straight turned across the run", {"S1-1B3"}, {{0, 0}}, false},
      {"a bulb facing away from a lit pipe", {"S1-0B0"}, {{0, 0}, {1, 0}}, false},
      {"two sources meeting in a tee light the union", {"S1T2S3", "..B0.."}, {{0, 1}, {1, 1}, {2, 1}, {1, 0}}, true},
      {"no light across a diagonal", {"S1..", "..B0"}, {{0, 1}}, false},
      {"no light across an empty slot", {"S1..B3"}, {{0, 0}}, false},
      {"a level without bulbs is won at once", {"S1-0"}, {{0, 0}, {1, 0}}, true},
  };
  for (const Case& c : cases) {
    LightBoard b = Board(c.rows);
    std::vector<bool> lit = b.Flood();
    std::vector<bool> expected(lit.size(), false);
    // Flood answers with one flag per slot, so Index must translate x and y. Comparing whole
    // vectors also catches a cell that is lit but should not be.
    for (auto [x, y] : c.lit) expected[static_cast<std::size_t>(b.Index(x, y))] = true;
    EXPECT_EQ(lit, expected) << c.what;
    EXPECT_EQ(b.IsWon(), c.won) << c.what;
  }
}

// The solver's taps are judged by playing them, not by comparing them with a fixed list, so a
// different winning answer still passes. A board with no answer must return no taps, not a partial
// list.
TEST(LightRules, SolverFindsTapsThatWinAndAdmitsWhatItCannotSolve) {
  LightBoard b = Board({"S0L1..", "-0T0B1", "B1L2.."});
  ASSERT_FALSE(b.IsWon());
  SolveResult r = LightSolver::Solve(b);
  ASSERT_TRUE(r.solved);
  for (const Tap& t : r.taps) b.Apply(t);
  EXPECT_TRUE(b.IsWon());
  // A bulb walled in by an empty slot and the grid's edge cannot be reached.
  SolveResult none = LightSolver::Solve(Board({"S1-0..B0"}));
  EXPECT_FALSE(none.solved);
  EXPECT_TRUE(none.taps.empty());
}

// "MM:SS" turns red below 30 seconds: 30 is plain and 29 is red. "SS" stays plain even at 6, and
// shows the whole count without carrying into minutes, so 60 reads "60".
TEST(LightRules, ClockText) {
  struct Case {
    int seconds;
    const char* format;
    const char* text;
  };
  const Case cases[] = {{160, "MM:SS", "02:40"},
                        {30, "MM:SS", "00:30"},
                        {29, "MM:SS", "<color=red>00:29</color>"},
                        {0, "MM:SS", "<color=red>00:00</color>"},
                        {700, "MM:SS", "11:40"},
                        {6, "SS", "06"},
                        {60, "SS", "60"}};
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.seconds, c.format), c.text) << c.seconds << " " << c.format;
  EXPECT_EQ(ClockText(5, "HH"), std::nullopt) << "another format leaves the text as it is";
}

// CapLevel holds the level after the last one at 250, so 251 becomes 250. ReadStoredMax bounds
// both ends, since a stored number may be negative: -4 reads as 0 and 300 as 250.
TEST(LightRules, LevelsArePlayedUpTo250AndStoredProgressIsReadInBounds) {
  const std::pair<int, int> cap[] = {{0, 0}, {249, 249}, {250, 250}, {251, 250}, {9999, 250}};
  for (auto [in, out] : cap) EXPECT_EQ(LightProgress::CapLevel(in, kMaxLevel), out) << in;
  const std::pair<int, int> stored[] = {{-4, 0}, {0, 0}, {17, 17}, {250, 250}, {300, 250}};
  for (auto [in, out] : stored) EXPECT_EQ(LightProgress::ReadStoredMax(in, kMaxLevel), out) << in;
}

// Pages count from 0 and levels from 1. 250 levels at 30 a page need 9 pages, the last partly
// filled. Level 30 is still on page 0 and 31 opens page 1; level 0, the tutorial, also maps to
// page 0. Next and previous wrap around at the ends.
TEST(LightRules, ChooserPagesOfThirty) {
  EXPECT_EQ(LightProgress::ChapterMax(250, 30), 9);
  const std::pair<int, int> pageOf[] = {{0, 0}, {1, 0}, {30, 0}, {31, 1}, {60, 1}, {250, 8}};
  for (auto [lvMax, page] : pageOf) EXPECT_EQ(LightProgress::ChapterCurrent(lvMax, 30), page) << lvMax;
  EXPECT_EQ(LightProgress::LevelOnPage(30, 0, 0), 1);
  EXPECT_EQ(LightProgress::LevelOnPage(30, 0, 29), 30);
  int shown = 0;
  // Page 8 would run from 8 * 30 + 1 = 241 to 270, of which only the first ten are levels.
  for (int i = 0; i < 30; ++i) shown += LightProgress::LevelOnPage(30, 8, i) <= 250;
  EXPECT_EQ(LightProgress::LevelOnPage(30, 8, 0), 241);
  EXPECT_EQ(shown, 10) << "the ninth page shows 241 to 250 and hides 20 buttons";
  EXPECT_EQ(LightProgress::NextChapter(8, 9), 0);
  EXPECT_EQ(LightProgress::PreviousChapter(0, 9), 8);
}

TEST(LightRules, BadLevelFilesAreRefusedWithTheirReason) {
  const CellCatalogue cat = Shipped();
  struct Case {
    const char* text;
    const char* reason;  // a part of the reason
  };
  // These texts must read without error, so that Validate is what refuses them. With col 0 and an
  // empty grid the slot count agrees with 0 x 1, so only the lower bound can catch it. Type 9 is
  // one past the catalogue's eight types.
  const Case cases[] = {
      {"{\"col\": 2, \"row\": 1, \"grid\": [{\"type\": 2}]}", "holds 1 slots, not col x row = 2"},
      {"{\"col\": 1, \"row\": 1, \"grid\": [{\"type\": 2}, {\"type\": 1}]}", "holds 2 slots"},
      {"{\"col\": 0, \"row\": 1, \"grid\": []}", "at least 1"},
      {"{\"col\": 1, \"row\": -3, \"grid\": []}", "at least 1"},
      {"{\"col\": 99, \"row\": 1, \"grid\": []}", "at most 64"},
      {"{\"col\": 2, \"row\": 1, \"grid\": [{\"type\": 2}, {\"type\": 9}]}", "slot 1 has type 9"},
      {"{\"col\": 1, \"row\": 1, \"grid\": [{\"type\": -1}]}", "type -1"},
  };
  for (const Case& c : cases) {
    LevelReadResult r = ReadLevel(c.text);
    ASSERT_TRUE(r.ok) << c.text;
    std::string why = Validate(r.level, cat);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << " -> " << why;
  }
  // These fail in ReadLevel itself, before Validate could run. 4294967298 is 2^32 + 2: cut down to
  // 32 bits it would become 2 and pass for a source.
  for (const char* text : {"", "not json", "[1, 2]", "{\"col\": \"two\", \"row\": 1, \"grid\": []}",
                           "{\"col\": 1, \"row\": 1}", "{\"col\": 1, \"row\": 1, \"grid\": [{\"type\": \"x\"}]}",
                           // numbers an int cannot hold are refused, not converted
                           "{\"col\": 1e40, \"row\": 1, \"grid\": []}", "{\"col\": 1.5, \"row\": 1, \"grid\": []}",
                           "{\"col\": 1, \"row\": 1, \"grid\": [{\"type\": 4294967298}]}"}) {
    LevelReadResult r = ReadLevel(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

TEST(LightRules, BadCataloguesAreRefusedWithTheirReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Types must follow their place in the list, starting at 1, so a lone type 2 is out of order.
  // Type 1 must be the bulb and have a single opening, which is why [1,1,0,0] is refused there.
  const Case cases[] = {
      {"{}", "not a list"},
      {"[]", "empty"},
      {"[{\"type\": 2, \"direction\": [0,1,0,0]}]", "in order"},
      {"[{\"type\": 1, \"direction\": [0,1,0]}]", "four openings"},
      {"[{\"type\": 1, \"direction\": [0,2,0,0]}]", "neither 0 nor 1"},
      {"[{\"type\": 1, \"direction\": [0,1,0,0], \"numberOfRotate\": 5}]", "0 to 3"},
      {"[{\"type\": 1, \"direction\": [1,1,0,0]}]", "bulb with one opening"},
      {"[{\"type\": 1}]", "direction"},
      {"[{\"type\": 1e40, \"direction\": [0,1,0,0]}]", "\"type\" is not a whole number"},
      {"[{\"type\": 1, \"direction\": [0,1e40,0,0]}]", "\"direction\" is not a whole number"},
      {"[{\"type\": 1, \"direction\": [0,1,0,0], \"numberOfRotate\": 2.5}]", "\"numberOfRotate\" is not a whole"},
  };
  for (const Case& c : cases) {
    CatalogueReadResult r = ReadCatalogue(c.text);
    EXPECT_FALSE(r.catalogue) << c.text;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.text << " -> " << r.error;
  }
  const CellCatalogue cat = Shipped();
  // ASSERT, since the lines below follow Find's pointers without checking them. Types 7 and 8 are
  // the fixed pipes, with numberOfRotate 0.
  ASSERT_EQ(cat.size(), 8);
  EXPECT_TRUE(cat.IsBulb(1));
  EXPECT_TRUE(cat.Find(2)->isSource);
  EXPECT_EQ(cat.Find(7)->numberOfRotate, 0);
  EXPECT_EQ(cat.Find(8)->numberOfRotate, 0);
}

}  // namespace
}  // namespace Quorvale::Brenlow::Puzzle
