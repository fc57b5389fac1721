// The shop catalogues, read as each kind of skin.
#include "fuzz/FuzzSupport.hpp"
#include "hub/services/shop/ShopCatalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hubfuzz::Quiet();
  const std::string text(hubfuzz::Text(data, size));
  for (int kind = 0; kind <= static_cast<int>(Quorvale::TypeItem::BALL_SD); ++kind) {
    std::string error;
    (void)Quorvale::ShopCatalogue::Parse(text, static_cast<Quorvale::TypeItem>(kind), &error);
  }
  return 0;
}
