// Every shipped level: its template passes the checker, its record matches what the template holds
// and what its solution needs, and five of them are won again by their stored shots in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numeric>
#include <utility>

#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_LevelPlayer.hpp"
#include "games/shooter/Gunwick.hpp"
#include "games/shooter/rules/GW_Rules.hpp"
#include "tests/support/TempDir.hpp"

namespace shootertest {
namespace {

using namespace Quorvale::Gunwick;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// The suite shares one engine set-up, store and temporary directory, so a test that depends on
// fresh state has to reset it itself, as the first does with Forget and the last with ResetWorld.
class ShooterLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = new hubtest::TempDir("shooter-levels");
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    engine::Paths::SetDataDir(temp_->path());
    engine::Store::Open(temp_->path() / "store.db");
    engine::Templates::Reset();
    engine::InstallDefaultSystems(false);
    engine::TemplateLoader::Install();
    RegisterGunwick();
  }
  // Reverse order matters here: the store is closed before the temporary directory goes, because
  // store.db lives inside it.
  static void TearDownTestSuite() {
    engine::ResetEngineState();
    engine::Templates::Reset();
    engine::Store::Close();
    delete temp_;
  }
  // Takes the level number, counted from 1 as in the file names. Callers check is_object before
  // relying on the result, which is how an absent or malformed file shows up as a failure.
  static Json Level(int n) {
    std::ifstream in(engine::Paths::ResourceDir() / "Gunwick" / ("Level " + std::to_string(n) + ".json"));
    return engine::ParseJsonOrDiscarded<Json>(in);
  }
  static inline hubtest::TempDir* temp_ = nullptr;
};

TEST_F(ShooterLevels, EveryRecordHasASoundTemplateThatHoldsWhatItSays) {
  DATABASE::Forget();
  const DATABASE& db = DATABASE::Get();
  ASSERT_TRUE(db.error.empty()) << db.error;
  const auto& records = db.levelData();
  ASSERT_GE(records.size(), 30u);
  EXPECT_EQ(db.records.guns.size(), 8u);
  int hostages = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Records count from 0 and templates from 1, so records[0] belongs to "Level 1".
    int n = static_cast<int>(i) + 1;
    std::string path = "Gunwick/Level " + std::to_string(n);
    auto problems = engine::TemplateLoader::Check(path);
    EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems.front());
    Json j = Level(n);
    ASSERT_TRUE(j.is_object()) << path;
    int enemies = 0, hostage = 0;
    // Only direct children are counted; a part nested deeper would not add to either total. A
    // child without a template key reads as "" and matches neither.
    for (const auto& c : j["children"]) {
      std::string t = c.value("template", "");
      enemies += t == "Gunwick/Parts/Enemy";
      hostage += t == "Gunwick/Parts/Hostage";
    }
    const auto& r = records[i];
    EXPECT_EQ(r.enemy, enemies) << path;
    // Both sides must agree: challenge 1 goes with exactly one hostage part, so none or two would
    // fail it.
    EXPECT_EQ(r.challenge == 1, hostage == 1) << path;
    // Asserted before the lookup below, since operator[] on a non-const Json would quietly insert
    // a null for an absent key.
    ASSERT_TRUE(j.contains("_solution")) << path;
    int shots = static_cast<int>(j["_solution"]["shots"].size());
    EXPECT_EQ(r.bullets, Rules::BulletsFor(n, shots)) << path;
    EXPECT_LE(r.bullets, 6) << path;
    EXPECT_EQ(hostage == 1, j["_solution"].contains("hostageShot")) << path;
    ASSERT_TRUE(j.contains("_generator")) << path;
    hostages += hostage;
  }
  EXPECT_EQ(records[0].enemy, 1);
  EXPECT_EQ(records[0].challenge, 0);
  // Integer division: with 150 records the bound is 18, so at least 19 hostages are needed.
  EXPECT_GT(hostages, static_cast<int>(records.size()) / 8);
  EXPECT_FALSE(
      fs::exists(engine::Paths::ResourceDir() / "Gunwick" / ("Level " + std::to_string(records.size() + 1) + ".json")))
      << "a template no record plays";
}

