// The exerciser's printed script, run by the real hub, replays the run: for passing seeds and for
// seeds made to fail (a stored key held to a range it leaves), the hub's replay ends with the same
// objects (the script command `dump`) and the same store as the exerciser's own run. And a seed whose
// process ends without doing what was asked fails, whatever its exit status.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "tests/support/ClockStamp.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/exerciser/SeedOutcome.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using hubtest::LooksLikeTime;

// The word after the first "--ads " that has one, or nothing.
std::string AdsOf(const std::string& text) {
  constexpr std::string_view kFlag = "--ads ";
  for (std::size_t at = text.find(kFlag); at != std::string::npos; at = text.find(kFlag, at + 1)) {
    const std::size_t from = at + kFlag.size();
    std::size_t to = from;
    while (to < text.size() && !std::isspace(static_cast<unsigned char>(text[to]))) ++to;
    if (to > from) return text.substr(from, to - from);
  }
  return "";
}

// Every stored entry; moments of the wall clock (a spin taken, a reminder set) differ between runs.
std::map<std::string, std::string> StoreOf(const fs::path& db) {
  std::map<std::string, std::string> out;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT key, value FROM entries", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) {
          const unsigned char* t = sqlite3_column_text(st, i);
          return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        const std::string value = text(1);
        out[text(0)] = LooksLikeTime(value) ? "<time>" : value;
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return out;
}

json DumpOf(const fs::path& file) {
  std::ifstream in(file);
  return engine::ParseJsonOrDiscarded<json>(in);
}

struct ReplayCase {
  const char* what;
  unsigned seed;
  int events;
  std::string bound;    // --bound for the exerciser, or none
  std::string failure;  // a part of the failure the exerciser reports; empty when the seed passes
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.what << " seed " << c.seed; }

class ExerciserReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ExerciserReplayTest, TheHubReplayingThePrintedScriptEndsWhereTheRunEnded) {
  const ReplayCase& c = GetParam();
  hubtest::TempDir dir("exerciser-replay");
  const std::string seed = std::to_string(c.seed);
  const std::string run = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + EXERCISER_BINARY +
                          "\" --seeds " + seed + " --events " + std::to_string(c.events) + " --dump --out \"" +
                          (dir / "runs").string() + "\"" + (c.bound.empty() ? "" : " --bound \"" + c.bound + "\"") +
                          " > \"" + (dir / "exerciser.txt").string() + "\" 2>&1";
  const int ran = std::system(run.c_str());
  const std::string printed = Slurp(dir / "exerciser.txt");
  if (c.failure.empty()) {
    ASSERT_EQ(ran, 0) << printed;
  } else {
    ASSERT_NE(ran, 0) << printed;
    ASSERT_NE(printed.find("FAILED seed " + seed + ": "), std::string::npos) << printed;
    ASSERT_NE(printed.find(c.failure), std::string::npos) << printed;
  }
  // The run's figures are of what happened.
  ASSERT_NE(printed.find(c.failure.empty() ? std::to_string(c.events) + " events" : " events"), std::string::npos)
      << printed;

  const fs::path seedDir = dir / "runs" / ("seed-" + seed);
  const fs::path script = seedDir / ("exerciser-seed-" + seed + ".txt");
  const std::string text = Slurp(script);
  const std::string ads = AdsOf(text);
  ASSERT_FALSE(ads.empty()) << text;
  // The printed script as it stands, then the objects as the replay leaves them.
  std::ofstream(dir / "replay.txt") << text << "dump \"" << (dir / "hub.json").string() << "\"\n";
  fs::create_directories(dir / "hub-data");
  const std::string replay = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + HUB_BINARY +
                             "\" --headless --seed " + seed + " --ads " + ads + " --data-dir \"" +
                             (dir / "hub-data").string() + "\" --script \"" + (dir / "replay.txt").string() +
                             "\" > \"" + (dir / "hub.txt").string() + "\" 2>&1";
  // The checks the script ends with (the failing value, for a failing seed) hold in the replay.
  ASSERT_EQ(std::system(replay.c_str()), 0) << Slurp(dir / "hub.txt") << "\n" << text;

