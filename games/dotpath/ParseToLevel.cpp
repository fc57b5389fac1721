#include "games/dotpath/ParseToLevel.hpp"

#include <optional>

#include "engine/core/Paths.hpp"

namespace Trazel {

LevelReadResult ParseToLevel::parseToLevel(const std::string& jsonPath) {
  std::optional<std::string> text = engine::Paths::ReadResourceText("Trazel/lvl" + jsonPath);
  if (!text) {
    LevelReadResult missing;
    missing.error = "missing level file";
    return missing;
  }
  LevelReadResult read = ReadLevel(*text);
  if (read.ok) {
    // Each record takes the next number; the file's own number then replaces it.
    const int numbered = Level::Numbered().levelID;
    if (read.level.levelID == 0) read.level.levelID = numbered;
  }
  return read;
}

}  // namespace Trazel
