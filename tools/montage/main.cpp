// montage OUT.png COLUMNS TILE_WIDTH IN.png...
// Lays the pictures out in rows of COLUMNS, each scaled to TILE_WIDTH pixels wide (heights follow the
// first picture's proportions), on a dark ground with a small gap, and writes the grid as a PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/Args.hpp"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The gap is in pixels and also serves as the outer margin: the grid is 8 wide before the first
// tile, and each tile brings its own 8 after it.
constexpr int kGap = 8;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  int columns = 0, tileWidth = 0;
  toolargs::Parser parser("montage", "Lays the pictures out in rows of COLUMNS, each TILE_WIDTH pixels wide.");
  parser.Positional("OUT.png COLUMNS TILE_WIDTH IN.png...", "", words, 4).Check([&]() -> std::string {
    const std::optional<int> c = toolargs::ParseNumber(words[1], 1, 64);
    const std::optional<int> w = toolargs::ParseNumber(words[2], 16, 2048);
    if (!c || !w) return "COLUMNS is from 1 to 64, TILE_WIDTH from 16 to 2048";
    columns = *c;
    tileWidth = *w;
    return "";
  });
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "montage: no PNG support: %s\n", IMG_GetError());
    return 1;
  }
  std::vector<Surface> pictures;
  // The first three words are the output, the columns and the width, so pictures start at index 3.
  // Argument order becomes grid order, and one unreadable picture ends the run before anything is
  // written.
  for (std::size_t i = 3; i < words.size(); ++i) {
    SDL_Surface* loaded = IMG_Load(words[i].c_str());
    if (!loaded) {
      std::fprintf(stderr, "montage: cannot read %s: %s\n", words[i].c_str(), IMG_GetError());
      return 1;
    }
    // The conversion makes a new surface in the grid's own pixel format, so the loaded one is
    // freed at once and the vector owns only the copy.
    pictures.emplace_back(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    SDL_FreeSurface(loaded);
  }
  // Multiplying before dividing keeps the proportion in whole numbers: an 800x600 first picture at
  // width 320 gives 320 * 600 / 800 = 240. Later pictures of another shape are stretched to fit.
  const int tileHeight = tileWidth * pictures.front()->h / pictures.front()->w;
  const int count = static_cast<int>(pictures.size());
  // Rounds up so that a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (count + columns - 1) / columns;
  const int cols = count < columns ? count : columns;
  Surface grid(SDL_CreateRGBSurfaceWithFormat(0, kGap + cols * (tileWidth + kGap), kGap + rows * (tileHeight + kGap),
                                              32, SDL_PIXELFORMAT_ARGB8888),
               &SDL_FreeSurface);
  SDL_FillRect(grid.get(), nullptr, SDL_MapRGB(grid->format, 0x1d, 0x1f, 0x2b));
  for (int i = 0; i < count; ++i) {
    SDL_Rect to{kGap + (i % columns) * (tileWidth + kGap), kGap + (i / columns) * (tileHeight + kGap), tileWidth,
                tileHeight};
    // Without blending, the source's alpha is copied as it is, so see-through areas stay
    // see-through in the grid instead of showing the dark ground.
    SDL_SetSurfaceBlendMode(pictures[static_cast<std::size_t>(i)].get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(pictures[static_cast<std::size_t>(i)].get(), nullptr, grid.get(), &to);
  }
  if (IMG_SavePNG(grid.get(), words[0].c_str()) != 0) {
    std::fprintf(stderr, "montage: cannot write %s: %s\n", words[0].c_str(), IMG_GetError());
    return 1;
  }
  IMG_Quit();
  return 0;
}
