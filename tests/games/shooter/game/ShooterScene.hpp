#pragma once
// A whole-app fixture with the shooter's level templates read from data files and its physics as the
// launcher sets it.
#include <gtest/gtest.h>

#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/Physics2D.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace shootertest {

class ShooterScene : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();
    engine::TemplateLoader::ClearCache();
    engine::Physics2D::SetGravity({0, -9.81f});
    engine::Physics2D::SetVelocityThreshold(1.f);
  }
  // The game template entered on the stored record `record`, one frame on.
  void Enter(int record) {
    Quorvale::Gunwick::Utils::LoadData();
    Quorvale::Gunwick::Utils::REAL_INDEX(record);
    game_ = engine::Instantiate(engine::Templates::Find("Game/GUNWICK"));
    ASSERT_NE(game_, nullptr);
    Frames(1);
  }
  Quorvale::Gunwick::GameManager& GM() { return *Quorvale::Gunwick::GameManager::Instance(); }
  engine::SceneObject* game_ = nullptr;
};

}  // namespace shootertest
