// The shooter in the whole headless app: entered through the hub's tile, levels won by their stored
// shots fired as a finger would (press and release at the touch point), a hostage level lost, home,
// and a gun bought in the hub's shop shown on the arm.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_LevelPlayer.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/support/DrawnText.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace shootertest {
namespace {

using namespace Quorvale::Gunwick;
using engine::Store;
using Quorvale::GM_Utils;
using Json = nlohmann::json;

Json LevelJson(int n) {
  std::ifstream in(engine::Paths::ResourceDir() / "Gunwick" / ("Level " + std::to_string(n) + ".json"));
  return engine::ParseJsonOrDiscarded<Json>(in);
}

std::vector<Shot> ShotsOf(const Json& arr) {
  std::vector<Shot> out;
  for (const auto& s : arr) out.push_back({s.value("x", 0.f), s.value("y", 0.f), s.value("at", 0.f)});
  return out;
}

class ShooterWholeApp : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();  // the level templates are data files, as in the program
    engine::TemplateLoader::ClearCache();
  }
  GameManager& GM() { return *GameManager::Instance(); }
  GameController* GC() { return GameController::Instance(); }
  bool WinOpen() { return GameManager::Exists() && GM().WinGame && GM().WinGame->isOpen(); }
  bool LoseOpen() { return GameManager::Exists() && GM().LoseGame && GM().LoseGame->isOpen(); }
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  // Runs frames until the play manager has set up `count` levels; the level's clock starts there.
  void UntilSetUp(int count) {
    for (int i = 0; i < 600 && !(GameManager::Exists() && GM().setUps >= count); ++i) Frames(1);
    ASSERT_TRUE(GameManager::Exists());
    ASSERT_EQ(GM().setUps, count);
    clock_ = 0;
  }
  void Step() {
    Frames(1);
    clock_ += kDt;
  }
  void Fire(const Shot& s) {
    while (clock_ + 1e-4f < s.at) Step();
    engine::Input::InjectPress({s.x, 960.f - s.y});
    Step();
    engine::Input::InjectRelease({s.x, 960.f - s.y});
    Step();
  }
  // Plays a level's stored shots; answers the level-clock time of the last enemy's death.
  float PlayToWin(int n) {
    Json j = LevelJson(n);
    EXPECT_TRUE(j.is_object()) << n;
    for (const Shot& s : ShotsOf(j["_solution"]["shots"])) Fire(s);
    for (int i = 0; i < 600 && GC() && GC()->numberOfEnemies > 0; ++i) Step();
    EXPECT_TRUE(GC() && GC()->numberOfEnemies == 0) << "level " << n;
    return clock_;
  }
  float clock_ = 0;
};

