// The stars a level's record states are the stars its plan earns in every session: the last five
// levels of each chapter, each shown by the game's own flow in ten sessions (the app's random numbers
// seeded 1 to 10, as `--seed` seeds them) and played by the plan's injected presses, moves and
// releases, win with at least the record's stars every time (the record states the least of all).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "tests/games/monkey/game/MonkeyGameFixture.hpp"
#include "tools/monkey_gen/MonkeyArchetypes.hpp"

namespace Quorvale::Monkey {
namespace {

class MonkeySessions : public MonkeyWholeApp, public testing::WithParamInterface<int> {};

TEST_P(MonkeySessions, TheChaptersLastFiveEarnTheirRecordsStarsInTenSessions) {
  const int last = std::min(kLevelCount, GetParam() * kChapterSize);
  BootToMenu();
  EnterGame();
  for (int n = last - 4; n <= last; ++n) {
    const auto record = engine::Paths::ReadResourceText("monkey/Data/lvl" + std::to_string(n));
    ASSERT_TRUE(record) << n;
    const auto plan = ReadPlan(*record);
    ASSERT_TRUE(plan) << n;
    // The attempt's chances come from the seed the session draws: a seed met again plays the same.
    std::map<uint32_t, int> starsBySeed;
    for (std::uint64_t session = 1; session <= 10; ++session) {
      engine::Random::InitState(session);
      GameController* gc = LoadShipped(n - 1);
      ASSERT_NE(gc, nullptr) << n;
      if (starsBySeed.count(gc->seed)) continue;
      Play();
      const Round* round = gc->round();
      ASSERT_NE(round, nullptr) << n;
      const bool won = Find("WinPopUp") != nullptr;
      starsBySeed[gc->seed] = won ? round->stars() : 0;
      EXPECT_TRUE(won) << "level " << n << ", session " << session << ": " << round->countRescue << " home, "
                       << round->playerDie << " lost";
      EXPECT_GE(starsBySeed[gc->seed], plan->stars) << "level " << n << ", session " << session << " (attempt seed "
                                                    << gc->seed << "): " << round->playerDie << " monkeys lost";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, MonkeySessions,
                         testing::Range(1, (kLevelCount + kChapterSize - 1) / kChapterSize + 1),
                         [](const testing::TestParamInfo<int>& i) { return "Chapter" + std::to_string(i.param); });

}  // namespace
}  // namespace Quorvale::Monkey
