// Each game's rewarded advertisement, asked for by the game's own button, while the player goes back to
// the hub: it leaves the screen with the game, and its reward reaches nothing (no freed game object, no
// coins, nothing stored).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/ui/Button.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace hubtest {
namespace {

struct Case {
  const char* game;                                      // the hub tile
  const char* button;                                    // the game's rewarded button, by name or path suffix
  void (*prepare)();                                     // run in the game before the button: no hints left, ...
  std::vector<std::pair<const char*, int>> stored = {};  // set before the hub starts: a level past the tutorial
};
void Nothing() {}

// One row per game that offers a rewarded advertisement (the block game offers none).
const Case kCases[] = {
    {"Sortball", "AddTube", Nothing},
    {"Pin", "SkipLevel", Nothing},
    {"Unblock", "Skip", Nothing},
    {"NumberConnect",
     "Hint",
     Nothing,
     {{"NUMBER CONNECT", 1}, {"MAX NUMBERCONNECT", 10}, {"HINT NUMBERCONNECT", 0}, {"RATE GM", 1}}},
    {"Onestroke", "Hint", [] { Quorvale::OneStroke::OneStroke_GameManager::HintCount(0); }},
    {"TRZ", "Watch", Nothing},
    {"RollBall", "Skip", Nothing},
    {"Tesselot", "BtnSkip", Nothing},
    {"Light", "BtnSkip", Nothing},
    {"Monkey", "Skip", Nothing},
    {"SD", "LoseGame/Panel/Skip", Nothing},
    {"Bullet", "Skip", Nothing},
    {"Paint", "Get100CoinsButton", Nothing},
};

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

class RewardAfterLeaving : public WholeAppFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();  // level layouts are data templates, as in the app
  }
  // The object of that name or path suffix, shown or not (a button may sit on a panel not yet open).
  static engine::SceneObject* FindAny(const std::string& nameOrPath) {
    engine::SceneObject* found = nullptr;
    const std::string suffix = "/" + nameOrPath;
    engine::SceneManager::ForEachObjectUntil(
        [&](engine::SceneObject& o) {
          const std::string p = o.path();
          const bool match =
              o.name() == nameOrPath ||
              (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0);
          if (match && o.GetComponent<engine::Button>()) found = &o;
          return found != nullptr;
        },
        true);
    return found;
  }
  bool RewardedShowing() { return Showing(Quorvale::AdKind::Rewarded); }
};

TEST_P(RewardAfterLeaving, TheRewardOfAGameLeftMeanwhileDoesNothing) {
  const Case& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(EveryGame, RewardAfterLeaving, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.game); });

}  // namespace
}  // namespace hubtest
