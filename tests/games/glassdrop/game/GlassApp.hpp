#pragma once
// The glass game in the whole headless app: entering it through the hub's tile and playing a level by
// its stored drops with real press, move and release at screen points.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/input/Input.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/SD_LevelPlayer.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace glassdroptest {
using namespace Quorvale::Shardrop;

struct Solution {
  int balls = 0, ballsLeft = 0;
  std::vector<Drop> drops;
};

inline Solution SolutionOf(int level) {
  std::ifstream in(std::string(HUB_TEST_RESOURCES) + "/Shardrop/Levels/lvl" + std::to_string(level) + ".json");
  auto j = engine::ParseJson<nlohmann::json>(in);
  Solution s;
  const auto& sol = j.at("_solution");
  s.balls = sol.at("balls").get<int>();
  s.ballsLeft = sol.at("ballsLeft").get<int>();
  for (const auto& d : sol.at("drops")) s.drops.push_back({d.at("x").get<float>(), d.at("at").get<float>()});
  return s;
}

// The game's own scene loaded straight, without the hub in front of it.
class GlassScene : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();
    engine::SceneManager::LoadSceneNow("Shardrop");
    Frames(2);
  }
  GameManager* GM() { return engine::SceneManager::FindObjectOfType<GameManager>(); }
};

class GlassApp : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();  // the level layouts are data templates, as in the app
  }
  GameManager* GM() { return engine::SceneManager::FindObjectOfType<GameManager>(); }
  std::string Text(const std::string& name) {
    engine::SceneObject* o = Find(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  void Enter() {
    BootToMenu();
    Manager().TimePerFullAds = 10000;  // no interstitial gets in the way
    Tap("SD");
    Seconds(3.5f);
    ASSERT_NE(GM(), nullptr);
    ASSERT_TRUE(GM()->levelReady);
  }
  // Press, move and release over three frames at the screen point of world x, as a finger does.
  void DropAt(float x) {
    engine::Vec2 s = SD_LevelPlayer::ScriptPoint(x);
    engine::Vec2 p{s.x, 960.f - s.y};
    engine::Input::InjectPress(p);
    Frames(1);
    engine::Input::InjectMove(p);
    Frames(1);
    engine::Input::InjectRelease(p);
    Frames(1);
  }
  void PlayStored(int level) {
    Solution s = SolutionOf(level);
    float t = 0;
    for (const Drop& d : s.drops) {
      if (d.at > t) Seconds(d.at - t);
      t = std::max(t, d.at);
      DropAt(d.x);
      t += 3.f / 60.f;
    }
  }
  bool WaitFor(const std::string& name, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !Find(name); ++i) Frames(1);
    return Find(name) != nullptr;
  }
};

}  // namespace glassdroptest
