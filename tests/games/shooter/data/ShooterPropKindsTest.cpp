// The props of the shipped levels: the last fifth meets more kinds than the first, and no kind is
// left behind once the levels grow hard (each is met again after level 100).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/json/JsonText.hpp"

namespace shootertest {
namespace {

// Pieces a shot meets that are neither a wall, the gun nor a figure, by their template: a button, a
// TNT crate, a glass pane, a steel plate, a crate, the crate a rope hangs from and its weight, spikes,
// a moving platform.
const std::set<std::string> kProps = {"Switch",    "TNT",    "Glass",  "Steel",       "Crate",
                                      "HookCrate", "Weight", "Spikes", "PlatformBody"};

void CollectKinds(const nlohmann::json& node, std::set<std::string>& kinds) {
  if (!node.is_object()) return;
  if (const auto t = node.find("template"); t != node.end() && t->is_string()) {
    const std::string path = t->get<std::string>();
    const std::string name = path.substr(path.rfind('/') + 1);
    if (kProps.count(name)) kinds.insert(name);
  }
  if (const auto c = node.find("children"); c != node.end() && c->is_array())
    for (const auto& child : *c) CollectKinds(child, kinds);
}

// Each level's kinds of prop, by level number.
std::map<int, std::set<std::string>> KindsByLevel() {
  std::map<int, std::set<std::string>> out;
  for (int n = 1;; ++n) {
    const std::filesystem::path path =
        std::filesystem::path(HUB_TEST_RESOURCES) / "Gunwick" / ("Level " + std::to_string(n) + ".json");
    if (!std::filesystem::exists(path)) break;
    auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(path));
    EXPECT_FALSE(j.is_discarded()) << path;
    CollectKinds(j, out[n]);
  }
  return out;
}

std::string Join(const std::set<std::string>& s) {
  std::string out;
  for (const std::string& k : s) out += (out.empty() ? "" : ", ") + k;
  return out;
}

TEST(ShooterPropKinds, TheLastFifthMeetsMoreKindsThanTheFirstAndEveryKindComesBackAfter100) {
  const auto levels = KindsByLevel();
  ASSERT_GE(levels.size(), 150u);
  const int count = static_cast<int>(levels.size());
  const int fifth = count / 5;
  std::set<std::string> first, last, all, after100;
  for (const auto& [n, kinds] : levels) {
    all.insert(kinds.begin(), kinds.end());
    if (n <= fifth) first.insert(kinds.begin(), kinds.end());
    if (n > count - fifth) last.insert(kinds.begin(), kinds.end());
    if (n > 100) after100.insert(kinds.begin(), kinds.end());
  }
  EXPECT_GT(last.size(), first.size()) << "first fifth: " << Join(first) << "; last fifth: " << Join(last);
  std::set<std::string> missing;
  for (const std::string& k : all)
    if (!after100.count(k)) missing.insert(k);
  EXPECT_TRUE(missing.empty()) << "kinds last met by level 100: " << Join(missing);
}

}  // namespace
}  // namespace shootertest
