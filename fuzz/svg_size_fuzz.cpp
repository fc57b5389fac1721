// The declared size of a picture, read before anything is rasterised.
#include "engine/render/SvgSize.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto declared = engine::SvgSize::Declared(hubfuzz::Text(data, size))) (void)declared->Fits();
  return 0;
}
