// The whole program headless: from the hub into the pin-pull game, a won level, a lost one, home.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/render/Camera.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_Screens.hpp"
#include "games/pinpull/PB_StickBarrier.hpp"
#include "games/pinpull/PB_UIController.hpp"
#include "games/pinpull/PB_Utils.hpp"
#include "games/pinpull/PinPull.hpp"
#include "hub/services/AdService.hpp"
#include "tests/games/pinpull/LevelFiles.hpp"
#include "tests/hub/HubFixture.hpp"
#include "tests/support/DrawnText.hpp"

namespace pinpulltest {
namespace {

using namespace Quorvale::PinPull;

class PinPullAppTest : public hubtest::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    PB_Utils::ResetStatics();
    engine::TemplateLoader::Install();
    engine::TemplateLoader::ClearCache();
    Quorvale::PinPull::RegisterPinPull();
  }
  // A finger on a world object: pressed and released at its place on the screen.
  void TapWorld(engine::SceneObject& o) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::Vec3 p = o.transform().position();
    engine::Vec2 s = cam->WorldToScreenPoint({p.x, p.y});
    engine::Input::InjectPress(s);
    Frames(1);
    engine::Input::InjectRelease(s);
    Frames(1);
  }
  engine::SceneObject& PinOf(const std::string& path) {
    auto* level = PB_LevelManager::Instance();
    EXPECT_NE(level, nullptr);
    engine::Transform* t = level->transform().Find(path + "/Head");
    EXPECT_NE(t, nullptr) << path;
    return t->object();
  }
  // The first shipped level with a bomb and no dart to blow it harmlessly, and the pin it rests on.
  static std::pair<int, std::string> BombLevel() {
    for (int n : ShippedLevels()) {
      auto j = engine::ParseJson<nlohmann::json>(std::ifstream(LevelFile(n)));
      const nlohmann::json* bomb = nullptr;
      bool dart = false;
      for (auto& c : j["children"]) {
        if (c.value("template", "") == "Pin/Parts/Bomb") bomb = &c;
        if (c.value("template", "") == "Pin/Parts/Dart") dart = true;
      }
      if (!bomb || dart) continue;
      const float bx = (*bomb)["transform"]["position"][0], by = (*bomb)["transform"]["position"][1];
      std::string under;
      float best = 1e9f;
      for (auto& c : j["children"]) {
        if (c.value("template", "") != "Pin/Parts/Pin") continue;
        const float y = c["transform"]["position"][1], cx = c["transform"]["position"][0];
        const float half = c["colliders"][0]["size"][0].get<float>() / 2;
        if (y < by && by - y < best && bx > cx - half && bx < cx + half) best = by - y, under = c["name"];
      }
      if (!under.empty()) return {n, under};
    }
    return {0, ""};
  }
};

TEST_F(PinPullAppTest, WinLevelOneByTapsThenLoseABombLevelAndGoHome) {
  BootToMenu();
  int coins = engine::Store::GetInt("GM COIN");
  Tap("Pin");
  Seconds(4.f);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  EXPECT_EQ(PB_LevelManager::Instance()->object().name(), "Level 1");

  auto plan = StoredPlan(1);
  ASSERT_TRUE(plan.has_value());
  Seconds(plan->firstDelay);
  for (const auto& pin : plan->order) {
    TapWorld(PinOf(pin));
    Seconds(plan->gap);
  }
  Seconds(7.f);
  ASSERT_NE(Find("Win"), nullptr);
  EXPECT_EQ(engine::Store::GetInt("GM COIN"), coins + 20);
  Seconds(2.f);
  Tap("Next");
  Seconds(1.5f);
  EXPECT_EQ(engine::Store::GetInt("Pin/Level"), 2);
  EXPECT_EQ(engine::Store::GetInt("Pin/Name"), 2);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  EXPECT_EQ(PB_LevelManager::Instance()->object().name(), "Level 2");

  // Back to the hub, and in again at a bomb level.
  // Level 2 opens its tutorial popup, which covers the game until it is closed.
  ASSERT_NE(Find("Tutorial 2"), nullptr);
  Tap("Tutorial 2/Panel/OK");
  Seconds(0.5f);
  Tap("Home");
  Seconds(1.f);
  ASSERT_NE(Find("HubMenu"), nullptr);
  auto [bombLevel, bombPin] = BombLevel();
  ASSERT_GT(bombLevel, 0);
  engine::Store::SetInt("Pin/Level", bombLevel);
  PB_Utils::levelUnlocked = 1;
  Tap("Pin");
  Seconds(4.f);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  EXPECT_EQ(PB_LevelManager::Instance()->object().name(), "Level " + std::to_string(bombLevel));
  Seconds(1.f);
  TapWorld(PinOf(bombPin));
  Seconds(6.f);
  EXPECT_NE(Find("Lose"), nullptr);
  EXPECT_EQ(Find("Win"), nullptr);
  EXPECT_EQ(engine::Store::GetInt("Pin/Level"), bombLevel);
  // The lose screen covers the game: replay, then leave.
  Seconds(2.f);
  Tap("Lose/Replay");
  Seconds(1.5f);
  EXPECT_EQ(Find("Lose"), nullptr);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  EXPECT_EQ(PB_LevelManager::Instance()->object().name(), "Level " + std::to_string(bombLevel));
  Tap("Home");
  Seconds(1.f);
  EXPECT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(Find("PINPULL"), nullptr);
}

