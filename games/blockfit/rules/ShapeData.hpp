#pragma once
// A shape asset and the catalogue shapes are drawn from ("BlockPuzzle/Shapes": {datas: [ShapeData]}).
// Row 0 of a shape is its top row.
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::BlockFit {

struct ShapeData {
  struct Row {
    std::vector<bool> column;  // true where the shape has a tile
    int size = 0;              // the number of columns

    void CreateRow(int n) {
      size = n;
      column.assign(static_cast<std::size_t>(n), false);
    }
    void ClearRow() { column.assign(column.size(), false); }
  };

  int W = 0, H = 0;  // columns and rows of the bounding box
  std::vector<Row> board;

  // H empty rows of W columns.
  void CreateNewBoard();
  void Clear();
  // Whether row `i` (0 on top) and column `j` hold a tile; false outside the rows and columns given.
  bool At(int i, int j) const;
  int TileCount() const;
  // One line per row: each flag as "True" or "False" followed by "-".
  std::string PrintData() const;
};

struct StoredShape {
  std::vector<ShapeData> datas;
};

// Why a shape cannot be used (empty when it can): rows matching H, each row `size` columns matching
// W, within 5 × 5, at least one tile and a tight box (no empty outer row or column).
std::string ValidateShape(const ShapeData& shape);

struct StoredShapeResult {
  bool ok = false;
  StoredShape stored;
  std::string error;
};
// Never throws: bad JSON, a field of the wrong type, an empty list or a bad shape (named by its index)
// answer !ok with the reason.
StoredShapeResult ParseStoredShape(std::string_view text);
std::string WriteStoredShape(const StoredShape& stored);

// One shape from rows of text, "X" for a tile: {"XX", "X."}; for the content tool and the tests.
ShapeData ShapeFromRows(const std::vector<std::string>& rows);

}  // namespace Quorvale::BlockFit