  const json runDump = DumpOf(seedDir / "final.json"), hubDump = DumpOf(dir / "hub.json");
  ASSERT_TRUE(!runDump.is_discarded() && runDump.contains("objects"));
  ASSERT_TRUE(!hubDump.is_discarded() && hubDump.contains("objects"));
  const json& ours = runDump["objects"];
  const json& hubs = hubDump["objects"];
  ASSERT_FALSE(ours.empty());
  ASSERT_EQ(ours.size(), hubs.size()) << "objects at the end";
  // Every object where it was, as it was: positions, texts, fill amounts.
  for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], hubs[i]) << "object " << i;
  EXPECT_EQ(StoreOf(seedDir / "data" / "store.db"), StoreOf(dir / "hub-data" / "store.db"));
}

// "COUNT GM" counts returns to the hub: held to 0, the first return from a game fails the seed.
INSTANTIATE_TEST_SUITE_P(Seeds, ExerciserReplayTest,
                         ::testing::Values(ReplayCase{"passes", 3, 300, "", ""}, ReplayCase{"passes", 5, 300, "", ""},
                                           ReplayCase{"passes", 6, 300, "", ""}, ReplayCase{"passes", 13, 300, "", ""},
                                           ReplayCase{"passes", 14, 300, "", ""}, ReplayCase{"passes", 16, 300, "", ""},
                                           ReplayCase{"fails", 2, 600, "COUNT GM=0:0", "level key 'COUNT GM' holds 1"},
                                           ReplayCase{"fails", 7, 600, "COUNT GM=0:0", "level key 'COUNT GM' holds 1"}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                           return std::string(info.param.what) + "_seed_" + std::to_string(info.param.seed);
                         });

// A seed's process, judged: only a run of every event asked, with no failure, passes.
TEST(SeedOutcomeTest, OnlyAProcessThatDidEveryEventAskedPasses) {
  using Quorvale::Exercise::JudgeSeed;
  using Quorvale::Exercise::RunResult;
  struct Case {
    const char* what;
    int status;  // as waitpid answers
    bool hung;
    std::string result;
    std::string why;  // a part of the failure; empty for a pass
  };
  const int exit0 = 0, exit1 = 1 << 8;
  const Case cases[] = {
      {"every event", exit0, false, "events 500\nframes 9000\n", ""},
      {"no result file", exit0, false, "", "wrote no result"},
      {"no event", exit0, false, "events 0\nframes 0\n", "after no event"},
      {"fewer events", exit0, false, "events 120\nframes 700\n", "after 120 of 500 events"},
      {"a result cut short", exit0, false, "events 500\n", "cannot be read"},
      {"a failure it found", exit1, false, "events 37\nframes 400\nfailure the wallet went negative",
       "the wallet went negative"},
      {"a sanitizer's exit", exit1, false, "", "ended with status 1"},
      {"a crash", SIGSEGV, false, "", "crashed"},
      {"a hang", exit0, true, "events 500\nframes 9000\n", "hung"},
  };
  for (const Case& c : cases) {
    RunResult r;
    const std::string why = JudgeSeed(c.status, c.hung, 600, c.result, 500, r);
    if (c.why.empty())
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

// What a seed's process writes is read back whole: counts per game and of back keys, screens, a failure of
// several lines.
TEST(SeedOutcomeTest, AResultReadsBackAsWritten) {
  Quorvale::Exercise::RunResult r, back;
  r.events = 500;
  r.frames = 12345;
  r.backKeys = 61;
  r.entries = {{"SD", 2}, {"Sortball", 1}};
  r.screens = {{"hub", {"MENUGAME: Games TopBar"}}, {"SD", {"Shardrop: LosePanel", "Menu_SD: Levels"}}};
  r.failure = "crashed\nsecond line";
  ASSERT_TRUE(Quorvale::Exercise::RunResult::Parse(r.Serialise(), back));
  EXPECT_EQ(back.events, r.events);
  EXPECT_EQ(back.frames, r.frames);
  EXPECT_EQ(back.backKeys, r.backKeys);
  EXPECT_EQ(back.entries, r.entries);
  EXPECT_EQ(back.screens, r.screens);
  EXPECT_EQ(back.failure, r.failure);
  EXPECT_EQ(back.gameEntries(), 3);
}

}  // namespace
