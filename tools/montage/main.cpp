// montage OUT.png COLUMNS TILE_WIDTH IN.png...
// Lays the pictures out in rows of COLUMNS, each scaled to TILE_WIDTH pixels wide (heights follow the
// first picture's proportions), on a dark ground with a small gap, and writes the grid as a PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kGap = 8;

bool ParseCount(const char* text, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int columns = 0, tileWidth = 0;
  if (argc < 5 || !ParseCount(argv[2], 1, 64, columns) || !ParseCount(argv[3], 16, 2048, tileWidth)) {
    std::fprintf(stderr, "usage: %s OUT.png COLUMNS(1-64) TILE_WIDTH(16-2048) IN.png...\n", argv[0]);
    return 2;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "montage: no PNG support: %s\n", IMG_GetError());
    return 1;
  }
  std::vector<Surface> pictures;
  for (int i = 4; i < argc; ++i) {
    SDL_Surface* loaded = IMG_Load(argv[i]);
    if (!loaded) {
      std::fprintf(stderr, "montage: cannot read %s: %s\n", argv[i], IMG_GetError());
      return 1;
    }
    pictures.emplace_back(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    SDL_FreeSurface(loaded);
  }
  const int tileHeight = tileWidth * pictures.front()->h / pictures.front()->w;
  const int count = static_cast<int>(pictures.size());
  const int rows = (count + columns - 1) / columns;
  const int cols = count < columns ? count : columns;
  Surface grid(SDL_CreateRGBSurfaceWithFormat(0, kGap + cols * (tileWidth + kGap), kGap + rows * (tileHeight + kGap),
                                              32, SDL_PIXELFORMAT_ARGB8888),
               &SDL_FreeSurface);
  SDL_FillRect(grid.get(), nullptr, SDL_MapRGB(grid->format, 0x1d, 0x1f, 0x2b));
  for (int i = 0; i < count; ++i) {
    SDL_Rect to{kGap + (i % columns) * (tileWidth + kGap), kGap + (i / columns) * (tileHeight + kGap), tileWidth,
                tileHeight};
    SDL_SetSurfaceBlendMode(pictures[static_cast<std::size_t>(i)].get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(pictures[static_cast<std::size_t>(i)].get(), nullptr, grid.get(), &to);
  }
  if (IMG_SavePNG(grid.get(), argv[1]) != 0) {
    std::fprintf(stderr, "montage: cannot write %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  IMG_Quit();
  return 0;
}
