// The block-fit tutorial record (its text, shapes and the chosen one): read; a record that reads
// writes back to the same one.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/blockfit/rules/TiledMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::BlockFit;
  const TutorialResult read = ParseTutorial(hubfuzz::Text(data, size));
  if (!read.ok) return 0;
  const std::string written = WriteTutorial(read.tutorial);
  const TutorialResult again = ParseTutorial(written);
  if (!again.ok || WriteTutorial(again.tutorial) != written) std::abort();
  return 0;
}
