// The light cell catalogue: read, every type looked up; four quarter turns bring a cell's openings
// back where they were.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/light/rules/LightCellCatalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Brenlow::Puzzle;
  const CatalogueReadResult read = ReadCatalogue(hubfuzz::Text(data, size));
  if (!read.catalogue) return 0;
  const CellCatalogue& c = *read.catalogue;
  for (int type = 1; type <= c.size(); ++type) {
    const CellKind* kind = c.Find(type);
    if (kind == nullptr || kind->type != type) std::abort();
    if (Turn(kind->direction, 4) != kind->direction) std::abort();
    (void)Turn(kind->direction, kind->numberOfRotate);
  }
  if (c.Find(0) != nullptr || c.Find(c.size() + 1) != nullptr) std::abort();
  return 0;
}
