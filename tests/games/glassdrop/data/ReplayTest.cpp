// Each shipped level's "_solution" replay lines, run through `hub --headless --script` with the level
// chosen in the store: the win dialog opens and pays the coins of the balls left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "games/glassdrop/rules/PlayerRecord.hpp"
#include "tests/support/TempDir.hpp"

namespace glassdroptest {

TEST(GlassReplay, EveryShippedLevelReplayWinsInTheProgram) {
  const std::filesystem::path hub = std::filesystem::path(HUB_TEST_BINARY_DIR) / "app" / "hub";
  ASSERT_TRUE(std::filesystem::exists(hub)) << hub;
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::ifstream in(std::string(HUB_TEST_RESOURCES) + "/Shardrop/Levels/lvl" + std::to_string(level) + ".json");
    auto layout = nlohmann::json::parse(in);
    const auto& sol = layout.at("_solution");
    hubtest::TempDir dir("glassdrop-replay");
    int coins = Quorvale::Shardrop::RewardFor(sol.at("ballsLeft").get<int>()).coins;
    std::ofstream script(dir.path() / "replay.txt");
    script << "store-set Shardrop 0\nstore-set SD/LEVEL " << level - 1 << "\nstore-set SD/UNLOCKED " << level - 1
           << "\nstore-set SD/LEVELREAL " << level << "\n";
    script << "wait 5\ntap SD\n";
    for (const auto& line : sol.at("replay")) script << line.get<std::string>() << "\n";
    script << "wait 7\n";
    if (level % 7 == 0) script << "expect-active Reward\ntap Reward/Panel/nothanks\nwait 1\n";
    script << "expect-active WinGame\nexpect-text WinGame/Panel/Coin +" << coins << "\n";
    script.close();
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + hub.string() + "' --headless --data-dir '" +
                      (dir.path() / "data").string() + "' --script '" + (dir.path() / "replay.txt").string() + "' > '" +
                      (dir.path() / "log.txt").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    if (rc != 0) {
      std::ifstream log(dir.path() / "log.txt");
      std::string text((std::istreambuf_iterator<char>(log)), {});
      ADD_FAILURE() << "replay failed:\n" << text.substr(text.size() > 1500 ? text.size() - 1500 : 0);
    }
  }
}

}  // namespace glassdroptest
