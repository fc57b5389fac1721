#pragma once
// The whole headless app in this process: the hub's services and every built game registered from
// the one list, as the program does it. Link `hub_games_for_tests`.
#include "hub/menu/BuiltGames.hpp"
#include "tests/hub/services/ServicesFixture.hpp"

namespace hubtest {

class WholeAppFixture : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    EXPECT_EQ(Quorvale::RegisterBuiltGames(), 0) << "a built game's tile opens nothing";
  }
};

}  // namespace hubtest
