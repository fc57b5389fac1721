// Each shipped level's "_solution" replay lines, run through `hub --headless --script` with the level
// chosen in the store: the win dialog opens and pays the coins of the balls left. And `glass_gen
// verify` names every level file that no longer wins or loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "games/glassdrop/rules/PlayerRecord.hpp"
#include "tests/games/glassdrop/LevelFiles.hpp"
#include "tests/support/TempDir.hpp"

namespace glassdroptest {

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
int Shell(const std::string& cmd) {
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Runs one level's replay in a folder of its own; answers the log's tail on failure, else "".
std::string ReplayLevel(int level, const fs::path& hub, const fs::path& dir) {
  auto layout = ReadJson(LayoutFile(level));
  const auto& sol = layout.at("_solution");
  int coins = Quorvale::Shardrop::RewardFor(sol.at("ballsLeft").get<int>()).coins;
  fs::create_directories(dir);
  std::ofstream script(dir / "replay.txt");
  script << "store-set Shardrop 0\nstore-set SD/LEVEL " << level - 1 << "\nstore-set SD/UNLOCKED " << level - 1
         << "\nstore-set SD/LEVELREAL " << level << "\n";
  script << "wait 5\ntap SD\n";
  for (const auto& line : sol.at("replay")) script << line.get<std::string>() << "\n";
  script << "wait 7\n";
  if (level % 7 == 0) script << "expect-active Reward\ntap Reward/Panel/nothanks\nwait 1\n";
  script << "expect-active WinGame\nexpect-text WinGame/Panel/Coin +" << coins << "\n";
  script.close();
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + hub.string() + "' --headless --data-dir '" +
                    (dir / "data").string() + "' --script '" + (dir / "replay.txt").string() + "' > '" +
                    (dir / "log.txt").string() + "' 2>&1";
  if (Shell(cmd) == 0) return "";
  std::string text = ReadAll(dir / "log.txt");
  return text.substr(text.size() > 1500 ? text.size() - 1500 : 0);
}
}  // namespace

TEST(GlassReplay, EveryShippedLevelReplayWinsInTheProgram) {
  const fs::path hub = fs::path(HUB_TEST_BINARY_DIR) / "app" / "hub";
  ASSERT_TRUE(fs::exists(hub)) << hub;
  hubtest::TempDir dir("glassdrop-replay");
  // A few programs at a time: each is one process with its own data folder.
  constexpr int kAtOnce = 4;
  for (int first = 1; first <= kShippedLevels; first += kAtOnce) {
    std::vector<std::future<std::string>> runs;
    for (int level = first; level < first + kAtOnce && level <= kShippedLevels; ++level)
      runs.push_back(std::async(std::launch::async, ReplayLevel, level, hub, dir.path() / std::to_string(level)));
    for (std::size_t i = 0; i < runs.size(); ++i) {
      std::string failure = runs[i].get();
      EXPECT_EQ(failure, "") << "level " << first + static_cast<int>(i) << " replay failed:\n" << failure;
    }
  }
}

TEST(GlassGenVerify, NamesEveryLevelFileThatNoLongerWinsOrLoadsAndFails) {
  const fs::path tool = fs::path(HUB_TEST_BINARY_DIR) / "tools" / "glass_gen" / "glass_gen";
  ASSERT_TRUE(fs::exists(tool)) << tool;
  hubtest::TempDir dir("glass-gen-verify");
  auto run = [&](const fs::path& resources, const std::string& range) {
    fs::path log = dir.path() / "log.txt";
    int rc = Shell("'" + tool.string() + "' verify '" + resources.string() + "' " + range + " > '" + log.string() +
                   "' 2>&1");
    return std::make_pair(rc, ReadAll(log));
  };
  auto [ok, okLog] = run(Resources(), "3 6");
  EXPECT_EQ(ok, 0) << okLog;

  // Level 4's drops moved off the screen, level 5's data file gone, level 6's layout not JSON.
  auto moved = ReadJson(LayoutFile(4));
  for (auto& d : moved["_solution"]["drops"]) d["x"] = 9.f;
  fs::path broken = OverlayResources(dir.path() / "broken", {{"Shardrop/Levels/lvl4.json", engine::DumpJson(moved)},
                                                             {"Shardrop/lvl5.json", ""},
                                                             {"Shardrop/Levels/lvl6.json", "{ not json"}});
  auto [rc, log] = run(broken, "3 6");
  EXPECT_EQ(rc, 1);
  EXPECT_NE(log.find("Levels/lvl4.json: its stored drops no longer win"), std::string::npos) << log;
  EXPECT_NE(log.find("Levels/lvl5.json: does not load"), std::string::npos) << log;
  EXPECT_NE(log.find("Levels/lvl6.json"), std::string::npos) << log;
  EXPECT_EQ(log.find("lvl3.json"), std::string::npos) << "a level that still wins is not named";
}

}  // namespace glassdroptest
