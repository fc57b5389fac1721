// The roll-ball level file: the level and its stored solution read, the level judged whole against
// the shipped tile catalogue; what reads writes back to itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.hpp"
#include "games/rollball/rules/RB_LevelFile.hpp"

namespace {
const Quorvale::RollBall::RB_TileCatalogue& Catalogue() {
  static const Quorvale::RollBall::RB_TileCatalogue catalogue = [] {
    auto c = Quorvale::RollBall::RB_TileCatalogue::Parse(hubfuzz::ShippedText("rollball/tiles.json"), nullptr);
    if (!c) std::abort();  // the shipped catalogue must read
    return *c;
  }();
  return catalogue;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Quorvale::RollBall::RB_LevelFile;
  const std::string_view text = hubfuzz::Text(data, size);
  const auto level = RB_LevelFile::Parse(text, nullptr);
  const auto solution = RB_LevelFile::ParseSolution(text, nullptr);
  if (!level) return 0;
  (void)RB_LevelFile::Validate(*level, Catalogue());
  const auto steps = solution.value_or(std::vector<Quorvale::RollBall::SolutionStep>{});
  const std::string written = RB_LevelFile::Write(*level, steps);
  const auto again = RB_LevelFile::Parse(written, nullptr);
  const auto againSteps = RB_LevelFile::ParseSolution(written, nullptr);
  if (!again || !againSteps || RB_LevelFile::Write(*again, *againSteps) != written) std::abort();
  return 0;
}
