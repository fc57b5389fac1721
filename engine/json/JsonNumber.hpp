#pragma once
// Numbers read from files into int, float, size_t... fields. nlohmann's get<int>() converts a double
// past int's range with undefined results (1e124 into an int) and wraps a big integer silently; every
// reader takes its numbers through these instead, which refuse such a number with a reason.
//
// A whole-number type takes an integer within its range, or a float holding a whole number within it
// (2.0); a floating type takes any finite number within its range. Header-only, on nlohmann alone, so
// the games' rules libraries (which link no engine) use it too.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// What the throwing readers below throw; a reader catching std::exception reports what() as its reason.
class JsonNumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
concept JsonNumberType = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

namespace json_number_detail {
template <class J>
std::string Shown(const J& v) {
  // The number as the file wrote it, cut short: a fuzzer's 125-digit number needs no repeating.
  std::string s = v.dump();
  return s.size() > 24 ? s.substr(0, 21) + "..." : s;
}

template <JsonNumberType T>
std::string RangeText() {
  if constexpr (std::is_integral_v<T>)
    return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  else
    return "a finite number";
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace json_number_detail

// Empty, with `out` set, when `v` is a number T holds; otherwise why not ("expected a whole number from
// 0 to 4294967295, got -1"). `out` is left as it was on refusal.
template <JsonNumberType T, class J>
std::string NumberFit(const J& v, T& out) {
  using json_number_detail::RangeText;
  using json_number_detail::Shown;
  if (!v.is_number()) return "expected " + RangeText<T>() + ", got " + std::string(v.type_name());
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      const auto n = v.template get<std::uint64_t>();
      if (n <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
        out = static_cast<T>(n);
        return {};
      }
    } else if (v.is_number_integer()) {
      const auto n = v.template get<std::int64_t>();
      if (std::in_range<T>(n)) {
        out = static_cast<T>(n);
        return {};
      }
    } else {
      // A whole float within range, compared as doubles: T's limits are exact there, or (for 64-bit
      // types) rounded to a power of two, which the strict upper bound keeps out.
      const double d = v.template get<double>();
      constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
      constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
      if (std::isfinite(d) && d == std::floor(d) && d >= lo && d < hi + 1.0) {
        out = static_cast<T>(d);
        return {};
      }
      if (std::isfinite(d) && d != std::floor(d)) return "expected " + RangeText<T>() + ", got " + Shown(v);
    }
    return "expected " + RangeText<T>() + ", got " + Shown(v) + " (out of range)";
  } else {
    const double d = v.template get<double>();
    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())) {
      out = static_cast<T>(d);
      return {};
    }
    return "expected a finite number, got " + Shown(v) + " (out of range)";
  }
}

// The number as T, or none when it is not one T holds.
template <JsonNumberType T, class J>
std::optional<T> NumberAs(const J& v) {
  T out{};
  if (!NumberFit(v, out).empty()) return std::nullopt;
  return out;
}

// The number as T; throws JsonNumberError naming `what` (a key, say) with the reason.
template <JsonNumberType T, class J>
T ReadNumber(const J& v, std::string_view what) {
  T out{};
  if (std::string why = NumberFit(v, out); !why.empty()) throw JsonNumberError("\"" + std::string(what) + "\": " + why);
  return out;
}

// The field `key` of object `o` as T, or `fallback` when `o` has no such key: nlohmann's value(key,
// fallback), checked. Throws JsonNumberError when `o` is not an object or the field is no number T holds.
template <JsonNumberType T, class J>
T ReadNumberOr(const J& o, std::string_view key, T fallback) {
  if (!o.is_object()) throw JsonNumberError("\"" + std::string(key) + "\": the record is not an object");
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  return ReadNumber<T>(*it, key);
}

// `v` as T: numbers (and lists of them, nested) through ReadNumber; anything else through nlohmann's
// own get<T>(), as records and their fields (a record's own from_json reads its numbers this way too)
// and a value that is no number at all ("type must be number, but is string").
template <class T, class J>
T JsonAs(const J& v, std::string_view what) {
  if constexpr (JsonNumberType<T>) {
    if (!v.is_number()) return v.template get<T>();  // nlohmann's own type error, as the records had
    return ReadNumber<T>(v, what);
  } else if constexpr (json_number_detail::IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    if (!v.is_array()) return v.template get<T>();  // nlohmann's own type error
    T out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(JsonAs<typename T::value_type>(e, what));
    return out;
  } else {
    return v.template get<T>();
  }
}

// The record field `key` of `o` into `field`, or `fallback` when absent: nlohmann's value(key,
// fallback), with the numbers checked.
template <class T, class J>
void ReadFieldOr(const J& o, const char* key, T& field, const T& fallback) {
  if (!o.is_object()) throw JsonNumberError(std::string("\"") + key + "\": the record is not an object");
  auto it = o.find(key);
  field = it == o.end() ? fallback : JsonAs<T>(*it, key);
}

}  // namespace engine

// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT with every number read through engine::JsonAs: a
// key absent keeps the member's default, a key present must hold a value of the member's type (a
// number within its range). Writing is nlohmann's own.
#define HUB_JSON_FIELD_OR_DEFAULT(v1) \
  ::engine::ReadFieldOr(nlohmann_json_j, #v1, nlohmann_json_t.v1, nlohmann_json_default_obj.v1);
#define HUB_JSON_RECORD(Type, ...)                                                      \
  inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))            \
  }                                                                                     \
  inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) { \
    const Type nlohmann_json_default_obj{};                                             \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HUB_JSON_FIELD_OR_DEFAULT, __VA_ARGS__))   \
  }
