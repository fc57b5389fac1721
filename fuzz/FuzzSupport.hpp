#pragma once
// Shared by the fuzz targets: quiet logs and the input as text.
#include <cstddef>
#include <cstdint>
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

}  // namespace hubfuzz
