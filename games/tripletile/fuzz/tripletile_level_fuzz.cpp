// The triple-tile level file: read, judged whole, then turned into the places of its stacks.
#include "fuzz/FuzzSupport.hpp"
#include "games/tripletile/fuzz/ParsedLevelCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return hubfuzz::CheckParsedLevel(Quorvale::Tesselot::ParseLevel(hubfuzz::Text(data, size)));
}
