#pragma once
// The hazard lists of a level layout: read from its JSON object (each list optional), written back
// only when present, and checked value by value.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "games/monkey/rules/MonkeyLayout.hpp"

namespace Quorvale::Monkey {

// Empty when every hazard list read; else the reason.
std::string ReadHazards(const nlohmann::json& layout, HazardLayout& out);
// Whether `key` names one of the hazard lists.
bool IsHazardKey(const std::string& key);
void WriteHazards(const HazardLayout& hazards, nlohmann::json& layout);
// Empty when every hazard's values can be played in `layout`; else the reason.
std::string ValidateHazards(const Layout& layout);

inline constexpr size_t kMaxHazardsOfAKind = 24;

}  // namespace Quorvale::Monkey
