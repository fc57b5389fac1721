#pragma once
// JSON text to trees and back. nlohmann's reader and writer are templates that cost many seconds to
// compile, sanitized, in every file that calls them; these are compiled once, in JsonText.cpp, for
// J = nlohmann::json and nlohmann::ordered_json. Each behaves as the nlohmann call named beside it.
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// J::parse(text): throws nlohmann::json::parse_error on malformed text. Streams are read to their end.
template <class J = nlohmann::json>
J ParseJson(std::string_view text);
template <class J = nlohmann::json>
J ParseJson(std::istream& in);
template <class J = nlohmann::json>
J ParseJson(std::istream&& in) {
  return ParseJson<J>(in);
}

// J::parse(text, nullptr, false): malformed text gives a discarded value (is_discarded()).
template <class J = nlohmann::json>
J ParseJsonOrDiscarded(std::string_view text);
template <class J = nlohmann::json>
J ParseJsonOrDiscarded(std::istream& in);
template <class J = nlohmann::json>
J ParseJsonOrDiscarded(std::istream&& in) {
  return ParseJsonOrDiscarded<J>(in);
}

// What writing does with text that is not UTF-8: throw nlohmann::json::type_error (dump's default),
// or write U+FFFD in its place (error_handler_t::replace).
enum class InvalidUtf8 { Throw, Replace };

// j.dump(indent, ' ', false, handler): compact for indent < 0.
template <class J>
std::string DumpJson(const J& j, int indent = -1, InvalidUtf8 invalid = InvalidUtf8::Throw);

}  // namespace engine
