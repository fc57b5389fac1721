#include "tools/blockfit_gen/BlockFitContent.hpp"

namespace Quorvale::BlockFit::Content {

StoredShape Catalogue() {
  using R = std::vector<std::string>;
  std::vector<R> shapes = {
      {"X"},
      // lines of 2 to 5, both ways
      {"XX"},
      {"XXX"},
      {"XXXX"},
      {"XXXXX"},
      {"X", "X"},
      {"X", "X", "X"},
      {"X", "X", "X", "X"},
      {"X", "X", "X", "X", "X"},
      // squares
      {"XX", "XX"},
      {"XXX", "XXX", "XXX"},
      // the four 3-square corners
      {"XX", "X."},
      {"XX", ".X"},
      {"X.", "XX"},
      {".X", "XX"},
      // the four 5-square corners of a 3 × 3 box
      {"XXX", "X..", "X.."},
      {"XXX", "..X", "..X"},
      {"X..", "X..", "XXX"},
      {"..X", "..X", "XXX"},
      // the small ones again: repeats weight the draw towards shapes that keep a game going
      {"X"},
      {"XX"},
      {"X", "X"},
      {"XX", "XX"},
  };
  StoredShape out;
  for (const R& r : shapes) out.datas.push_back(ShapeFromRows(r));
  return out;
}

namespace {

// The tutorial board as a player sees it, top row first ("#" a pre-placed tile). Row 6 from the
// bottom lacks three squares in its middle: the dealt bar fills them and clears the row.
const char* const kPicture[BlockBoard::kH] = {
    "..........",  // row 9
    "..........",  // row 8
    "#........#",  // row 7
    "####...###",  // row 6
    "##.#..#.##",  // row 5
    "#..#..#..#",  // row 4
    "#........#",  // row 3
    "##......##",  // row 2
    "###.##.###",  // row 1
    "####..####",  // row 0
};

}  // namespace

TiledMap TutorialMap() {
  TiledMap m;
  m.compressionlevel = -1;
  m.width = m.height = BlockBoard::kW;
  m.infinite = false;
  m.nextlayerid = 2;
  m.nextobjectid = 1;
  m.orientation = "orthogonal";
  m.tiledversion = "1.10.2";
  m.tilewidth = m.tileheight = 91;
  m.tilesets = {{1, "block.tsx"}};
  m.type = "map";
  m.version = "1.10";
  Layers layer;
  layer.id = 1;
  layer.name = "Tiles";
  layer.opacity = 1;
  layer.visible = true;
  layer.width = layer.height = BlockBoard::kW;
  // The map's first data row is the board's bottom row: the file holds the picture upside down.
  for (int y = 0; y < BlockBoard::kH; ++y)
    for (int x = 0; x < BlockBoard::kW; ++x) layer.data.push_back(kPicture[BlockBoard::kH - 1 - y][x] == '#' ? 1 : 0);
  m.layers.push_back(layer);
  return m;
}

Tutorial TutorialRecord() {
  Tutorial t;
  t.tutorialText = "Drag the bar here to fill the row!";
  t.data = {ShapeFromRows({"XXX"})};
  t.indexChoose = 0;
  return t;
}

Anchor CentredAnchor(const ShapeData& shape, Square centre) {
  return {centre.y + (shape.H - 1) / 2, centre.x - (shape.W - 1) / 2};
}

std::string CheckTutorial(const TiledMap& map, const Tutorial& tutorial) {
  if (tutorial.data.empty()) return "the tutorial has no shape";
  const ShapeData& shape = tutorial.data[0];
  if (shape.W % 2 == 0 || shape.H % 2 == 0) return "the tutorial shape's sides are not odd";
  BlockBoard board;
  for (auto [x, y] : TutorialCells(map, BlockBoard::kW, BlockBoard::kH)) board.SetTaken({x, y}, true);
  if (!board.FullRows().empty() || !board.FullColumns().empty()) return "the map has a full line";
  Anchor a = CentredAnchor(shape, kTutorialCentre);
  if (!board.Fits(shape, a)) return "the shape does not fit where the hand points";
  Placement p = board.Place(shape, a);
  if (p.rows.size() + p.columns.size() != 1)
    return "placing the shape completes " + std::to_string(p.rows.size() + p.columns.size()) + " lines";
  return "";
}

}  // namespace Quorvale::BlockFit::Content
