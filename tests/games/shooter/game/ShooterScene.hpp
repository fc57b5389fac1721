#pragma once
// A whole-app fixture with the shooter's level templates read from data files and its physics as the
// launcher sets it.
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/Physics2D.hpp"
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
};

}  // namespace shootertest
