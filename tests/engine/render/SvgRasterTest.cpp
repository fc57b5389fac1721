// Every shipped SVG picture comes out of the rasteriser the same whatever the memory it is given held
// before. SDL_image's rasteriser reads memory it never wrote while it cuts a stroke into dashes, so a
// dashed picture showed stray streaks or not depending on the heap's history (a longer temporary folder
// was enough to change it, and a frame drawn in part then differed from the same frame drawn whole).
// The art keeps its dashes as plain paths (tools/svgdash), and this test rasterises every picture in two
// processes whose fresh memory is filled with two different bytes, by glibc's malloc or by the
// sanitizer's, and compares the pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunQuiet.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ShippedSvgs() {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(HUB_TEST_RESOURCES))
    if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// FNV-1a of the picture's pixels at that size, or 0 when it could not be rasterised.
std::uint64_t PixelHash(const fs::path& file, int size) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return 0;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size, size);
  SDL_RWclose(rw);
  if (!s) return 0;
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w * s->format->BytesPerPixel; ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  SDL_FreeSurface(s);
  return h;
}

// The sizes the art is drawn at, roughly: icons, tiles and panels.
constexpr int kSizes[] = {40, 100, 256};

// Run in a child of the test below: writes each picture's hash at each size to HUB_SVG_HASHES.
TEST(SvgRasterWorker, DISABLED_WriteHashes) {
  const char* out = std::getenv("HUB_SVG_HASHES");
  ASSERT_TRUE(out);
  std::ofstream file(out);
  for (const fs::path& svg : ShippedSvgs())
    for (int size : kSizes) file << svg.string() << ' ' << size << ' ' << PixelHash(svg, size) << '\n';
}

std::map<std::string, std::string> HashesWithFreshMemoryFilledBy(const fs::path& dir, int byte) {
  const fs::path out = dir / ("hashes-" + std::to_string(byte) + ".txt");
  const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  setenv("HUB_SVG_HASHES", out.c_str(), 1);
  setenv("MALLOC_PERTURB_", std::to_string(byte).c_str(), 1);
  setenv("ASAN_OPTIONS",
         (asan + (asan.empty() ? "" : ":") + "malloc_fill_byte=" + std::to_string(byte) +
          ":max_malloc_fill_size=268435456")
             .c_str(),
         1);
  const int rc =
      hubtest::RunQuiet({fs::read_symlink("/proc/self/exe").string(),
                         "--gtest_filter=SvgRasterWorker.DISABLED_WriteHashes", "--gtest_also_run_disabled_tests"});
  setenv("ASAN_OPTIONS", asan.c_str(), 1);
  unsetenv("MALLOC_PERTURB_");
  unsetenv("HUB_SVG_HASHES");
  EXPECT_EQ(rc, 0);
  std::map<std::string, std::string> hashes;
  std::ifstream in(out);
  for (std::string file, size, hash; in >> file >> size >> hash;) hashes[file + " at " + size] = hash;
  return hashes;
}

TEST(ShippedSvgs, RasteriseTheSameWhateverTheMemoryHeldBefore) {
  hubtest::TempDir dir;
  const auto a = HashesWithFreshMemoryFilledBy(dir.path(), 0x55);
  const auto b = HashesWithFreshMemoryFilledBy(dir.path(), 0xaa);
  ASSERT_EQ(a.size(), ShippedSvgs().size() * std::size(kSizes));
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [what, hash] : a) EXPECT_EQ(hash, b.at(what)) << what << " depends on what the memory held";
}

// The rasteriser's dashes are where it reads memory it never wrote: the art has none.
TEST(ShippedSvgs, DrawNoDashedStrokes) {
  for (const fs::path& svg : ShippedSvgs()) {
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto at = s.find("stroke-dasharray");
    EXPECT_TRUE(at == std::string::npos || s.compare(at, 24, "stroke-dasharray=\"none\"") == 0)
        << svg << ": dashed strokes come out differently from run to run; draw the dashes as paths "
        << "(tools/svgdash/expand_dashes.py)";
  }
}

}  // namespace
