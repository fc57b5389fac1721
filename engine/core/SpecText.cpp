/*
 * Turns flag text into lists, key=value pairs or numbers, refusing a malformed text as a whole.
 * The two splitters share one kind of scan: `at` marks where the next item starts, and it passes
 * the end of the text only after the last item has been taken. Nothing is kept between calls, and
 * `why` is written only on a refusal.
 */
#include "engine/core/SpecText.hpp"

#include <algorithm>
#include <charconv>

namespace engine::SpecText {

namespace {
std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }
}  // namespace

std::optional<std::vector<std::string>> Parts(std::string_view list, char sep, std::string& why) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  // The bound includes size(), so "a+" split at '+' still yields an empty item at 2 and is
  // refused, as is an empty list.
  while (at <= list.size()) {
    const std::size_t end = std::min(list.find(sep, at), list.size());
    std::string part(list.substr(at, end - at));
    if (part.empty()) {
      why = "an empty item in " + Quoted(list);
      return std::nullopt;
    }
    if (std::find(parts.begin(), parts.end(), part) != parts.end()) {
      why = Quoted(part) + " is given twice";
      return std::nullopt;
    }
    parts.push_back(std::move(part));
    at = end + 1;
  }
  return parts;
}

std::optional<std::vector<Setting>> Settings(std::string_view spec, std::string& why) {
  std::vector<Setting> settings;
  // Without this return the loop would see one empty item and refuse the text.
  if (spec.empty()) return settings;
  // Keys must differ, so split at the commas first and compare keys, not whole items.
  std::size_t at = 0;
  while (at <= spec.size()) {
    const std::size_t end = std::min(spec.find(',', at), spec.size());
    const std::string_view item = spec.substr(at, end - at);
    at = end + 1;
    if (item.empty()) {
      why = "an empty item in " + Quoted(spec);
      return std::nullopt;
    }
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      why = Quoted(item) + " is not key=value";
      return std::nullopt;
    }
    // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c".
    Setting s{std::string(item.substr(0, eq)), std::string(item.substr(eq + 1))};
    for (const Setting& earlier : settings)
      if (earlier.key == s.key) {
        why = s.key + " is given twice";
        return std::nullopt;
      }
    settings.push_back(std::move(s));
  }
  return settings;
}

bool PlainDecimal(std::string_view text, double& out) {
  if (text.empty() || text.size() > 16) return false;
  const std::size_t point = text.find('.');
  auto digits = [](std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // from_chars alone would take "-1", "1e5" or "inf", so the shape is checked first; "1." and ".5"
  // fail on their empty side.
  if (point == std::string_view::npos ? !digits(text)
                                      : !digits(text.substr(0, point)) || !digits(text.substr(point + 1)))
    return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace engine::SpecText
