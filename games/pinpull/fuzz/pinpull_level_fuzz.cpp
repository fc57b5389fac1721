// The pin-pull level record: read whole; a record that reads has its stored order counted, its
// shorter orders listed (for a few pins) and its solution written out and read back the same.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonText.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "games/pinpull/rules/PinLevel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::PinPull::Rules;
  std::string error;
  auto level = ParseLevel(hubfuzz::Text(data, size), &error);
  if (!level) return 0;
  if (level->pins.size() <= 6) (void)PullOrders(*level, 3);
  if (!level->solution) return 0;
  const int counted = CountedPulls(*level, level->solution->order);
  if (counted < 0 || counted > static_cast<int>(level->pins.size())) __builtin_trap();
  nlohmann::ordered_json file = {{"_solution", SolutionJson(*level->solution)}};
  auto again = ParseLevel(engine::DumpJson(file), &error);
  if (!again || !again->solution || again->solution->order != level->solution->order) __builtin_trap();
  return 0;
}
