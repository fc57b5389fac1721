#pragma once
// The records are read into whole numbers and floats by their field lists; a number past what those can
// hold would be converted with undefined results, so a tree holding one is refused before it is read.
#include <cmath>
#include <nlohmann/json.hpp>

namespace Quorvale::Shardrop {

inline bool NumbersFit(const nlohmann::json& j, int depth = 0) {
  constexpr double kLimit = 2e9;  // inside both int and float
  if (depth > 64) return false;
  if (j.is_number_float()) return std::isfinite(j.get<double>()) && std::fabs(j.get<double>()) <= kLimit;
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(kLimit);
  if (j.is_number_integer()) return std::llabs(j.get<std::int64_t>()) <= static_cast<std::int64_t>(kLimit);
  if (j.is_structured())
    for (const auto& child : j)
      if (!NumbersFit(child, depth + 1)) return false;
  return true;
}

}  // namespace Quorvale::Shardrop
