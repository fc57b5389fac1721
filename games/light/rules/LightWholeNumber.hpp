#pragma once
// Whole-number fields of the light files. nlohmann converts a fraction, or a number past int's
// range, into an int unsoundly; such a field is refused with a reason instead.
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/json/JsonNumber.hpp"

namespace Quorvale::Brenlow::Puzzle {

// The value as an int; throws for a number that is not a whole number within int's range, and
// leaves other kinds (text, lists) to the reader's own type error.
inline int WholeNumber(const nlohmann::json& v, const char* key) {
  if (v.is_number_integer())
    if (auto n = engine::NumberAs<int>(v)) return *n;
  if (v.is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number within range");
  return v.get<int>();
}

// The field `key` of object `o` as an int, or `fallback` when it is missing.
inline int WholeNumberOr(const nlohmann::json& o, const char* key, int fallback) {
  if (!o.is_object()) throw std::runtime_error(std::string("no \"") + key + "\": not an object");
  auto it = o.find(key);
  return it == o.end() ? fallback : WholeNumber(*it, key);
}

}  // namespace Quorvale::Brenlow::Puzzle
