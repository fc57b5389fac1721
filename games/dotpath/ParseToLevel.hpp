#pragma once
// Reads a level file from the app's resources, "Trazel/lvl" followed by the given text.
#include <string>

#include "games/dotpath/rules/Level.hpp"

namespace Trazel {

class ParseToLevel {
 public:
  std::string path;  // kept for the asset; nothing reads it

  // The record checked whole; a missing, unreadable or unplayable file answers !ok with the reason.
  static LevelReadResult parseToLevel(const std::string& jsonPath);
};

}  // namespace Trazel
