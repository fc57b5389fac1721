#pragma once
// What the countdown shows: "MM:SS" (red below 30 seconds) or "SS"; any other format leaves the
// text as it is (none).
#include <optional>
#include <string>

namespace Quorvale::Brenlow::Puzzle {

std::optional<std::string> ClockText(int timeCount, const std::string& format);

}  // namespace Quorvale::Brenlow::Puzzle
