/*
 * Turns font glyphs into the text of pixel pictures, held in memory and not written to disk here.
 * Generate takes the recipes in order and passes each glyph through rendering, cropping, averaging
 * into cells, blank marking and filling, and quantising. Images keep row 0 at the top, while cells
 * count rows from the bottom; BoxFilter makes that flip. Once the recipes are done, CategoriesFile
 * lists the pictures by their real palette sizes, so it has to run last. The first failure ends
 * the run with its reason in Output::error.
 */
#include "tools/paint_gen/PaintGenerator.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/json/JsonText.hpp"
#include "games/pixel/rules/CreatePictureWorker.hpp"
#include "games/pixel/rules/TextureUtilities.hpp"

namespace Quorvale::PixelArt::PaintGen {

namespace {

// Straight colour, not multiplied by alpha, with channels from 0 to 1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;  // row 0 at the top
};

struct FtLibrary {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  // The face goes before the library because FT_Done_FreeType also frees the faces it still owns.
  // The null checks let a half-finished opening clean up through the same path.
  ~FtLibrary() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

// Copies the pixels out, since the bitmap belongs to the face's glyph slot and the next
// FT_Load_Char replaces it.
bool RenderGlyph(FT_Face face, char32_t cp, Image& out, std::string& error) {
  if (FT_Load_Char(face, cp, FT_LOAD_COLOR) != 0) {
    error = "no glyph for code point";
    return false;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) {
    error = "glyph is not a colour bitmap";
    return false;
  }
  out.w = static_cast<int>(bm.width);
  out.h = static_cast<int>(bm.rows);
  out.px.assign(static_cast<size_t>(out.w) * out.h, {});
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      // Rows are pitch bytes apart, which can differ from width times 4. Bytes run blue, green,
      // red, alpha.
      const unsigned char* p = bm.buffer + y * bm.pitch + x * 4;
      Rgba c;
      c.a = p[3] / 255.f;
      // Dividing by alpha restores the straight colour: red 64 at alpha 128 becomes 0.5. Clear
      // pixels stay black, which avoids a division by zero and does no harm because BoxFilter
      // weights colour by alpha.
      if (p[3] > 0) {  // premultiplied in the font
        c.r = std::min(1.f, p[2] / static_cast<float>(p[3]));
        c.g = std::min(1.f, p[1] / static_cast<float>(p[3]));
        c.b = std::min(1.f, p[0] / static_cast<float>(p[3]));
      }
      out.px[static_cast<size_t>(y) * out.w + x] = c;
    }
  return true;
}

// The ink's bounding box, centred in a square.
Image CropSquare(const Image& in) {
  int x0 = in.w, y0 = in.h, x1 = -1, y1 = -1;
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x)
      if (in.px[static_cast<size_t>(y) * in.w + x].a > 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  Image out;
  // x1 is still -1 when no pixel has ink. The empty image then makes BoxFilter's pixel loops run
  // zero times and give clear cells.
  if (x1 < 0) return out;
  const int side = std::max(x1 - x0 + 1, y1 - y0 + 1);
  out.w = out.h = side;
  out.px.assign(static_cast<size_t>(side) * side, {});
  // Ink 120 wide and 100 high gives a side of 120 with 10 clear rows above and below. An odd
  // difference leaves the extra row or column at the bottom or right.
  const int ox = (side - (x1 - x0 + 1)) / 2, oy = (side - (y1 - y0 + 1)) / 2;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      out.px[static_cast<size_t>(y - y0 + oy) * side + (x - x0 + ox)] = in.px[static_cast<size_t>(y) * in.w + x];
  return out;
}

// The bin of a colour for finding a cell's main colour: eight levels a channel.
int ColourBin(const Rgba& p) {
  // The clamp matters at 1.0, which would otherwise give level 8. Colour (1, 0.5, 0) has levels 7,
  // 4, 0 and bin (7 * 8 + 4) * 8 + 0 = 480, within the 512 bins.
  auto level = [](float v) { return std::clamp(static_cast<int>(v * 8.f), 0, 7); };
  return (level(p.r) * 8 + level(p.g)) * 8 + level(p.b);
}

// Area-weighted mean over each cell's block: coverage is the mean alpha, colour the alpha-weighted
// mean, or with `sharp` the mean of the colour bin that weighs most in the block. Cell row 0 is the
// bottom of the image.
std::vector<Rgba> BoxFilter(const Image& img, int cells, bool sharp) {
  struct Bin {
    double w = 0, r = 0, g = 0, b = 0;
  };
  std::vector<Bin> bins(sharp ? 512 : 0);
  std::vector<Rgba> out(static_cast<size_t>(cells) * cells);
  const double scale = static_cast<double>(img.w) / cells;
  for (int cy = 0; cy < cells; ++cy)
    for (int cx = 0; cx < cells; ++cx) {
      // Cell edges may cut through pixels. With 128 pixels over 24 cells the scale is 5.33, so
      // cell 1 spans 5.33 to 10.67: pixels 5 and 10 weigh 0.67 each along this axis and the four
      // between weigh 1. Neighbouring cells share the cut pixels.
      const double fx0 = cx * scale, fx1 = (cx + 1) * scale;
      const double fy0 = (cells - 1 - cy) * scale, fy1 = (cells - cy) * scale;
      double wsum = 0, asum = 0, r = 0, g = 0, b = 0;
      std::fill(bins.begin(), bins.end(), Bin{});
      for (int y = static_cast<int>(fy0); y < std::min(img.h, static_cast<int>(std::ceil(fy1))); ++y) {
        const double wy = std::min<double>(y + 1, fy1) - std::max<double>(y, fy0);
        for (int x = static_cast<int>(fx0); x < std::min(img.w, static_cast<int>(std::ceil(fx1))); ++x) {
          const double wx = std::min<double>(x + 1, fx1) - std::max<double>(x, fx0);
          const double w = wx * wy;
          if (w <= 0) continue;
          const Rgba& p = img.px[static_cast<size_t>(y) * img.w + x];
          wsum += w;
          asum += w * p.a;
          r += w * p.a * p.r;
          g += w * p.a * p.g;
          b += w * p.a * p.b;
          if (sharp && p.a > 0) {
            Bin& bin = bins[static_cast<size_t>(ColourBin(p))];
            bin.w += w * p.a;
            bin.r += w * p.a * p.r;
            bin.g += w * p.a * p.g;
            bin.b += w * p.a * p.b;
          }
        }
      }
      if (sharp && asum > 0) {
        const Bin& main =
            *std::max_element(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) { return a.w < b.w; });
        // Scaling by asum / main.w cancels the division by asum below, leaving the main bin's own
        // mean colour. Coverage still comes from all the ink. main.w is above 0 here because some
        // pixel had alpha, and on equal weights the lowest bin wins.
        r = main.r * asum / main.w;
        g = main.g * asum / main.w;
        b = main.b * asum / main.w;
      }
      Rgba c;
      c.a = wsum > 0 ? static_cast<float>(asum / wsum) : 0.f;
      if (asum > 0) {
        c.r = static_cast<float>(r / asum);
        c.g = static_cast<float>(g / asum);
        c.b = static_cast<float>(b / asum);
      }
      out[static_cast<size_t>(cy) * cells + cx] = c;
    }
  return out;
}

