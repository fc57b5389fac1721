#pragma once
// The tile art, drawn from the catalogue's own openings so the pictures never disagree with the rules.
#include <filesystem>
#include <string>

#include "games/rollball/rules/RB_TileCatalogue.hpp"

namespace Quorvale::RollBall {

class RB_TileArt {
 public:
  // One 100 x 100 SVG: plain or bolted plate, with grooves for the open sides.
  static std::string TileSvg(const Openings& open, bool bolted);
  static std::string RotorSvg(const Openings& open);
  static std::string TurnBaseSvg();
  static std::string EndSvg(const Openings& open, bool start);
  static std::string ArrowSvg();
  static std::string LauncherSvg();
  // Writes every sprite the catalogue names below resources/; the count, or -1 on a write failure.
  static int WriteAll(const RB_TileCatalogue& catalogue, const std::filesystem::path& resources);
};

}  // namespace Quorvale::RollBall
