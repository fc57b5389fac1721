// Back to the hub from a game of scenes of its own, the hub's scene is loaded anew behind its loading
// overlay: every frame on the way shows something, never the new scene's bare backdrop before the
// overlay is made. The real program, headless with every frame drawn, shoots each frame after the tap
// that leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Texture2D.hpp"
#include "tests/support/RunQuiet.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

struct WayBack {
  const char* name;
  const char* script;  // enters the game from the hub and ends with the tap that goes back to it
};

const WayBack kWays[] = {
    {"glassdrop_pause_home",
     "wait 5\ntap SD\nwait 3\ntap Tutorial\nwait 0.6\ntap Pause\nwait 0.5\ntap PauseGame/Panel/Home\n"},
};

constexpr int kShot = 8;  // frames shot after the tap: the scene's switch, its overlay and the menu's build

class WayBackTest : public ::testing::TestWithParam<WayBack> {};

TEST_P(WayBackTest, EveryFrameShowsSomething) {
  const WayBack& way = GetParam();
  hubtest::TempDir dir;
  std::ostringstream script;
  script << way.script;
  for (int i = 0; i < kShot; ++i)
    script << "screenshot " << (dir.path() / (std::to_string(i) + ".png")).string() << "\nframes 1\n";
  script << "wait 1\nexpect-active HubMenu\n";
  std::ofstream(dir.path() / "s.txt") << script.str();
  fs::create_directories(dir.path() / "data");
  ASSERT_EQ(
      hubtest::RunQuiet({std::string(HUB_TEST_BINARY_DIR) + "/app/hub", "--headless", "--render", "--seed", "1",
                         "--data-dir", (dir.path() / "data").string(), "--script", (dir.path() / "s.txt").string()}),
      0)
      << way.name << ": the script ends at the hub's menu";
  std::string blank;
  for (int i = 0; i < kShot; ++i) {
    const auto shot = engine::Texture2D::LoadFile((dir.path() / (std::to_string(i) + ".png")).string());
    ASSERT_TRUE(shot) << "frame " << i + 1 << " after the tap is shot";
    // Its top half in one colour: nothing but a camera's clear.
    const auto& px = shot->pixels();
    const auto half = static_cast<std::ptrdiff_t>(px.size() / 2);
    if (std::all_of(px.begin(), px.begin() + half, [&](std::uint32_t p) { return p == px.front(); }))
      blank += " " + std::to_string(i + 1);
  }
  EXPECT_EQ(blank, "") << way.name << ": frames after the tap that show only a backdrop";
}

INSTANTIATE_TEST_SUITE_P(Games, WayBackTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
