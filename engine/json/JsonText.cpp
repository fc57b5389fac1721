/*
 * Parses JSON text into nlohmann trees and writes trees back as text. The stream forms read their
 * input into one string and hand it to the text forms. The template bodies are kept out of the
 * header, so callers link against the instantiations at the end.
 */
#include "engine/json/JsonText.hpp"

#include <istream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Streams are read whole first, so that one parser (over characters in memory) serves every caller.
std::string ReadAll(std::istream& in) {
  // Stream buffer iterators skip no whitespace, so string contents arrive intact; reading starts
  // at the stream's current position.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

template <class J>
J ParseJson(std::string_view text) {
  // The view's length bounds the parse, so the text needs no terminating null.
  return J::parse(text.data(), text.data() + text.size());
}

template <class J>
J ParseJson(std::istream& in) {
  return ParseJson<J>(ReadAll(in));
}

template <class J>
J ParseJsonOrDiscarded(std::string_view text) {
  return J::parse(text.data(), text.data() + text.size(), nullptr, false);
}

template <class J>
J ParseJsonOrDiscarded(std::istream& in) {
  return ParseJsonOrDiscarded<J>(ReadAll(in));
}

template <class J>
std::string DumpJson(const J& j, int indent, InvalidUtf8 invalid) {
  return j.dump(indent, ' ', false,
                invalid == InvalidUtf8::Replace ? J::error_handler_t::replace : J::error_handler_t::strict);
}

// A further J needs its own set of these lines, or its callers fail to link.
template nlohmann::json ParseJson<nlohmann::json>(std::string_view);
template nlohmann::json ParseJson<nlohmann::json>(std::istream&);
template nlohmann::json ParseJsonOrDiscarded<nlohmann::json>(std::string_view);
template nlohmann::json ParseJsonOrDiscarded<nlohmann::json>(std::istream&);
template std::string DumpJson<nlohmann::json>(const nlohmann::json&, int, InvalidUtf8);

template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view);
template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::istream&);
template nlohmann::ordered_json ParseJsonOrDiscarded<nlohmann::ordered_json>(std::string_view);
template nlohmann::ordered_json ParseJsonOrDiscarded<nlohmann::ordered_json>(std::istream&);
template std::string DumpJson<nlohmann::ordered_json>(const nlohmann::ordered_json&, int, InvalidUtf8);

}  // namespace engine
