// The block-fit tutorial map (Tiled format): read for the game's board, its cells placed on the
// board; a map that reads writes back to the same one.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/TiledMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::BlockFit;
  constexpr int w = BlockBoard::kW, h = BlockBoard::kH;
  const TiledMapResult read = ParseTiledMap(hubfuzz::Text(data, size), w * h);
  if (!read.ok) return 0;
  for (auto [x, y] : TutorialCells(read.map, w, h))
    if (x < 0 || x >= w || y < 0 || y >= h) std::abort();
  const std::string written = WriteTiledMap(read.map);
  const TiledMapResult again = ParseTiledMap(written, w * h);
  if (!again.ok || WriteTiledMap(again.map) != written) std::abort();
  return 0;
}
