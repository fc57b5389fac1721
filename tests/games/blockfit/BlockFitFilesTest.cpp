// The block-fit files: the readers' refusals, the upside-down map read, and the shipped content
// checked against the rules and the content tool.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "games/blockfit/rules/ShapeData.hpp"
#include "games/blockfit/rules/TiledMap.hpp"
#include "tests/support/ShippedFiles.hpp"
#include "tools/blockfit_gen/BlockFitContent.hpp"

namespace Quorvale::BlockFit {
namespace {

std::string Resource(const std::string& path) { return hubtest::ReadShipped(path).value_or(""); }

std::string MapWithData(const std::string& data) {
  return R"({"height":10,"width":10,"infinite":false,"layers":[{"data":)" + data +
         R"(,"height":10,"id":1,"name":"T","opacity":1,"visible":true,"width":10,"x":0,"y":0}]})";
}

// Builds a JSON list of n zeros after an optional head. The first zero goes without a comma only
// when there is no head: Zeros(2) gives [0,0] and Zeros(2, "1,1") gives [1,1,0,0].
std::string Zeros(int n, const std::string& head = "") {
  std::string s = "[" + head;
  for (int i = 0; i < n; ++i) s += (i == 0 && head.empty() ? "" : ",") + std::string("0");
  return s + "]";
}

TEST(TiledMapRead, FirstDataRowFillsTheBottomRow) {
  // Two ones and 98 zeros make exactly the 100 values asked for, so the map is accepted and only
  // its first two squares are filled.
  TiledMapResult r = ParseTiledMap(MapWithData(Zeros(98, "1,1")), 100);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(TutorialCells(r.map, 10, 10), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));

