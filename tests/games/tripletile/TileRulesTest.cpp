/*
 * Checks the tile game's rules without a scene, from single functions up to whole games. Shapes
 * drawn as text become boards, where a place is written {z, y, x} and z 0 is the bottom layer. A
 * TripleGame takes free tiles into a tray, where three of a kind leave and a full tray loses. The
 * tests cover that flow with its undo, extra slot and tap handling, then the drawing of kinds, the
 * reading of level files, the solver and the layout maker. Random draws use fixed seeds, so each
 * run sees the same tiles.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "games/tripletile/rules/TileLayouts.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "games/tripletile/rules/TileRules.hpp"
#include "games/tripletile/rules/TileSolver.hpp"

namespace tripletiletest {
using namespace Quorvale::Tesselot;

// A shape from rows of text, one block per layer: '#' a tile, '.' none.
LevelShape Shape(const std::vector<std::vector<std::string>>& layers) {
  // Width and height come from the first layer, so there must be at least one layer with one row,
  // and the other layers must have the same size.
  LevelShape s;
  s.height = static_cast<int>(layers.front().size());
  s.width = static_cast<int>(layers.front().front().size());
  for (const auto& rows : layers) {
    std::vector<bool> l;
    // Places are stored row by row, so the place at row y and column x has index y * width + x.
    for (const auto& row : rows)
      for (char c : row) l.push_back(c == '#');
    s.layers.push_back(l);
  }
  return s;
}

TEST(TileCovering, OnlyTheLayerDirectlyAboveCoversAndPlacesOffTheBoardAreNotLookedAt) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> layers;
    Place p;
    bool free;
  };
  // The names give (x, y), while a Place is {z, y, x}. Odd layers sit half a tile to the right and
  // down. An odd tile at (0,0) therefore covers the even ones at (0,0), (1,0), (0,1) and (1,1),
  // and is itself covered by even tiles at those same four spots one layer up.
  const Case cases[] = {
      {"one layer", {{"#"}}, {0, 0, 0}, true},
      {"even (0,0) with nothing above at (0,0)", {{"##", "##"}, {"..", ".#"}}, {0, 0, 0}, true},
      {"even (0,0) under odd (0,0)", {{"##", "##"}, {"#.", ".."}}, {0, 0, 0}, false},
      {"even (1,1) under odd (0,0)", {{"##", "##"}, {"#.", ".."}}, {0, 1, 1}, false},
      {"even (1,0) under odd (0,0)", {{"##", "##"}, {"#.", ".."}}, {0, 0, 1}, false},
      {"even (0,1) under odd (0,0)", {{"##", "##"}, {"#.", ".."}}, {0, 1, 0}, false},
      {"odd (0,0) on top", {{"##", "##"}, {"#.", ".."}}, {1, 0, 0}, true},
      {"covered only two layers up", {{"#.", ".."}, {"..", ".."}, {"#.", ".."}}, {0, 0, 0}, true},
      {"odd (0,0) under even (1,1)", {{"##", "##"}, {"#.", ".."}, {"..", ".#"}}, {1, 0, 0}, false},
      {"odd (0,0) under even (0,1)", {{"##", "##"}, {"#.", ".."}, {"..", "#."}}, {1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    LevelShape s = Shape(c.layers);
    // Covering does not depend on the kind, so each tile gets kind 1.
    TileBoard b(s, std::vector<int>(static_cast<std::size_t>(s.Tiles()), 1));
    EXPECT_EQ(b.IsFree(c.p), c.free) << c.what;
  }
}

TEST(TileCovering, TakingTheLastTileOfALayerFreesTheTilesUnderIt) {
  LevelShape s = Shape({{"##", "##"}, {"#.", ".."}});
  TripleGame g(s, {1, 1, 1, 2, 2});
  for (Place p : {Place{0, 0, 0}, Place{0, 0, 1}, Place{0, 1, 0}, Place{0, 1, 1}}) EXPECT_FALSE(g.CanTake(p));
  // An ignored take must leave the board as it was, or the take of the top tile after it would
  // prove nothing.
  EXPECT_EQ(g.Take({0, 0, 0}), TripleGame::Result::Ignored);
  EXPECT_EQ(g.Take({1, 0, 0}), TripleGame::Result::Taken);
  for (Place p : {Place{0, 0, 0}, Place{0, 0, 1}, Place{0, 1, 0}, Place{0, 1, 1}}) EXPECT_TRUE(g.CanTake(p));
}

TEST(TileTray, NewTilesJoinTheLeftmostRunOfTheirKindAndTriplesLeave) {
  struct Case {
    std::vector<int> tray;
    int kind;
    int index;
    std::vector<int> after;  // once a triple has left
  };
  // A tile goes in just after the leftmost run of its kind: 2 into {1, 2, 3} goes to index 2. In
  // {1, 2, 1} a new 1 goes to index 1, giving {1, 1, 2, 1}, where no three stand together and so
  // nothing leaves.
  const Case cases[] = {
      {{1, 2, 3}, 2, 2, {1, 2, 2, 3}},  // A B C + B
      {{1, 1}, 1, 2, {}},               // A A + A
      {{1, 1, 2, 2}, 1, 2, {2, 2}},     // A A B B + A
      {{1, 2, 1}, 1, 1, {1, 1, 2, 1}},  // the leftmost run takes it
      {{}, 5, 0, {5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsertIndex(c.tray, c.kind), c.index);
    std::vector<int> t = c.tray;
    t.insert(t.begin() + InsertIndex(t, c.kind), c.kind);
    // FindTriple gives the index where three equal neighbours begin, or a negative number when
    // there are none.
    if (int i = FindTriple(t); i >= 0) t.erase(t.begin() + i, t.begin() + i + 3);
    EXPECT_EQ(t, c.after);
  }
  // Here the tiles need not be neighbours: the two 1s in {1, 2, 1} and the new one make three.
  // With three there already, a fourth completes nothing.
  EXPECT_TRUE(CompletesTriple({1, 2, 1}, 1));
  EXPECT_FALSE(CompletesTriple({1, 1, 1}, 1));
}

// One layer of one row of `tiles` tiles.
LevelShape Row(std::size_t tiles) { return Shape({{std::string(tiles, '#')}}); }

TEST(TileTray, AsManyKindsAsSlotsLoseAndTheExtraSlotTakesOneMore) {
  // One tile more than the largest tray: every kind once, and then the first kind again.
  const int n = TripleGame::kMaxSlots + 1;
  std::vector<int> kinds;
  for (int k = 1; k < n; ++k) kinds.push_back(k);
  kinds.push_back(1);
  for (int slots : {TripleGame::kSlots, TripleGame::kMaxSlots}) {
    TripleGame g(Row(static_cast<std::size_t>(n)), kinds, slots);
    TripleGame::Result last = TripleGame::Result::Taken;
    int taken = 0;
    // `taken` also counts the take that loses, so it ends equal to the number of slots.
    for (int x = 0; x < n && last == TripleGame::Result::Taken; ++x, ++taken) last = g.Take({0, 0, x});
    EXPECT_EQ(last, TripleGame::Result::Lost) << slots;
    EXPECT_EQ(taken, slots) << slots;
    // Columns 0 to slots - 1 are gone, so column `slots` still holds a tile, and only the full
    // tray can be the reason for refusing it.
    EXPECT_EQ(g.Take({0, 0, slots}), TripleGame::Result::Ignored) << "a full tray takes nothing";
  }
}

TEST(TileTray, UndoTakesBackTheLastTakeOnlyWhileItWaitsInTheTray) {
  // One row: kinds 1 1 2 1 3, taken left to right as each case says, then undone as far as allowed.
  LevelShape s = Shape({{"#####"}});
  struct Case {
    const char* what;
    std::vector<int> takes;   // columns
    std::vector<int> undone;  // the columns undo gives back, newest first, until it refuses
    std::vector<int> tray;    // afterwards
  };
  // In the last case column 2 goes into the tray first and then the three 1s leave. The newest
  // take is gone with its triple, so undo refuses although a tile still waits. In the case before
  // it, the 2 came after the triple and can go back, but nothing earlier can.
  const Case cases[] = {
      {"nothing taken", {}, {}, {}},
      {"one take", {0}, {0}, {}},
      {"two takes, back in reverse", {0, 2}, {2, 0}, {}},
      {"a take that completed a triple", {0, 1, 3}, {}, {}},
      {"a take after a triple, not the one before it", {0, 1, 3, 2}, {2}, {}},
      {"a tile that waits behind a triple", {2, 0, 1, 3}, {}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TripleGame g(s, {1, 1, 2, 1, 3});
    for (int x : c.takes) ASSERT_NE(g.Take({0, 0, x}), TripleGame::Result::Ignored);
    std::vector<int> undone;
    while (auto p = g.Undo()) undone.push_back(p->x);
    EXPECT_EQ(undone, c.undone);
    EXPECT_EQ(g.tray(), c.tray);
    // CanUndo must agree with the refusal that ended the loop.
    EXPECT_FALSE(g.CanUndo());
    for (int x : undone) EXPECT_TRUE(g.board().Has({0, 0, x})) << "column " << x << " is back on the board";
  }
}

TEST(TileTray, TheExtraSlotReopensAFullTrayOnceAndUndoReopensItToo) {
  // Kinds 1 to kMaxSlots, the last one twice: a full tray of the first kSlots, then one more kind.
  const int n = TripleGame::kMaxSlots + 1, full = TripleGame::kSlots;
  std::vector<int> kinds;
  for (int k = 1; k < n; ++k) kinds.push_back(k);
  kinds.push_back(n - 1);
  // Each call plays a fresh game up to the loss, so the extra slot and the undo are tried from the
  // same position.
  auto fill = [&] {
    TripleGame g(Row(static_cast<std::size_t>(n)), kinds);
    for (int x = 0; x < full; ++x) g.Take({0, 0, x});
    return g;
  };
  TripleGame g = fill();
  ASSERT_TRUE(g.lost());
  EXPECT_FALSE(g.Interpret({0, 0, full}).has_value()) << "a lost level takes no tap";
  ASSERT_TRUE(g.AddSlot());
  EXPECT_FALSE(g.lost());
  EXPECT_EQ(g.slots(), TripleGame::kMaxSlots);
  // Column `full` holds a kind the tray does not have yet, so it fills the one slot just added and
  // the level is lost again.
  EXPECT_EQ(g.Take({0, 0, full}), TripleGame::Result::Lost);
  EXPECT_FALSE(g.AddSlot()) << "one extra slot only";
  EXPECT_FALSE(g.CanAddSlot());

  TripleGame h = fill();
  // Undo gives back the tile that filled the tray and thereby lifts the loss. The slot count is
  // unchanged, so another new kind in its place loses again.
  ASSERT_EQ(h.Undo(), std::optional<Place>(Place{0, 0, full - 1}));
  EXPECT_FALSE(h.lost());
  EXPECT_EQ(h.Take({0, 0, full}), TripleGame::Result::Lost);
}

TEST(TileTray, InterpretTakesOnlyAFreeTileAndWhileGuidedOnlyTheGuidedOne) {
  LevelShape s = Shape({{"##", "##"}, {"#.", ".."}});
  // The game is const, as Interpret only answers whether a tap is a move and leaves the taking to
  // Take.
  const TripleGame g(s, {1, 1, 1, 2, 2});
  struct Case {
    Place tapped;
    std::optional<Place> guide;
    bool taken;
  };
  // With a guide, even a free tile is refused unless it is the guided one, as the last case shows.
  const Case cases[] = {
      {{1, 0, 0}, std::nullopt, true},   {{0, 0, 0}, std::nullopt, false},    // covered
      {{0, 5, 5}, std::nullopt, false},  {{2, 0, 0}, std::nullopt, false},    // off the board
      {{1, 0, 0}, Place{1, 0, 0}, true}, {{1, 0, 0}, Place{0, 0, 0}, false},  // off the guide
  };
  for (const Case& c : cases) {
    auto m = g.Interpret(c.tapped, c.guide);
    EXPECT_EQ(m.has_value(), c.taken) << c.tapped.z << c.tapped.y << c.tapped.x;
    if (m) {
      EXPECT_EQ(m->place, c.tapped);
    }
  }
}

TEST(TileKinds, DrawsThreesFromTheLevelsBandAndLeavesLeftoversKindZero) {
  std::mt19937_64 rng(7);
  struct Case {
    int n, level, lo, hi;
  };
  // The band depends on the level and comes round again after three: level 6 draws from 1 to 8,
  // just as level 3 does. Ten tiles make three threes and leave one tile of kind 0.
  for (const Case& c : {Case{30, 3, 1, 8}, Case{30, 4, 10, 17}, Case{30, 5, 19, 28}, Case{10, 6, 1, 8}}) {
    auto kinds = DrawKinds(c.n, c.level, rng);
    ASSERT_EQ(static_cast<int>(kinds.size()), c.n);
    std::map<int, int> count;
    for (int k : kinds) ++count[k];
    // This n is the number of tiles of kind k and hides nothing in c, whose n is the number drawn.
    for (auto [k, n] : count) {
      if (k == 0) {
        EXPECT_EQ(n, c.n % 3);
        continue;
      }
      EXPECT_GE(k, c.lo);
      EXPECT_LE(k, c.hi);
      // A multiple of three and not exactly three, because two threes may draw the same kind.
      EXPECT_EQ(n % 3, 0) << "kind " << k;
    }
  }
  // Two tiles cannot make a three, so both are leftovers.
  EXPECT_EQ(DrawKinds(2, 1, rng), (std::vector<int>{0, 0}));
  // The same seed draws the same kinds, so a measured level is measured for the game's draws.
  std::mt19937_64 a(11), b(11);
  EXPECT_EQ(DrawKinds(45, 7, a), DrawKinds(45, 7, b));
}

TEST(TileLevelFile, LayersReadAsIntegersAndBadFilesAreRefusedWithAReason) {
  // A closing comma adds no place, and an entry that is not a number, such as x, is dropped. That
  // shortens the layer, which Validate then finds by its count.
  EXPECT_EQ(SplitLayer("0,-1,0,"), (std::vector<int>{0, -1, 0}));
  EXPECT_EQ(SplitLayer(" 0, x,-1"), (std::vector<int>{0, -1}));
  struct Case {
    const char* json;
    const char* reason;  // "" for a good level; a part of the reason otherwise
  };
  // In a layer 0 is a tile and -1 an empty place. These texts are all readable, so ParseLevel
  // accepts them and it is Validate that gives the reason.
  const Case cases[] = {
      {R"({"width":3,"height":1,"layerData":["0,0,0"]})", ""},
      {R"({"width":3,"height":1,"layerData":["0,0,0,0"]})", "holds 4 places, not 3"},
      {R"({"width":3,"height":1,"layerData":["0,0"]})", "holds 2 places, not 3"},
      {R"({"width":3,"height":1,"layerData":["-1,-1,-1"]})", "no tiles"},
      {R"({"width":2,"height":1,"layerData":["0,0"]})", "not a multiple of three"},
      {R"({"width":0,"height":1,"layerData":["0"]})", "outside 1 to"},
      {R"({"width":3,"height":1,"layerData":[]})", "no layers"},
  };
  for (const Case& c : cases) {
    auto l = ParseLevel(c.json);
    ASSERT_TRUE(l.has_value()) << c.json;
    const std::string reason = Validate(*l);
    if (*c.reason == 0)
      EXPECT_EQ(reason, "") << c.json;
    else
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.json << " gave " << reason;
  }
  std::string error;
  // These fail earlier, in ParseLevel: empty text, an array in place of an object, a width given
  // as text and a layer given as a number.
  for (const char* bad : {"", "[1,2]", R"({"width":"3","layerData":["0"]})", R"({"width":3,"layerData":[1]})"}) {
    EXPECT_FALSE(ParseLevel(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(TileLevelFile, TiledMapsTurnNonZeroTilesIntoPlaces) {
  auto l = ParseTiledMap(R"({"width":3,"height":1,"layers":[{"data":[5,0,1]},{"data":[0,2,0]}]})");
  ASSERT_TRUE(l.has_value());
  // A tile number other than 0 becomes 0 and an empty 0 becomes -1, so 5,0,1 turns into "0,-1,0,".
  // The two layers hold 2 + 1 = 3 tiles, which is why the level is valid.
  EXPECT_EQ(l->layerData, (std::vector<std::string>{"0,-1,0,", "-1,0,-1,"}));
  EXPECT_EQ(Validate(*l), "");
  std::string error;
  EXPECT_FALSE(ParseTiledMap("{}", &error).has_value());
  EXPECT_EQ(error, "There are some error in json file that cannot cast to TiledMap model");
}

TEST(TileBoardScale, FitsTheAreaAndIsCappedAt1Point4) {
  // The board gets nine tenths of the area, and the tighter side decides. Here the width gives 900
  // / 700 = 1.2857 and the height 1260 / 900 = 1.4. In the last case the height decides, with 1062
  // / 1000 = 1.062.
  EXPECT_NEAR(BoardScale(1000, 1400, 100, 7, 9), 1.2857f, 1e-3f);
  EXPECT_FLOAT_EQ(BoardScale(1000, 1400, 100, 3, 3), 1.4f);
  EXPECT_NEAR(BoardScale(1000, 1180, 100, 8, 10), 1.062f, 1e-3f);
}

// Short numbers are padded with zeros and longer ones are kept whole.
TEST(TileLevelFile, LevelTextHasAtLeastThreeDigits) {
  EXPECT_EQ(LevelText(7), "LEVEL 007");
  EXPECT_EQ(LevelText(12), "LEVEL 012");
  EXPECT_EQ(LevelText(123), "LEVEL 123");
  EXPECT_EQ(LevelText(1234), "LEVEL 1234");
}

TEST(TileSolverTest, WinsWhatCanBeWonAndItsOrderReplaysToAWin) {
  // The top row must go first to free the tiles it covers.
  LevelShape s = Shape({{"######"}, {"###..."}});
  TripleGame g(s, {1, 1, 2, 2, 3, 3, 1, 2, 3});
  SolveResult r = TileSolver::Solve(g);
  ASSERT_TRUE(r.won);
  TripleGame replay = g;
  TripleGame::Result last = TripleGame::Result::Taken;
  // The order is played on a separate game, so a win here shows that the moves are legal as well
  // as enough.
  for (const Place& p : r.order) last = replay.Take(p);
  EXPECT_EQ(last, TripleGame::Result::Won);
  // Free tiles only: every draw is won.
  LevelShape open = Shape({{"##################"}});
  // With one layer nothing is covered, so threes can be taken one after another whatever the draw.
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    std::mt19937_64 rng(seed);
    EXPECT_TRUE(TileSolver::Solve(TripleGame(open, DrawKinds(18, 4, rng))).won) << seed;
  }
  // One stack taken from the top: as many different kinds as the tray has slots come first, and it fills.
  const int kinds = TripleGame::kSlots + 1;
  std::vector<std::vector<std::string>> stack(static_cast<std::size_t>(3 * kinds), {"#"});
  std::vector<int> hard;
  // The kinds repeat in a cycle, and just the top of the stack is free at a time. The first kSlots
  // takes are forced and bring no pair, so no order of play can win.
  for (int i = 0; i < 3 * kinds; ++i) hard.push_back(1 + i % kinds);
  EXPECT_FALSE(TileSolver::Solve(TripleGame(Shape(stack), hard)).won);
}

TEST(TileLayoutsTest, LayoutsHaveTheCountAndNoTileLooksCoveredWhileFree) {
  for (int family = 0; family < kFamilies; ++family)
    for (int tiles : {9, 48, 150}) {
      LevelShape s = MakeLayout({tiles, 5, family, 99});
      // A shape without layers means that the family gave no layout for this count, and there is
      // nothing to check.
      if (s.Layers() == 0) continue;
      EXPECT_EQ(s.Tiles(), tiles) << FamilyName(family);
      EXPECT_FALSE(HasHiddenCover(s)) << FamilyName(family);
      EXPECT_LE(s.width, kLayoutMaxCols);
      EXPECT_LE(s.height, kLayoutMaxRows);
    }
  // The upper tile lies right over the lower one with an empty layer between. The lower tile looks
  // covered but is free, since only the layer directly above counts.
  EXPECT_TRUE(HasHiddenCover(Shape({{"#.", ".."}, {"..", ".."}, {"#.", ".."}})));
}

}  // namespace tripletiletest