std::string PicturePath(const Recipe& r) { return std::string("paint/pictures/") + r.id + ".csv"; }

// A picture's cells before quantising: each one's colour, and which stay blank.
struct Cells {
  std::vector<char> blank;
  std::vector<Rgb> colours;
};

// Over the category's backdrop for a recipe that has one, else blank under half coverage.
Cells ColourCells(const Recipe& r, const std::vector<Rgba>& cells) {
  Cells out{std::vector<char>(cells.size(), 0), std::vector<Rgb>(cells.size())};
  const Rgb back = Categories()[r.category].backdrop;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Rgba& c = cells[i];
    if (r.backdrop) {
      out.colours[i] = {c.r * c.a + back.r * (1 - c.a), c.g * c.a + back.g * (1 - c.a), c.b * c.a + back.b * (1 - c.a)};
    } else if (c.a < 0.5f) {
      // The colour stays at its default until FillBlanks replaces it.
      out.blank[i] = 1;
    } else {
      out.colours[i] = {c.r, c.g, c.b};
    }
  }
  return out;
}

// Blank cells take the colour of the nearest inked cell, so they add no colour of their own.
void FillBlanks(int n, Cells& cells) {
  // A breadth-first spread from all inked cells at once, so each blank is reached first from a
  // cell with the fewest up, down, left or right steps to it. If no cell is inked the queue starts
  // empty and the colours stay as they are.
  std::deque<int> queue;
  std::vector<char> filled(cells.blank.size(), 0);
  for (size_t i = 0; i < cells.blank.size(); ++i)
    if (!cells.blank[i]) {
      filled[i] = 1;
      queue.push_back(static_cast<int>(i));
    }
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % n, y = i / n;
    const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (auto& m : next) {
      if (m[0] < 0 || m[1] < 0 || m[0] >= n || m[1] >= n) continue;
      const int j = m[1] * n + m[0];
      if (filled[j]) continue;
      // Marked on queueing rather than on leaving the queue, so a cell enters once and a later
      // neighbour can't overwrite its colour.
      filled[j] = 1;
      cells.colours[j] = cells.colours[i];
      queue.push_back(j);
    }
  }
}

