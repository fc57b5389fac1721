// Each game's rewarded advertisement, asked for by the game's own button, while the player goes back to
// the hub: it leaves the screen with the game, and its reward reaches nothing (no freed game object, no
// coins, nothing stored). The rows are the games' own (RewardAfterLeaving.hpp).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Store.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/hub/services/leaving/RewardAfterLeaving.hpp"

namespace hubtest {
namespace {

// Every stored entry as text, read from the file the store writes through to.
std::map<std::string, std::string> StoredEntries(const std::filesystem::path& file) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot read " << file;
    return out;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* v = sqlite3_column_text(st, 1);
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = v ? reinterpret_cast<const char*>(v) : "";
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

TEST_P(RewardAfterLeaving, TheRewardOfAGameLeftMeanwhileDoesNothing) {
  const RewardCase& c = GetParam();
  for (const auto& [key, value] : c.stored) engine::Store::SetInt(key, value);
  BootToMenu();
  Manager().TimePerFullAds = 10000;  // no interstitial gets in the way
  ASSERT_TRUE(Manager().rewardedAd && Manager().rewardedAd->IsLoaded());
  Tap(c.game);
  Seconds(4.f);
  ASSERT_EQ(Find("HubMenu"), nullptr) << c.game << " did not open";

  c.prepare();
  // The game's own button asks for the advertisement, through the listeners it was built with.
  engine::SceneObject* button = FindAny(c.button);
  ASSERT_NE(button, nullptr) << c.button;
  button->GetComponent<engine::Button>()->onClick.Invoke();
  for (int i = 0; i < 120 && !RewardedShowing(); ++i) Frames(1);
  ASSERT_TRUE(RewardedShowing()) << c.button << " asked for no rewarded advertisement";

  // The hub's scene replaces the game's while it plays: everything of the game goes.
  engine::SceneManager::LoadScene("MENUGAME");
  for (int i = 0; i < 60 * 10 && !Find("HubMenu"); ++i) Frames(1);
  ASSERT_NE(Find("HubMenu"), nullptr);
  Frames(1);  // the hub's first frame
  EXPECT_FALSE(RewardedShowing()) << "the advertisement stays on screen for a game that is gone";
  const int coins = Quorvale::GM_Utils::coin;
  const auto stored = StoredEntries(dir_ / "store.db");

  // Nothing comes of it later either.
  for (int i = 0; i < 60 * 10 && Quorvale::AdService::Showing(); ++i) Frames(1);
  ASSERT_FALSE(Quorvale::AdService::Showing());
  Seconds(1.f);
  EXPECT_EQ(Quorvale::GM_Utils::coin, coins);
  EXPECT_EQ(StoredEntries(dir_ / "store.db"), stored);
  EXPECT_NE(Find("HubMenu"), nullptr) << "the hub stays";
}

}  // namespace
}  // namespace hubtest
