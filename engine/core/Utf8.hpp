#pragma once
// Text from outside (files, the command line, the clipboard) is not known to be UTF-8; what the app
// shows, logs or writes as JSON must be.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length of the well-formed UTF-8 sequence at text[i] (1 to 4), or 0: a stray continuation byte, a
// cut sequence, an overlong form, a surrogate or a code point past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

bool IsValidUtf8(std::string_view text);

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Replaces in place; answers whether anything was replaced. Valid text is left untouched and not copied.
bool MakeValidUtf8(std::string& text);

}  // namespace engine