// Late in the game the title reads "LEVEL 148" and later still four digits: at every size it stays
// inside its slot between Home and Replay and clear of both, on play and under the lose screen.
TEST_F(PinPullAppTest, TheLevelTitleKeepsClearOfItsButtonsAtLateLevelsAndEverySize) {
  BootToMenu();
  engine::Store::SetInt("PIN Player1", 1);
  engine::Store::SetInt("Pin/Level", 148);
  engine::Store::SetInt("Pin/Name", 148);
  Tap("Pin");
  Seconds(4.f);
  auto* ui = PB_UIController::Instance();
  ASSERT_NE(ui, nullptr);
  for (const char* name : {"LEVEL 148", "LEVEL 1148"}) {
    for (bool lost : {false, true}) {
      if (lost) ui->OpenLoseGame(), Seconds(1.5f);
      for (auto [w, h] : hubtest::kLayoutSizes) {
        engine::Screen::SetWindow(w, h);
        Frames(2);
        ui->levelName->SetText(name);
        Frames(1);
        hubtest::ExpectTextInItsSlot(*ui->levelName, {"Canvas/Home", "Canvas/Replay"},
                                     std::string(lost ? "lost " : "") + std::to_string(w) + "x" + std::to_string(h));
      }
    }
    if (Find("Lose")) Find("Lose")->SetActive(false);
    engine::Screen::SetSize(540, 960);
  }
}

// The top bar's replay starts the level again, and its skip goes on to the next level once its
// advertisement has played, each under the splash.
TEST_F(PinPullAppTest, TheTopBarReplaysTheLevelAndSkipsToTheNext) {
  BootToMenu();
  Tap("Pin");
  Seconds(4.f);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  PB_LevelManager::Instance()->object().SetName("Before the replay");
  Tap("Replay");
  Seconds(1.5f);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  EXPECT_EQ(PB_LevelManager::Instance()->object().name(), "Level 1");
  EXPECT_EQ(Find("Before the replay"), nullptr);

  Tap("SkipLevel");
  for (int i = 0; i < 120 && !Quorvale::AdService::Showing(); ++i) Frames(1);
  ASSERT_NE(Quorvale::AdService::Showing(), nullptr);
  for (int i = 0; i < 60 * 10 && Quorvale::AdService::Showing(); ++i) Frames(1);
  ASSERT_EQ(Quorvale::AdService::Showing(), nullptr);
  Seconds(1.5f);
  EXPECT_EQ(engine::Store::GetInt("Pin/Level"), 2);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  EXPECT_EQ(PB_LevelManager::Instance()->object().name(), "Level 2");
}

// The game's buttons give the game's own click and not the hub's beside it.
TEST_F(PinPullAppTest, ButtonsPlayOnlyTheGamesOwnClick) {
  auto plays = [](const std::string& clip) {
    int n = 0;
    for (const auto& p : engine::Audio::Plays()) n += p.clip.find(clip) != std::string::npos ? 1 : 0;
    return n;
  };
  BootToMenu();
  Tap("Pin");
  Seconds(4.f);
  ASSERT_NE(PB_LevelManager::Instance(), nullptr);
  for (const char* button : {"Replay", "Home"}) {
    SCOPED_TRACE(button);
    engine::Audio::ClearPlays();
    Tap(button);
    EXPECT_EQ(plays("sounds/pinpull/button"), 1);
    EXPECT_EQ(plays("sounds/hub/click"), 0);
    Seconds(1.5f);
  }
  EXPECT_NE(Find("HubMenu"), nullptr);
}

}  // namespace
}  // namespace pinpulltest
