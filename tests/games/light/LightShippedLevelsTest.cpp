// Every shipped level: read, checked whole, fits the screen's rule, not won as built, and solved
// again by the solver; the solutions file's taps win too; the levels grow harder along the way; the
// generator makes the shipped files again from the recorded seed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/json/JsonText.hpp"
#include "games/light/rules/LightBoard.hpp"
#include "games/light/rules/LightSolver.hpp"
#include "tests/support/ShippedFiles.hpp"
#include "tools/light_gen/LightGenerator.hpp"

namespace Quorvale::Brenlow::Puzzle {
namespace {

// Checks the level files as data, without starting the game: each is read, validated, built into a
// LightBoard and then played by taps. The taps come from LightSolver in one test and from the
// stored solutions in another, and IsWon judges both. The fixture reads the catalogue afresh
// before each test, as every board and generated level needs it. Regenerated levels are compared
// with the files as text.
std::optional<std::string> ReadResource(const std::string& path) { return hubtest::ReadShipped(path); }

// An ASSERT that fails in SetUp keeps the test body from running, so the tests can rely on cat_
// being filled.
class ShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    auto text = ReadResource("Light/cells.json");
    ASSERT_TRUE(text);
    auto read = ReadCatalogue(*text);
    ASSERT_TRUE(read.catalogue) << read.error;
    cat_ = *read.catalogue;
  }
  // A missing file and a refused one both give nullopt. Load does not call Validate, so a level it
  // returns has been parsed but not yet checked against the catalogue.
  std::optional<Level> Load(int n) {
    auto text = ReadResource(LevelResourcePath(n) + ".json");
    if (!text) return std::nullopt;
    LevelReadResult r = ReadLevel(*text);
    if (!r.ok) return std::nullopt;
    return r.level;
  }
  CellCatalogue cat_;
};

TEST_F(ShippedLevels, EveryLevelIsWholeUnsolvedAsBuiltAndSolvedAgain) {
  // Both ends count: 0 is the tutorial and kMaxLevel the last level.
  for (int n = 0; n <= kMaxLevel; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    std::optional<Level> level = Load(n);
    ASSERT_TRUE(level) << "missing or unreadable";
    ASSERT_EQ(Validate(*level, cat_), "");
    EXPECT_LE(level->col, 8);
    // The height limit depends on the width: a level 3 columns wide may have at most 6 rows.
    EXPECT_LE(level->row, 2 * level->col);
    for (std::size_t i = 0; i < level->grid.size(); ++i) {
      // The id must equal the slot's index, because position follows from the order in the grid.
      EXPECT_EQ(level->grid[i].id, static_cast<int>(i));
      EXPECT_GE(level->grid[i].rotate, 0);
      EXPECT_LE(level->grid[i].rotate, 3);
    }
    LightBoard board = LightBoard::FromLevel(*level, cat_);
    EXPECT_FALSE(board.IsWon()) << "won as built: the first search would win it";
    EXPECT_GE(board.BulbCount(), 1);
    EXPECT_GE(board.SourceCount(), 1);
    SolveResult r = LightSolver::Solve(board);
    ASSERT_TRUE(r.solved);
    // The taps answer the board as it was built, so they must be played on it before anything else
    // turns a cell.
    for (const Tap& t : r.taps) board.Apply(t);
    EXPECT_TRUE(board.IsWon());
  }
}

TEST_F(ShippedLevels, TheTutorialIsOneTapOnTheMiddleCell) {
  std::optional<Level> level = Load(0);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->col, 3);
  EXPECT_EQ(level->row, 1);
  LightBoard board = LightBoard::FromLevel(*level, cat_);
  EXPECT_TRUE(board.At(0, 0)->isSource);
  EXPECT_EQ(board.At(0, 0)->openings, (Openings{0, 0, 1, 0})) << "the source faces right";
  EXPECT_EQ(board.At(1, 0)->openings, (Openings{0, 1, 0, 1})) << "the straight is a quarter turn off";
  EXPECT_TRUE(board.At(2, 0)->isBulb);
  EXPECT_EQ(board.At(2, 0)->openings, (Openings{1, 0, 0, 0})) << "the bulb faces left";
  // Each end is tapped on its own copy, so the tutorial board stays as built for the winning tap
  // below. That tap turns the straight from up and down, {0,1,0,1}, to left and right, {1,0,1,0},
  // joining source and bulb.
  for (Tap other : {Tap{0, 0}, Tap{2, 0}}) {
    LightBoard b = board;
    b.Apply(other);
    EXPECT_FALSE(b.IsWon());
  }
  board.Apply({1, 0});
  EXPECT_TRUE(board.IsWon());
}

TEST_F(ShippedLevels, TheSolutionsFileWinsEveryLevelAndTheLevelsGrowHarder) {
  auto text = ReadResource("Light/solutions.json");
  ASSERT_TRUE(text);
  auto tree = engine::ParseJson<nlohmann::json>(*text);
  EXPECT_EQ(tree.at("seed").get<std::uint32_t>(), LightGenerator::kDefaultSeed);
  const auto& levels = tree.at("levels");
  ASSERT_EQ(levels.size(), 251u);
  double early[3] = {0, 0, 0}, late[3] = {0, 0, 0};  // cells, bulbs, taps of the first and last 50
  for (int n = 0; n <= kMaxLevel; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    // Entry n must be level n, because the stored taps are looked up by position in the list, here
    // and in LightFixture.
    ASSERT_EQ(levels[static_cast<std::size_t>(n)].at("level").get<int>(), n);
    std::optional<Level> level = Load(n);
    ASSERT_TRUE(level);
    LightBoard board = LightBoard::FromLevel(*level, cat_);
    const double cells = board.CellCount(), bulbs = board.BulbCount();
    const auto& taps = levels[static_cast<std::size_t>(n)].at("taps");
    // A stored tap is a pair, x then y. Apply returning true shows that it lands on a cell and not
    // on an empty slot.
    for (const auto& t : taps) ASSERT_TRUE(board.Apply({t.at(0).get<int>(), t.at(1).get<int>()}));
    EXPECT_TRUE(board.IsWon());
    // Levels 1 to 50 go into early and 201 to 250 into late; the tutorial and the levels between
    // count in neither. Both groups hold 50 levels, so their sums compare as averages would.
    double* bucket = n >= 1 && n <= 50 ? early : n > kMaxLevel - 50 ? late : nullptr;
    if (bucket) {
      bucket[0] += cells;
      bucket[1] += bulbs;
      bucket[2] += static_cast<double>(taps.size());
    }
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(late[k], 2 * early[k]) << "measure " << k;
}

// Three sample levels stand for the range. The match is exact text, so a change in WriteLevel's
// layout fails here just as a change in the generated cells does; either one calls for writing the
// shipped files again.
TEST_F(ShippedLevels, TheGeneratorMakesTheShippedFilesAgain) {
  for (int n : {1, 77, 250}) {
    GeneratedLevel g = LightGenerator::Make(n, LightGenerator::kDefaultSeed, cat_);
    auto text = ReadResource(LevelResourcePath(n) + ".json");
    ASSERT_TRUE(text);
    EXPECT_EQ(WriteLevel(g.level), *text) << "level " << n;
  }
  // The tutorial takes no level number, seed or catalogue, so it is compared apart from the
  // generated levels.
  EXPECT_EQ(WriteLevel(LightGenerator::Tutorial()), *ReadResource("Light/lv0.json"));
}

}  // namespace
}  // namespace Quorvale::Brenlow::Puzzle
