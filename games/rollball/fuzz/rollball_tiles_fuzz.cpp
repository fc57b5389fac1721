// The roll-ball tile catalogue: read, every kind looked up; the openings of each kind write as text
// and read back the same.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/rollball/rules/RB_TileCatalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Quorvale::RollBall::RB_TileCatalogue;
  const auto catalogue = RB_TileCatalogue::Parse(hubfuzz::Text(data, size), nullptr);
  if (!catalogue) return 0;
  for (std::size_t t = 0; t < catalogue->kinds.size(); ++t) {
    const auto* kind = catalogue->Kind(static_cast<int>(t));
    if (kind == nullptr || kind->type != static_cast<int>(t)) std::abort();
    const auto open = RB_TileCatalogue::ParseOpenings(RB_TileCatalogue::OpeningText(kind->open));
    if (!open || *open != kind->open) std::abort();
    (void)RB_TileCatalogue::EndTemplateIndex(kind->type);
  }
  if (catalogue->Kind(-1) != nullptr || catalogue->Kind(static_cast<int>(catalogue->kinds.size())) != nullptr)
    std::abort();
  return 0;
}