TEST_F(ShooterWholeApp, WinTwoLevelsLoseAHostageLevelGoHomeAndBuyAGun) {
  BootToMenu();
  const int wallet0 = GM_Utils::coin;
  Tap("Bullet");
  UntilSetUp(1);
  EXPECT_EQ(TextOf("LevelName"), "LEVEL 1");
  EXPECT_EQ(CountHistory("show interstitial"), 0) << "no interstitial for the first level";
  EXPECT_EQ(Store::GetString("GM_ORDER_").substr(0, 1), "4");

  // Level 1: the popup opens 2 s after the kill, paying the game and the wallet alike.
  PlayToWin(1);
  for (int i = 0; i < 114; ++i) Step();
  EXPECT_FALSE(WinOpen()) << "the win popup waits 2 s after the last kill";
  for (int i = 0; i < 12; ++i) Step();
  ASSERT_TRUE(WinOpen());
  const int paid = Store::GetInt("COIN GUNWICK", -1);
  EXPECT_GE(paid, 10);
  EXPECT_LE(paid, 49);
  EXPECT_EQ(GM_Utils::coin, wallet0 + paid);
  EXPECT_EQ(TextOf("WinGame/Panel/Money/Text"), "x" + std::to_string(paid));
  EXPECT_FALSE(LoseOpen()) << "the won level's spare bullets never lose it";

  Seconds(1.f);  // the popup's buttons pop in
  Tap("Next");
  UntilSetUp(2);
  EXPECT_EQ(Store::GetInt("LEVEL KEY GUNWICK"), 1);
  EXPECT_EQ(Store::GetInt("REAL KEY GUNWICK"), 1);
  EXPECT_EQ(TextOf("LevelName"), "LEVEL 2");
  PlayToWin(2);
  for (int i = 0; i < 140; ++i) Step();
  ASSERT_TRUE(WinOpen());
  const int afterTwo = GM_Utils::coin;
  EXPECT_GT(afterTwo, wallet0 + paid);

  // A hostage level, replayed from the win popup over its record: its hostage shot loses it.
  int hostage = 0;
  const auto& records = DATABASE::Get().levelData();
  for (std::size_t i = 0; i < records.size() && !hostage; ++i)
    if (records[i].challenge == 1) hostage = static_cast<int>(i) + 1;
  ASSERT_GT(hostage, 0);
  Utils::REAL_INDEX(hostage - 1);
  Seconds(1.f);
  Tap("WinGame/Replay");
  UntilSetUp(3);
  EXPECT_TRUE(GM().Hostage);
  Json j = LevelJson(hostage);
  ASSERT_TRUE(j["_solution"].contains("hostageShot"));
  for (int i = 0; i < 57; ++i) Step();
  EXPECT_FALSE(GM().hostageBanner->activeSelf());
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_TRUE(GM().hostageBanner->activeSelf()) << "the hostage banner shows from 1 s";
  std::vector<Shot> hs = ShotsOf(Json::array({j["_solution"]["hostageShot"]}));
  Fire(hs[0]);
  for (int i = 0; i < 300 && GC() && !GC()->lose; ++i) Step();
  ASSERT_TRUE(GC() && GC()->lose);
  EXPECT_FALSE(GM().hostageBanner->activeSelf());
  for (int i = 0; i < 63; ++i) Step();
  EXPECT_TRUE(GM().hostageBannerKilled->activeSelf()) << "the killed-hostage banner 1 s after the death";
  for (int i = 0; i < 170; ++i) Step();
  EXPECT_FALSE(LoseOpen());
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_TRUE(LoseOpen()) << "the lose popup 4 s after the death";
  EXPECT_EQ(TextOf("LoseGame/Panel/LevelNumber"), "2");

  // Home: the hub shows the new total.
  Tap("LoseGame/Home");
  Seconds(1.5f);
  EXPECT_FALSE(GameManager::Exists());
  EXPECT_EQ(Store::GetInt("GM COIN"), afterTwo);
  EXPECT_EQ(TextOf("HubMenu/Header/CoinBar/CoinText"), std::to_string(afterTwo));

  // The shop's gun tab sells gun 3, and the arm shows it next time.
  GM_Utils::COIN(1000);
  Tap("Shop");
  Seconds(0.5f);
  Tap("Tab_GUN_AIMLOFT");
  Seconds(0.3f);
  Tap("Item_3");
  Seconds(0.5f);
  EXPECT_EQ(Store::GetInt("GUN GUNWICK", -1), 3);
  EXPECT_TRUE(Utils::IsUnlockGun("3"));
  EXPECT_EQ(GM_Utils::coin, 1000 - 500);
  Tap("ShopGotSkin/Panel/OK");
  Seconds(0.3f);
  Tap("ShopClose");
  Seconds(0.5f);
  Tap("Bullet");
  UntilSetUp(1);
  Frames(2);
  engine::SceneObject* gun = Find("Pivot/Arm/Gun");
  ASSERT_NE(gun, nullptr);
  auto* sr = gun->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite);
  EXPECT_NE(sr->sprite->path.find("gun_3"), std::string::npos) << sr->sprite->path;
}

// Past a hundred the title reads "LEVEL 141" (and its outline behind it): at every size both stay inside
// their rectangles and clear of Home, Replay and Settings.
TEST_F(ShooterWholeApp, TheLevelTitleKeepsClearOfTheTopButtonsAtLateLevelsAndEverySize) {
  BootToMenu();
  Store::SetInt(Utils::LEVEL_KEY, 140);
  Tap("Bullet");
  UntilSetUp(1);
  ASSERT_EQ(TextOf("LevelName"), "LEVEL 141");
  for (auto [w, h] : hubtest::kLayoutSizes) {
    engine::Screen::SetWindow(w, h);
    Frames(2);
    for (engine::Text* title : {GM().LevelName.get(), GM().outline.get()}) {
      ASSERT_NE(title, nullptr);
      hubtest::ExpectTextInItsSlot(*title, {"Canvas/Home", "Canvas/ReplayLevel", "Canvas/Settings"},
                                   title->object().name() + " " + std::to_string(w) + "x" + std::to_string(h));
    }
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace shootertest
