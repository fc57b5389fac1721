/*
 * Loads a Tiled map by number for the test path, logging the reason when it is missing or cannot
 * be parsed, and each layer's data when it succeeds.
 */
#include "games/tripletile/LevelUltility.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace Quorvale::Tesselot {

std::optional<Level> LevelUltility::LoadLevelFromTiled(int pLevel) {
  auto text = engine::Paths::ReadResourceText("Tiled/lvl" + std::to_string(pLevel));
  if (!text) {
    engine::Log::Error("Level not found!");
    return std::nullopt;
  }
  std::string error;
  auto level = ParseTiledMap(*text, &error);
  if (!level) {
    engine::Log::Error(error);
    return std::nullopt;
  }
  for (const auto& layer : level->layerData) engine::Log::Info(layer);
  return level;
}

}  // namespace Quorvale::Tesselot
