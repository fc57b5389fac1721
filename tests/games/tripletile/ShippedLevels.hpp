/*
 * Reads resource files whole as text and parses them into levels and manifest data for the tests.
 */
#pragma once
// The shipped levels and their manifest, read from the resources.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/json/JsonText.hpp"
#include "games/tripletile/rules/TileLevel.hpp"

namespace tripletiletest {

// Levels are numbered from 1 to this count.
inline constexpr int kShipped = 200;

// A file that cannot be opened gives an empty string, so the failure shows up in the parser.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::optional<Quorvale::Tesselot::Level> ShippedLevel(int n) {
  return Quorvale::Tesselot::ParseLevel(
      ReadFile(std::string(HUB_TEST_RESOURCES) + "/Level/" + std::to_string(n) + ".json"));
}

inline nlohmann::json Manifest() {
  return engine::ParseJson<nlohmann::json>(ReadFile(std::string(HUB_TEST_RESOURCES) + "/Level/manifest.json"));
}

}  // namespace tripletiletest
