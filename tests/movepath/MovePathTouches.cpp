// The touches the games' parts of the move-path walk give, as a finger gives them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Paths.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

std::string Resource(const std::string& path) {
  auto text = engine::Paths::ReadResourceText(path);
  EXPECT_TRUE(text.has_value()) << path;
  return text.value_or("");
}

// A press and release at a world point, as a finger gives it, over two frames.
void TapWorld(engine::Camera* cam, engine::Vec2 world) {
  ASSERT_NE(cam, nullptr);
  const engine::Vec2 screen = cam->WorldToScreenPoint(world);
  engine::Input::InjectPress(screen);
  hubtest::Frames(1);
  engine::Input::InjectRelease(screen);
  hubtest::Frames(1);
}

// A finger down at one world point, over to another in three moves, and up there; a frame each.
void DragWorld(engine::Camera* cam, engine::Vec2 from, engine::Vec2 to) {
  ASSERT_NE(cam, nullptr);
  engine::Input::InjectPress(cam->WorldToScreenPoint(from));
  hubtest::Frames(1);
  for (int k = 1; k <= 3; ++k) {
    engine::Input::InjectMove(cam->WorldToScreenPoint(engine::Vec2::Lerp(from, to, static_cast<float>(k) / 3.f)));
    hubtest::Frames(1);
  }
  engine::Input::InjectRelease(cam->WorldToScreenPoint(to));
  hubtest::Frames(1);
}

}  // namespace movepathtest
