#pragma once
// Builds the shipped pictures: each recipe's emoji glyph (136 x 128 BGRA) cropped to its ink, box
// filtered into square cells (under half coverage is blank; a sharp recipe's cell takes its main
// colour), quantised, and written with the game's writer; plus the category list. Deterministic: the
// same font gives the same bytes.
#include <map>
#include <string>
#include <vector>

#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt::PaintGen {

struct Recipe {
  const char* id;
  char32_t codePoint;
  int category;   // index into Categories()
  int size;       // cells a side
  int colors;     // largest palette
  int price;      // 0: free
  int award;      // 0: none
  bool backdrop;  // no blank cells: the glyph sits on a flat colour of our own
  int alsoIn;     // a second category listing the same file, or -1
  // Each cell takes the glyph's colour that covers most of it rather than the mean of its colours,
  // so small features (eyes, ribbons, a string) keep their own colour instead of smearing.
  bool sharp = false;
};

struct CategoryDef {
  const char* displayName;
  const char* onSprite;
  const char* offSprite;
  Rgb backdrop;
};

const std::vector<Recipe>& Recipes();
const std::vector<CategoryDef>& Categories();

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

struct Output {
  std::map<std::string, std::string> files;  // path under resources/ -> text
  std::string error;
};

// Every picture file and paint/categories.json, as text.
Output Generate(const std::string& fontPath);

}  // namespace Quorvale::PixelArt::PaintGen
