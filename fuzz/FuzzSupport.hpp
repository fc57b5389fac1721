#pragma once
// Shared by the fuzz targets (fuzz/ and each game's fuzz/ folder): quiet logs, the input as text and a
// shipped file's text.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"

namespace hubfuzz {

// Called once per input: logging every refused input would be most of the time spent.
inline void Quiet() {
  static const bool once = [] {
    engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    return true;
  }();
  (void)once;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A shipped resource file a target judges its input against ("Light/cells.json"); "" when missing.
inline std::string ShippedText(const std::string& path) {
  std::ifstream in(std::string(HUB_RESOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace hubfuzz
