// A run started with --seed is reproducible: the same script twice with one seed leaves the same stored
// values and the same analytics events (their clock times aside).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ClockStamp.hpp"
#include "tests/support/TempDir.hpp"

namespace {

struct RunResult {
  std::map<std::string, std::string> store;
  std::vector<std::string> analytics;
};

using hubtest::LooksLikeTime;

// The line without its "time":"..." fields.
std::string WithoutTimes(std::string line) {
  constexpr std::string_view kKey = "\"time\":\"";
  for (std::size_t at = line.find(kKey); at != std::string::npos; at = line.find(kKey, at)) {
    const std::size_t end = line.find('"', at + kKey.size());
    if (end == std::string::npos) break;
    line.erase(at, end + 1 - at);
  }
  return line;
}

RunResult RunOnce(unsigned seed, const hubtest::TempDir& dir) {
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + HUB_BINARY +
                    "\" --headless --seed " + std::to_string(seed) + " --ads fill=0.5 --data-dir \"" +
                    dir.path().string() + "\" --script \"" RUN_SCRIPTS "/seed_run.txt\" > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  RunResult run;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir.path() / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) {
          const unsigned char* t = sqlite3_column_text(st, i);
          return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string value = text(1);
        // Moments of the wall clock (when a spin was taken, when a reminder fires) differ from run to run.
        run.store[text(0)] = LooksLikeTime(value) ? "<time>" : value;
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  std::ifstream in(dir.path() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) run.analytics.push_back(WithoutTimes(line));
  return run;
}

TEST(SameSeedTest, TheSameScriptTwiceWithOneSeedStoresTheSameAndLogsTheSame) {
  hubtest::TempDir a("hub-seed-a"), b("hub-seed-b");
  RunResult first = RunOnce(3, a), second = RunOnce(3, b);
  ASSERT_TRUE(first.store.count("Spin")) << "the spin wheel was used";
  ASSERT_FALSE(first.analytics.empty());
  EXPECT_EQ(first.store, second.store);
  EXPECT_EQ(first.analytics, second.analytics);
}

}  // namespace