  // Any positive id places a tile; a map wider than the board wraps into the next board row.
  TiledMap m;
  m.layers.push_back({});
  m.layers[0].data.assign(100, 0);
  // Position i lands at x = i % width, y = i / width: on a board ten wide, 10 gives (0, 1) and 99
  // gives (9, 9). The ids 7 and 2 differ to show that the value itself doesn't matter.
  m.layers[0].data[10] = 7;
  m.layers[0].data[99] = 2;
  EXPECT_EQ(TutorialCells(m, 10, 10), (std::vector<std::pair<int, int>>{{0, 1}, {9, 9}}));
  m.layers[0].data[7] = 3;  // the eighth value: on a board five wide, the second row's third square
  // Position 7 on a width of 5 gives x = 2, y = 1. The tiles at 10 and 99 lie beyond the board's
  // ten squares and must not be listed.
  EXPECT_EQ(TutorialCells(m, 5, 2), (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST(TiledMapRead, RefusesWhatCannotFillTheBoard) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Each text is meant to break one rule, so the reason found points to that rule. The mistyped
  // data value still has 100 entries, since substr(1) drops the opening bracket of 99 zeros and
  // true takes the first place; the count therefore can't be what refuses it.
  std::vector<Case> cases = {
      {"not JSON", "{\"layers\": [", "not valid JSON"},
      {"short of 100 values", MapWithData(Zeros(99)), "99 values"},
      {"no layer", R"({"layers": []})", "no layer"},
      {"a data value of the wrong type", MapWithData("[true," + Zeros(99).substr(1)), "not an integer"},
      {"height as text", R"({"height": "10", "layers": []})", "\"height\" is not an integer"},
      {"infinite as a number", R"({"infinite": 0, "layers": []})", "\"infinite\" is not a boolean"},
      // A tile set's number past any int's range must be refused before it is read as one.
      {"a tile set's first id as a huge real", R"({"tilesets": [{"firstgid": 1.1e71}], "layers": []})",
       "tile set: field \"firstgid\" is not an integer"},
      {"a tile set's source as a number", R"({"tilesets": [{"source": 3}], "layers": []})",
       "tile set: field \"source\" is not a text"},
      {"a tile set that is no object", R"({"tilesets": [7], "layers": []})", "a tile set is not an object"},
  };
  for (const Case& c : cases) {
    TiledMapResult r = ParseTiledMap(c.text, 100);
    EXPECT_FALSE(r.ok) << c.name;
    // Only a part of the message is looked for, so the wording around it may change, but the
    // reason itself must stay.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(ShapeCatalogueRead, RefusesBadShapesByIndex) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // The numbered reasons pin which shape is blamed: the flag case puts a good shape first, so the
  // error has to say shape 1, not 0. The loose box is 2 wide with nothing in its second column, so
  // its width is more than its tiles need.
  std::vector<Case> cases = {
      {"not JSON", "{", "not valid JSON"},
      {"no list", R"({"shapes": []})", "no list"},
      {"empty list", R"({"datas": []})", "no shapes"},
      {"rows do not match H", R"({"datas": [{"W":1,"H":2,"board":[{"column":[true],"size":1}]}]})",
       "shape 0: board has 1 rows"},
      {"a flag as a number",
       R"({"datas": [{"W":1,"H":1,"board":[{"column":[true],"size":1}]},{"W":1,"H":1,"board":[{"column":[1],"size":1}]}]})",
       "shape 1:"},
      {"larger than 5 x 5",
       R"({"datas": [{"W":6,"H":1,"board":[{"column":[true,true,true,true,true,true],"size":6}]}]})", "5 x 5"},
      {"a loose box", R"({"datas": [{"W":2,"H":1,"board":[{"column":[true,false],"size":2}]}]})", "tight"},
      {"W past int", R"({"datas": [{"W":1e40,"H":1,"board":[{"column":[true],"size":1}]}]})",
       "shape 0: \"W\" is not a whole number"},
      {"size a fraction", R"({"datas": [{"W":1,"H":1,"board":[{"column":[true],"size":1.5}]}]})",
       "shape 0: \"size\" is not a whole number"},
  };
  for (const Case& c : cases) {
    StoredShapeResult r = ParseStoredShape(c.text);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(ShapeCatalogueRead, PrintDataOneLinePerRow) {
  // Every flag is followed by a dash, the last in a row included, and every row by a line break.
  EXPECT_EQ(ShapeFromRows({"XX", "X."}).PrintData(), "True-True-\nTrue-False-\n");
}

TEST(ShippedContent, TheFilesAreTheToolsOutputAndTheTutorialWorks) {
  StoredShapeResult shapes = ParseStoredShape(Resource("BlockPuzzle/Shapes.json"));
  ASSERT_TRUE(shapes.ok) << shapes.error;
  // Both sides go through the same writer, so this compares content and order of the shapes, not
  // the spacing of the shipped file.
  EXPECT_EQ(WriteStoredShape(shapes.stored), WriteStoredShape(Content::Catalogue()));
  // The kinds the game promises: the 1 x 1, lines of 2 to 5 both ways, the squares and the corners.
  auto has = [&](const std::vector<std::string>& rows) {
    // The wanted shape is wrapped in a catalogue of one, as is each shipped shape, so two shapes
    // match when their written texts are equal, whatever their place in the list.
    std::string want = WriteStoredShape({{ShapeFromRows(rows)}});
    for (const ShapeData& s : shapes.stored.datas)
      if (WriteStoredShape({{s}}) == want) return true;
    return false;
  };
  for (auto rows : std::vector<std::vector<std::string>>{{"X"},
                                                         {"XXXXX"},
                                                         {"X", "X", "X", "X", "X"},
                                                         {"XX", "XX"},
                                                         {"XXX", "XXX", "XXX"},
                                                         {".X", "XX"},
                                                         {"..X", "..X", "XXX"}})
    EXPECT_TRUE(has(rows)) << rows[0];

  TiledMapResult map = ParseTiledMap(Resource("BlockPuzzle/Tutorial/tutorial1.json"), 100);
  ASSERT_TRUE(map.ok) << map.error;
  // Indexing the first layer relies on the assertion above: the reader refuses a map without
  // layers.
  EXPECT_EQ(map.map.layers[0].data.size(), 100u);
  EXPECT_EQ(map.map.layers[0].data, Content::TutorialMap().layers[0].data);
  TutorialResult tutorial = ParseTutorial(Resource("BlockPuzzle/Tutorial/Tutorial.json"));
  ASSERT_TRUE(tutorial.ok) << tutorial.error;
  EXPECT_FALSE(tutorial.tutorial.tutorialText.empty());
  // An empty result means the check has no complaint; otherwise the text says what is wrong, and
  // the failure prints it.
  EXPECT_EQ(Content::CheckTutorial(map.map, tutorial.tutorial), "");
}

TEST(ShippedContent, TheTutorialCheckCatchesAMapThatTeachesNothing) {
  TiledMap map = Content::TutorialMap();
  Tutorial t = Content::TutorialRecord();
  TiledMap full = map;
  // Positions 90 to 99 are row 9, the top row of the board, so the map now holds a line that is
  // already complete before the player places anything.
  for (int x = 0; x < 10; ++x) full.layers[0].data[static_cast<std::size_t>(9 * 10 + x)] = 1;
  EXPECT_NE(Content::CheckTutorial(full, t).find("full line"), std::string::npos);
  Tutorial even = t;
  // Two tiles in place of the given shape: the check has to complain about the even size.
  even.data = {ShapeFromRows({"XX"})};
  EXPECT_NE(Content::CheckTutorial(map, even).find("odd"), std::string::npos);
  TiledMap blocked = map;
  // Position 65 is the square (5, 6). Only the presence of a complaint is tested here, not its
  // wording.
  blocked.layers[0].data[static_cast<std::size_t>(6 * 10 + 5)] = 1;
  EXPECT_NE(Content::CheckTutorial(blocked, t), "");
}

}  // namespace
}  // namespace Quorvale::BlockFit
