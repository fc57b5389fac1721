#pragma once
// For fuzz targets over JSON records: whether a whole number a parser took in is the number the text
// holds, so a value that wrapped on the way in (a huge one read as a small one) is caught.
#include <cstdint>
#include <nlohmann/json.hpp>

namespace hubfuzz {

inline bool SameWholeNumber(const nlohmann::json& held, long long read) {
  if (held.is_number_unsigned()) return read >= 0 && held.get<std::uint64_t>() == static_cast<std::uint64_t>(read);
  if (held.is_number_integer()) return held.get<std::int64_t>() == read;
  return false;
}

}  // namespace hubfuzz
