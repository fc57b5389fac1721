// The light level file: read, judged whole against the shipped cell catalogue; a level that reads
// writes back to itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/light/rules/LightLevel.hpp"

namespace {
const Quorvale::Brenlow::Puzzle::CellCatalogue& Catalogue() {
  static const Quorvale::Brenlow::Puzzle::CellCatalogue catalogue = [] {
    auto read = Quorvale::Brenlow::Puzzle::ReadCatalogue(hubfuzz::ShippedText("Light/cells.json"));
    if (!read.catalogue) std::abort();  // the shipped catalogue must read
    return *read.catalogue;
  }();
  return catalogue;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Brenlow::Puzzle;
  const LevelReadResult read = ReadLevel(hubfuzz::Text(data, size));
  if (!read.ok) return 0;
  const std::string reason = Validate(read.level, Catalogue());
  if (reason.empty())
    for (std::size_t i = 0; i < read.level.grid.size(); ++i) {
      auto [x, y] = SlotPosition(static_cast<int>(i), read.level.row);
      if (x < 0 || x >= read.level.col || y < 0 || y >= read.level.row) std::abort();
    }
  const std::string written = WriteLevel(read.level);
  const LevelReadResult again = ReadLevel(written);
  if (!again.ok || WriteLevel(again.level) != written) std::abort();
  if (Validate(again.level, Catalogue()) != reason) std::abort();
  return 0;
}
