// The monkey level template: any text is refused or built strictly and read into a layout, judged
// whole against a record it could belong to; written again, it reads back to the same layout and
// the same judgement.
#include <cstdlib>
#include <filesystem>

#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "games/monkey/LevelParts.hpp"
#include "games/monkey/LevelPartsRegistry.hpp"
#include "games/monkey/LevelTemplate.hpp"
#include "games/monkey/rules/MonkeyTemplate.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvale::Monkey;
  hubfuzz::Quiet();
  static const bool registered = [] {
    engine::Paths::SetResourceDir(HUB_RESOURCE_DIR);
    engine::Paths::SetDataDir(std::filesystem::temp_directory_path() / "monkey-layout-fuzz-data");
    engine::InstallDefaultSystems(false);
    RegisterLevelParts();
    return true;
  }();
  (void)registered;
  const auto read = ReadTemplateText(hubfuzz::Text(data, size), "Level 1.json");
  if (!read.value) return 0;
  const Layout& l = read.value->layout;
  if (l.carDirection != 1 && l.carDirection != -1) std::abort();
  // A record with as many trapped monkeys as the layout holds, so the check goes past the count.
  Level record;
  record.level = 1;
  record.rescueOrigin = 3;
  record.rescue2 = static_cast<int>(l.trapped.size());
  record.rescueTarget = 1;
  const std::string reason = Validate(l, record);
  const std::string written = WriteTemplate(l, read.value->tuning);
  const auto again = ReadTemplateText(written, "Level 1.json");
  if (!again.value || !SameLayout(again.value->layout, l) || Validate(again.value->layout, record) != reason ||
      WriteTemplate(again.value->layout, again.value->tuning) != written)
    std::abort();
  return 0;
}
