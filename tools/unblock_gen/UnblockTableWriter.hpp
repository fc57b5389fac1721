#pragma once
// Writes the level table as the C++ source the game compiles.
#include <cstdint>
#include <string>

#include "tools/unblock_gen/UnblockTableBuilder.hpp"

namespace Quorvale::Unblock::Gen {

// The string as a C++ literal body: backslashes escaped, and "??" broken up so that it can
// never read as a trigraph.
std::string EscapeLiteral(const std::string& text);

std::string WriteTableSource(const UnblockTable& table, uint64_t seed);

}  // namespace Quorvale::Unblock::Gen
