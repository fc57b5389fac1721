#pragma once
// Values the program writes from the clock, which differ between two runs of the same seed.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace hubtest {

// A value that starts as a moment of the clock is written ("2026-12-20T08:15:00...").
inline bool LooksLikeTime(const std::string& v) {
  constexpr std::string_view kShape = "0000-00-00T";  // 0: any digit
  if (v.size() < kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(v[i])) : v[i] != kShape[i]) return false;
  return true;
}

}  // namespace hubtest