// What the stored solutions of a band of 30 levels ask of the player.
struct Band {
  int first = 0;
  std::vector<int> shots{};
  std::vector<double> windows{};
  int hard = 0;  // two shots or more, or one that bounces at least twice
  int hostages = 0;
  // Starting from 0.0 keeps the sum a double, so shots of 1, 1 and 2 give 1.33 and not 1.
  double MeanShots() const { return std::accumulate(shots.begin(), shots.end(), 0.0) / shots.size(); }
  // Sorts a copy, leaving the windows in level order. The two middle indices coincide for an odd
  // count: 5 windows use index 2 twice, 30 average indices 14 and 15. Needs at least one window,
  // as size() - 1 would wrap on an empty band.
  double MedianWindow() const {
    std::vector<double> w = windows;
    std::sort(w.begin(), w.end());
    return (w[(w.size() - 1) / 2] + w[w.size() / 2]) / 2;
  }
};

TEST_F(ShooterLevels, LaterBandsAskForMoreShotsAndFinerAim) {
  const int count = static_cast<int>(DATABASE::Get().levelData().size());
  ASSERT_GE(count, 150);
  std::vector<Band> bands;
  int threeShot = 0;
  for (int n = 1; n <= 150; ++n) {
    // Opens a band at levels 1, 31, 61, 91 and 121, so bands.back() exists from the first pass on.
    if ((n - 1) % 30 == 0) bands.push_back({n});
    Json j = Level(n);
    ASSERT_TRUE(j.is_object() && j.contains("_solution")) << "Level " << n;
    const Json& s = j["_solution"];
    const int shots = static_cast<int>(s["shots"].size());
    Band& b = bands.back();
    b.shots.push_back(shots);
    // A solution without a window counts as 360, which can only push the median up, towards
    // failing the upper limits below.
    b.windows.push_back(s.value("window", 360.0));
    b.hard += shots >= 2 || s.value("bounces", 0) >= 2;
    b.hostages += s.contains("hostageShot");
    threeShot += shots >= 3;
  }
  // What each band asked before its levels took new props in: no band asks for fewer shots or a
  // wider median window than that.
  const std::pair<double, double> kAsked[] = {{1.15, 10.8}, {1.4, 9.1}, {1.8, 7.1}, {1.8, 3.4}, {2.5, 2.9}};
  // Keeps kAsked[i] in range in the loop that follows.
  ASSERT_EQ(bands.size(), std::size(kAsked));
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const Band& b = bands[i];
    SCOPED_TRACE("levels from " + std::to_string(b.first));
    EXPECT_GE(b.hostages, 3);
    // Applies to the bands from 61, 91 and 121: at least 16 of their 30 levels must be hard.
    if (b.first > 60) {
      EXPECT_GT(b.hard, 15);
    }
    EXPECT_GE(b.MeanShots(), kAsked[i].first);
    EXPECT_LE(b.MedianWindow(), kAsked[i].second + 0.01);
  }
  // The first band teaches: one or two shots through wide windows.
  const Band& first = bands.front();
  EXPECT_LE(*std::max_element(first.shots.begin(), first.shots.end()), 2);
  EXPECT_GE(first.MedianWindow(), 8.0);
  const Band& last = bands.back();
  EXPECT_GE(last.MeanShots(), 2.2);
  EXPECT_LE(last.MedianWindow(), 4.0);
  EXPECT_GE(threeShot, 15);
}

TEST_F(ShooterLevels, FiveLevelsAreWonAgainByTheirStoredShots) {
  const int count = static_cast<int>(DATABASE::Get().levelData().size());
  // The last three picks follow the record count; 150 records give levels 75, 149 and 150.
  for (int n : {1, 8, count / 2, count - 1, count}) {
    Json j = Level(n);
    std::vector<Shot> shots;
    for (const auto& s : j["_solution"]["shots"]) shots.push_back({s["x"], s["y"], s["at"]});
    GW_LevelPlayer::ResetWorld(static_cast<unsigned>(n));
    // Play is given the zero-based record index, hence n - 1, while the file is read by n.
    PlayResult r = GW_LevelPlayer::Play(n - 1, shots);
    EXPECT_TRUE(r.won) << "Level " << n << ": " << r.reason;
  }
}

}  // namespace
}  // namespace shootertest
