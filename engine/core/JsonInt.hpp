#pragma once
// Level readers take whole numbers from JSON into int32 fields; a fraction, or a number past int32's
// range, would be turned into one unsoundly, so such a field is refused as the wrong type.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"

namespace engine {

// The first of `keys` in object `o` holding a number that is not a whole int32; null when none
// is (keys absent, or holding no number, are left to the record's own reader).
inline const char* FirstNonInt32(const nlohmann::json& o, std::initializer_list<const char*> keys) {
  if (!o.is_object()) return nullptr;
  for (const char* k : keys) {
    auto it = o.find(k);
    if (it == o.end() || !it->is_number()) continue;
    if (it->is_number_float() || !NumberAs<std::int32_t>(*it)) return k;
  }
  return nullptr;
}

}  // namespace engine
