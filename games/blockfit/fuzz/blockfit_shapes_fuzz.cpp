// The block-fit shape catalogue: read (each shape judged as it is read); a catalogue that reads
// writes back to the same one.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/blockfit/rules/ShapeData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::BlockFit;
  const StoredShapeResult read = ParseStoredShape(hubfuzz::Text(data, size));
  if (!read.ok) return 0;
  for (const ShapeData& s : read.stored.datas)
    if (!ValidateShape(s).empty()) std::abort();
  const std::string written = WriteStoredShape(read.stored);
  const StoredShapeResult again = ParseStoredShape(written);
  if (!again.ok || WriteStoredShape(again.stored) != written) std::abort();
  return 0;
}
