#pragma once
// Reading the shipped glass levels in tests, and a resource folder that is the shipped one except for
// the level files a test leaves out or replaces (links to everything else).
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonText.hpp"

namespace glassdroptest {

constexpr int kShippedLevels = 50;

inline std::filesystem::path Resources() { return HUB_TEST_RESOURCES; }
inline std::filesystem::path LayoutFile(int level) {
  return Resources() / "Shardrop" / "Levels" / ("lvl" + std::to_string(level) + ".json");
}
inline std::filesystem::path DataFile(int level) {
  return Resources() / "Shardrop" / ("lvl" + std::to_string(level) + ".json");
}
inline nlohmann::ordered_json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return engine::ParseJsonOrDiscarded<nlohmann::ordered_json>(in);
}

// Builds under `dir` a copy of the resources by links; the files named in `replace` (paths inside
// the resources) get the given text instead, or are left out when the text is empty.
inline std::filesystem::path OverlayResources(const std::filesystem::path& dir,
                                              const std::map<std::string, std::string>& replace) {
  namespace fs = std::filesystem;
  fs::path out = dir / "resources";
  auto walk = [&](auto& self, const fs::path& from, const fs::path& to) -> void {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
      fs::path rel = fs::relative(e.path(), Resources());
      bool touched = false;
      for (const auto& [path, text] : replace) touched = touched || path.rfind(rel.generic_string() + "/", 0) == 0;
      auto it = replace.find(rel.generic_string());
      if (it != replace.end()) {
        if (!it->second.empty()) std::ofstream(to / e.path().filename()) << it->second;
      } else if (touched && e.is_directory()) {
        self(self, e.path(), to / e.path().filename());
      } else {
        fs::create_symlink(e.path(), to / e.path().filename());
      }
    }
  };
  walk(walk, Resources(), out);
  return out;
}

}  // namespace glassdroptest
