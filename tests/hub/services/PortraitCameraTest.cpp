// The portrait camera rule follows the screen: a camera sized by it is sized again when the window
// changes shape, and a camera without a rule keeps the size its game gave it.
#include <gtest/gtest.h>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "hub/services/PortraitCamera.hpp"

namespace {

class PortraitCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    engine::ResetEngineState();
    engine::InstallDefaultSystems(false);
    engine::FrameLoop::Frame(1.f / 60, false);
  }
  void TearDown() override {
    engine::ResetEngineState();
    engine::Screen::SetSize(540, 960);
  }
};

TEST_F(PortraitCameraTest, ACameraSizedByTheRuleFollowsEveryNewScreenShape) {
  auto& fitted = engine::SceneObject::Create("Fitted").AddComponent<engine::Camera>();
  auto& fixed = engine::SceneObject::Create("Fixed").AddComponent<engine::Camera>();
  fixed.orthographicSize = 7.f;
  Quorvale::PortraitCamera::Apply(&fitted);
  EXPECT_FLOAT_EQ(fitted.orthographicSize, 9.6f);
  struct Case {
    int w, h;
    float size;
  };
  for (Case c : {Case{540, 1200, 12.f}, Case{1080, 2400, 12.f}, Case{600, 800, 9.6f}, Case{540, 960, 9.6f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Screen::SetSize(c.w, c.h);
    engine::FrameLoop::Frame(1.f / 60, false);
    EXPECT_NEAR(fitted.orthographicSize, c.size, 1e-4f);
    EXPECT_FLOAT_EQ(fixed.orthographicSize, 7.f);
    // The view stays 10.8 units wide wherever the screen is narrower than 9:16.
    if (c.w * 16 <= c.h * 9) EXPECT_NEAR(fitted.worldRect().width, 10.8f, 1e-3f);
  }
}

}  // namespace
