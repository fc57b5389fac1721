/*
 * Checks the saved settings, wallet and skin dispatch of GM_Utils against a real store file. Load
 * writes the defaults when the marker key is absent and otherwise reads what is stored, so a test
 * prepares its keys first and then calls Load. COIN and SFX change the static value and the store
 * together. Skin questions go to callbacks registered for a TypeItem, which a test must supply
 * because the fixture clears them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Store.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/hub/HubFixture.hpp"

namespace hubtest {
using engine::Store;
using Quorvale::GM_Utils;
using Quorvale::TypeItem;

using GM_UtilsTest = HubFixture;

TEST_F(GM_UtilsTest, FirstRunWritesDefaultsAndASecondLoadChangesNothing) {
  GM_Utils::Load();
  EXPECT_EQ(GM_Utils::coin, 1000);
  EXPECT_TRUE(GM_Utils::music && GM_Utils::sfx && GM_Utils::vibrate);
  EXPECT_FALSE(GM_Utils::SHOWRATEME);
  for (auto [key, value] :
       {std::pair{"PLAYER GM", 1}, {"GM VIB", 1}, {"GM SFX", 1}, {"GM MUSIC", 1}, {"GM COIN", 1000}, {"RATE GM", 0}}) {
    // With -1 as the fallback, a missing key can be told from a stored 0, as for RATE GM.
    EXPECT_TRUE(Store::HasKey(key)) << key;
    EXPECT_EQ(Store::GetInt(key, -1), value) << key;
  }
  GM_Utils::COIN(1234);
  GM_Utils::SFX(false);
  GM_Utils::Load();
  EXPECT_EQ(GM_Utils::coin, 1234);
  EXPECT_FALSE(GM_Utils::sfx);
  EXPECT_EQ(Store::GetInt("GM SFX", -1), 0);
}

// A hub killed during its very first start leaves some of the first run's writes. Whichever of them
// reached the file, the next start must give the starting wallet and the switches on: the marker
// that says the defaults are there may only be written once they are.
TEST_F(GM_UtilsTest, AFirstRunCutShortAtAnyWriteIsRedoneAtTheNextStart) {
  GM_Utils::Load();
  Store::Close();
  // The first run's writes in the order they reached the file (an update keeps a row's place).
  std::vector<std::string> written;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir_ / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM entries ORDER BY rowid", -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
      written.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  ASSERT_EQ(written.size(), 6u);
  // The count runs from 0, an empty store, to 5, all but the last write. Were the marker written
  // first, reached = 1 would leave it alone in the file, Load would skip the defaults and coin
  // would read 0.
  for (size_t reached = 0; reached < written.size(); ++reached) {
    SCOPED_TRACE("killed after " + std::to_string(reached) + " writes");
    const std::filesystem::path file = dir_ / ("cut-" + std::to_string(reached)) / "store.db";
    ASSERT_TRUE(Store::Open(file));
    for (size_t i = 0; i < reached; ++i) Store::SetInt(written[i], written[i] == GM_Utils::COIN_KEY ? 1000 : 1);
    Store::Close();
    ASSERT_TRUE(Store::Open(file));
    // Without this, values left by the earlier Load could satisfy the checks below.
    GM_Utils::ResetStatics();
    GM_Utils::Load();
    EXPECT_EQ(GM_Utils::coin, 1000);
    EXPECT_TRUE(GM_Utils::music && GM_Utils::sfx && GM_Utils::vibrate);
    // Reopened so that the last checks read the file, not values held in memory.
    Store::Close();
    ASSERT_TRUE(Store::Open(file));
    EXPECT_EQ(Store::GetInt(GM_Utils::COIN_KEY, -1), 1000);
    EXPECT_EQ(Store::GetInt(GM_Utils::PLAYER, -1), 1);
    Store::Close();
  }
  // Each round closes its store, so the fixture's own is opened again before teardown.
  ASSERT_TRUE(Store::Open(dir_ / "store.db"));
}

TEST_F(GM_UtilsTest, MissingKeysReadAsZeroOnceTheMarkerExists) {
  Store::SetInt("PLAYER GM", 1);
  GM_Utils::Load();
  EXPECT_EQ(GM_Utils::coin, 0);
  // The fallback is -1, so reading 0 shows that Load also wrote the missing balance back.
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 0);
  EXPECT_FALSE(GM_Utils::music);
}

TEST_F(GM_UtilsTest, OnlyAStoredOneMeansRated) {
  // The 2 catches a plain non-zero test. The marker is set so that Load reads the stored flag
  // instead of writing defaults.
  for (auto [stored, expected] : {std::pair{1, true}, {2, false}, {0, false}}) {
    Store::SetInt("PLAYER GM", 1);
    Store::SetInt("RATE GM", stored);
    GM_Utils::Load();
    EXPECT_EQ(GM_Utils::SHOWRATEME, expected) << stored;
  }
}

TEST_F(GM_UtilsTest, DispatchAsksTheOwningGameAndComparesExactText) {
  int gun = 1;
  std::string selected;
  // The callbacks hold references to this test's locals, so they may run only during it; SetUp
  // clears the owners before the next test.
  GM_Utils::RegisterSkinOwner(TypeItem::GUN_AIMLOFT, {[](const std::string& id) { return id == "1" || id == "2"; },
                                                      [&] { return std::to_string(gun); },
                                                      [&](const std::string& id) { selected = id; }, nullptr});
  EXPECT_TRUE(GM_Utils::IsChoosedItem(TypeItem::GUN_AIMLOFT, "1"));
  EXPECT_FALSE(GM_Utils::IsChoosedItem(TypeItem::GUN_AIMLOFT, "01"));
  EXPECT_TRUE(GM_Utils::IsUnlockItem(TypeItem::GUN_AIMLOFT, "2"));
  EXPECT_FALSE(GM_Utils::IsUnlockItem(TypeItem::GUN_AIMLOFT, " 2"));
  GM_Utils::SelectItem(TypeItem::GUN_AIMLOFT, " 2 ");
  EXPECT_EQ(selected, " 2 ") << "text setters get the id unchanged";
  // Kinds outside the table and kinds whose game is missing answer false.
  EXPECT_FALSE(GM_Utils::IsUnlockItem(static_cast<TypeItem>(6), "1"));
  EXPECT_FALSE(GM_Utils::IsChoosedItem(static_cast<TypeItem>(6), "1"));
  EXPECT_FALSE(GM_Utils::IsUnlockItem(TypeItem::BALL_SB, "Default"));
}

TEST_F(GM_UtilsTest, MonkeySkinIdsAreTrimmedAndParsedByTheHub) {
  std::vector<std::string> got;
  GM_Utils::RegisterSkinOwner(TypeItem::MONKEY_SKIN,
                              {nullptr, nullptr, [&](const std::string& id) { got.push_back(id); }, nullptr});
  // The first two lose their blanks and arrive as "3" and "7". The others never reach the setter:
  // "x" and "" hold no number, "4a" has a trailing letter, and 99999999999 does not fit a 32-bit
  // int.
  for (const char* id : {" 3 ", "\t7", "x", "", "4a", "99999999999"}) GM_Utils::SelectItem(TypeItem::MONKEY_SKIN, id);
  EXPECT_EQ(got, (std::vector<std::string>{"3", "7"}));
}

}  // namespace hubtest

namespace hubtest {

TEST_F(GM_UtilsTest, AddingCoinsSaturatesAtTheLimitAndNeverGoesBelowZero) {
  const int kMax = std::numeric_limits<int>::max();
  // kMax - 100 + 300 would pass the limit by 200, so it stops at kMax; 10 plus the lowest int
  // stops at 0.
  const struct {
    int start, add, expected;
  } cases[] = {{1000, 200, 1200},
               {kMax - 100, 300, kMax},
               {kMax, kMax, kMax},
               {50, -200, 0},
               {0, -1, 0},
               {300, -300, 0},
               {10, std::numeric_limits<int>::min(), 0}};
  for (const auto& c : cases) {
    GM_Utils::COIN(c.start);
    GM_Utils::AddCoins(c.add);
    EXPECT_EQ(GM_Utils::coin, c.expected) << c.start << " + " << c.add;
    EXPECT_EQ(engine::Store::GetInt(GM_Utils::COIN_KEY, -1), c.expected) << c.start << " + " << c.add;
  }
}

}  // namespace hubtest
