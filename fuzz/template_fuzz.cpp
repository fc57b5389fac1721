// Object templates: any text handed to the template builder, with the engine's component types,
// must be refused or built, never crash.
#include <filesystem>

#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hubfuzz::Quiet();
  static const bool registered = [] {
    // Templates may use the shipped ones; nothing may land in a player's folder.
    engine::Paths::SetResourceDir(HUB_RESOURCE_DIR);
    engine::Paths::SetDataDir(std::filesystem::temp_directory_path() / "template-fuzz-data");
    engine::InstallDefaultSystems(false);
    return true;
  }();
  (void)registered;
  engine::SceneObject root("Level");
  std::vector<std::string> errors;
  engine::TemplateLoader::BuildFromText(hubfuzz::Text(data, size), root, "fuzz.json", &errors);
  return 0;
}
