#pragma once
// Each game's rewarded advertisement, asked for by the game's own button, while the player goes back to
// the hub: it leaves the screen with the game, and its reward reaches nothing. The test is
// RewardAfterLeavingTest.cpp; each game that offers a rewarded advertisement instantiates it with its
// own row from its test folder (tests/games/<name>/parts, hub_test_part):
//   INSTANTIATE_TEST_SUITE_P(BallSort, RewardAfterLeaving, ::testing::Values(RewardCase{"Sortball", "AddTube"}),
//                            RewardCaseName);
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/ui/Button.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace hubtest {

inline void Nothing() {}

struct RewardCase {
  const char* game;                                      // the hub tile
  const char* button;                                    // the game's rewarded button, by name or path suffix
  void (*prepare)() = Nothing;                           // run in the game before the button: no hints left, ...
  std::vector<std::pair<const char*, int>> stored = {};  // set before the hub starts: a level past the tutorial
};

inline std::string RewardCaseName(const ::testing::TestParamInfo<RewardCase>& i) { return i.param.game; }

class RewardAfterLeaving : public WholeAppFixture, public ::testing::WithParamInterface<RewardCase> {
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

}  // namespace hubtest
