#pragma once
// The files the app ships, as a test target sees them: HUB_TEST_RESOURCES names the resources folder.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace hubtest {

// The text of a shipped file by its path below the resources folder; none when it cannot be read.
inline std::optional<std::string> ReadShipped(const std::string& relative) {
  std::ifstream in(std::string(HUB_TEST_RESOURCES) + "/" + relative, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every shipped regular file with one of the endings (".wav"), as a resource path without its ending.
inline std::vector<std::string> ShippedResources(std::initializer_list<const char*> endings) {
  namespace fs = std::filesystem;
  const fs::path root = HUB_TEST_RESOURCES;
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    bool wanted = false;
    for (const char* e : endings) wanted = wanted || ext == e;
    if (wanted) out.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
  }
  return out;
}

}  // namespace hubtest
