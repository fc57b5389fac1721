// The monkey level layout: read, judged whole against a record it could belong to, written and read
// back to the same layout.
#include <cstdlib>

#include "fuzz/FuzzJson.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Monkey;
  const std::string_view text = hubfuzz::Text(data, size);
  const auto read = ReadLayout(text);
  if (!read.value) return 0;
  const Layout& l = *read.value;
  const auto json = nlohmann::json::parse(text);
  if (json.contains("carDirection") && !hubfuzz::SameWholeNumber(json.at("carDirection"), l.carDirection)) std::abort();
  // A record with as many trapped monkeys as the layout holds, so the check goes past the count.
  Level record;
  record.level = 1;
  record.rescueOrigin = 3;
  record.rescue2 = static_cast<int>(l.trapped.size());
  record.rescueTarget = 1;
  const std::string reason = Validate(l, record);
  const std::string written = WriteLayout(l);
  const auto again = ReadLayout(written);
  if (!again.value || WriteLayout(*again.value) != written || Validate(*again.value, record) != reason) std::abort();
  return 0;
}
