// The real program run headless from a script, one fresh data folder per run: level 185 entered from
// the hub, its objects dumped a second into the level and again six seconds later. The chances an
// attempt draws (whether the tornado comes in, where the monkeys wander) follow the run's --seed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonText.hpp"
#include "tests/support/RunQuiet.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

struct Attempt {
  bool ran = false;
  bool tornadoCameIn = false;
  std::map<std::string, nlohmann::json> positions;  // the level's objects a second in
};

std::map<std::string, nlohmann::json> LevelPositions(const fs::path& dump) {
  std::map<std::string, nlohmann::json> out;
  std::ifstream in(dump);
  const auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(in);
  if (j.is_discarded() || !j.contains("objects")) return out;
  for (const auto& o : j["objects"]) {
    const std::string path = o.value("path", "");
    if (path.rfind("GameManager/Level 185/", 0) == 0) out[path] = o["position"];
  }
  return out;
}

Attempt FirstAttemptAt185(std::uint64_t seed) {
  hubtest::TempDir dir("monkey-run-" + std::to_string(seed));
  std::ofstream(dir.path() / "s.txt") << "wait 5\n"
                                         "store-set FirstTime-1490 1\n"
                                         "store-set \"MONKEY LEVEL CURRENT\" 184\n"
                                         "store-set \"MONKEY LEVEL UNLOCK\" 184\n"
                                         "tap Monkey\n"
                                         "wait 5\n"
                                         "dump " +
                                             (dir.path() / "a.json").string() +
                                             "\n"
                                             "wait 6\n"
                                             "dump " +
                                             (dir.path() / "b.json").string() + "\n";
  fs::create_directories(dir.path() / "data");
  Attempt a;
  a.ran = hubtest::RunQuiet({std::string(HUB_TEST_BINARY_DIR) + "/app/hub", "--headless", "--seed",
                             std::to_string(seed), "--data-dir", (dir.path() / "data").string(), "--script",
                             (dir.path() / "s.txt").string()}) == 0;
  a.positions = LevelPositions(dir.path() / "a.json");
  const auto later = LevelPositions(dir.path() / "b.json");
  const std::string funnel = "GameManager/Level 185/TornadoMovement1/Funnel";
  if (a.positions.count(funnel) && later.count(funnel)) {
    const float x0 = a.positions[funnel][0].get<float>(), x1 = later.at(funnel)[0].get<float>();
    // Waiting outside it only sways by a few hundredths.
    a.tornadoCameIn = std::fabs(x1 - x0) > 1.f;
  }
  return a;
}

TEST(MonkeyRuns, TheFirstAttemptsChancesFollowTheSeed) {
  // The same seed twice: the very same attempt.
  const Attempt first = FirstAttemptAt185(11), again = FirstAttemptAt185(11);
  ASSERT_TRUE(first.ran && again.ran);
  ASSERT_TRUE(first.positions.count("GameManager/Level 185/TornadoMovement1/Funnel")) << "level 185 was not shown";
  ASSERT_TRUE(first.positions.count("GameManager/Level 185/Monkey1"));
  EXPECT_EQ(first.positions, again.positions);
  EXPECT_EQ(first.tornadoCameIn, again.tornadoCameIn);
  // Other seeds: the monkeys stand elsewhere, and the tornado stays out in some runs and comes in in others.
  int cameIn = first.tornadoCameIn ? 1 : 0, stayedOut = first.tornadoCameIn ? 0 : 1;
  for (std::uint64_t seed : {12u, 13u, 14u, 15u, 16u}) {
    const Attempt other = FirstAttemptAt185(seed);
    ASSERT_TRUE(other.ran) << seed;
    EXPECT_NE(other.positions.at("GameManager/Level 185/Monkey1"), first.positions.at("GameManager/Level 185/Monkey1"))
        << seed;
    (other.tornadoCameIn ? cameIn : stayedOut) += 1;
  }
  EXPECT_GT(cameIn, 0);
  EXPECT_GT(stayedOut, 0);
}

}  // namespace