struct Palette {
  std::vector<PaletteItem> items;
  int blankIndex = -1;  // the item of the blank cells, or -1
};

// The game's own quantiser over the cells. Blank cells leave their items; an item left with no cell
// is dropped; the blank item goes last.
Palette Quantise(const Recipe& r, int n, const Cells& cells) {
  CreatePictureWorker job;
  job.InTexture = cells.colours;
  job.InTextureWidth = job.InTextureHeight = n;
  job.MaxPaletteSize = r.colors;
  job.MinPaletteDiff = 0.1f;
  job.Start();
  // The output items are read only after Join, when the job has ended.
  job.Join();
  Palette out;
  PaletteItem blankItem;
  for (const PaletteItem& item : job.OutPaletteItems) {
    PaletteItem kept(item.color);
    for (size_t k = 0; k < item.xCoords.size(); ++k) {
      const int x = item.xCoords[k], y = item.yCoords[k];
      if (cells.blank[static_cast<size_t>(y) * n + x])
        blankItem.AddCoords(x, y);
      else
        kept.AddCoords(x, y);
    }
    if (!kept.xCoords.empty()) out.items.push_back(std::move(kept));
  }
  if (!blankItem.xCoords.empty()) {
    // Taken before the push, so it is the index the blank item is about to get: after five colours
    // it is 5.
    out.blankIndex = static_cast<int>(out.items.size());
    out.items.push_back(std::move(blankItem));
  }
  return out;
}

struct Made {
  // Points into the static table of Recipes(), which outlives the run.
  const Recipe* recipe;
  int colours;
};

// Each category's list rises by size, then palette, then recipe order.
std::string CategoriesFile(const std::vector<Made>& made) {
  nlohmann::ordered_json cats = nlohmann::ordered_json::array();
  for (size_t c = 0; c < Categories().size(); ++c) {
    std::vector<Made> list;
    // A recipe with alsoIn set enters two lists, both naming the same file.
    for (const Made& m : made)
      if (m.recipe->category == static_cast<int>(c) || m.recipe->alsoIn == static_cast<int>(c)) list.push_back(m);
    // Sorts by the colours the quantiser really kept, not the recipe's limit. Stability keeps
    // recipe order on ties, which relies on Generate adding pictures in that order.
    std::stable_sort(list.begin(), list.end(), [](const Made& a, const Made& b) {
      return std::make_pair(a.recipe->size, a.colours) < std::make_pair(b.recipe->size, b.colours);
    });
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const Made& m : list) files.push_back(PicturePath(*m.recipe));
    const CategoryDef& d = Categories()[c];
    cats.push_back({{"displayName", d.displayName},
                    {"onSprite", d.onSprite},
                    {"offSprite", d.offSprite},
                    {"pictureFiles", files}});
  }
  nlohmann::ordered_json root;
  root["categories"] = cats;
  return engine::DumpJson(root, 2) + "\n";
}

}  // namespace

Output Generate(const std::string& fontPath) {
  Output out;
  FtLibrary ft;
  if (FT_Init_FreeType(&ft.lib) != 0 || FT_New_Face(ft.lib, fontPath.c_str(), 0, &ft.face) != 0) {
    out.error = "cannot open the font " + fontPath;
    return out;
  }
  if (ft.face->num_fixed_sizes < 1 || FT_Select_Size(ft.face, 0) != 0) {
    out.error = "the font has no bitmap strike";
    return out;
  }
  std::vector<Made> made;
  for (const Recipe& r : Recipes()) {
    Image glyph;
    std::string why;
    if (!RenderGlyph(ft.face, r.codePoint, glyph, why)) {
      // Pictures finished earlier remain in out.files, so a caller must look at error before using
      // the files.
      out.error = std::string(r.id) + ": " + why;
      return out;
    }
    const int n = r.size;
    Cells cells = ColourCells(r, BoxFilter(CropSquare(glyph), n, r.sharp));
    // Must come before Quantise, which hands every cell to the quantiser, blanks included;
    // unfilled ones would bring in their default colour and could use up a palette entry.
    FillBlanks(n, cells);
    const Palette p = Quantise(r, n, cells);
    // The blank item is not a colour to paint, so it isn't counted.
    const int palette = static_cast<int>(p.items.size()) - (p.blankIndex >= 0 ? 1 : 0);
    out.files[PicturePath(r)] = TextureUtilities::PictureFileText(r.id, n, n, p.items, p.blankIndex, r.price > 0,
                                                                  r.price, r.award > 0, r.award);
    made.push_back({&r, palette});
  }
  out.files["paint/categories.json"] = CategoriesFile(made);
  return out;
}

}  // namespace Quorvale::PixelArt::PaintGen
