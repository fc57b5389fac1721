// Back from a game of scenes of its own, a scene is loaded anew (the game's menu, or the hub's behind
// its loading overlay): every frame on the way shows something, never a scene's bare backdrop before
// its objects have started, and a frame that makes pictures is one that shows the last frame again
// while the scene is built and made ready behind it. The real program, headless with every frame drawn,
// shoots the frames after the input that leaves, and its --timings file says which frames rasterised
// and which showed the last one again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture2D.hpp"
#include "tests/support/RunQuiet.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

struct WayBack {
  const char* name;
  std::string script;  // enters the game from the hub and ends with the input that leaves
};

std::string PopupScript(const char* name) {
  std::ifstream in(fs::path(HUB_POPUP_SCRIPTS) / name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::vector<WayBack>& Ways() {
  static const std::vector<WayBack> ways = {
      {"glassdrop_pause_home",
       "wait 5\ntap SD\nwait 3\ntap Tutorial\nwait 0.6\ntap Pause\nwait 0.5\ntap PauseGame/Panel/Home\n"},
      // From the win popup the back key goes to the game's own menu, a scene loaded in that update.
      {"monkey_win_back", PopupScript("monkey_win.txt") + "wait 8\nkey back\n"},
      // Light's win popup closes on it over the next level's board, built in that update: cells of other
      // kinds, at other places (and so a pixel apart in size), than the tutorial's.
      {"light_win_back", PopupScript("light_win.txt") + "wait 8\nkey back\n"},
  };
  return ways;
}

constexpr int kShot = 8;    // frames shot after the input: the scene's switch, its cover and its build
constexpr int kAfter = 60;  // frames looked at after the input
struct Frame {
  long rasterised = 0;
  bool kept = false;
};

// The --timings file's frames: the pictures each rasterised and whether it showed the last one again.
std::vector<Frame> Timings(const fs::path& csv) {
  std::vector<Frame> out;
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    if (cells.size() >= 8) out.push_back({std::atol(cells[6].c_str()), cells[7] == "1"});
  }
  return out;
}

void PrintTo(const WayBack& way, std::ostream* os) { *os << way.name; }

class WayBackTest : public ::testing::TestWithParam<WayBack> {};

TEST_P(WayBackTest, EveryFrameShowsSomethingAndOnlyCoveredFramesMakePictures) {
  const WayBack& way = GetParam();
  hubtest::TempDir dir;
  std::ostringstream script;
  script << way.script;
  for (int i = 0; i < kShot; ++i)
    script << "screenshot " << (dir.path() / (std::to_string(i) + ".png")).string() << "\nframes 1\n";
  script << "frames " << kAfter - kShot << "\n";
  std::ofstream(dir.path() / "s.txt") << script.str();
  fs::create_directories(dir.path() / "data");
  ASSERT_EQ(hubtest::RunQuiet({std::string(HUB_TEST_BINARY_DIR) + "/app/hub", "--headless", "--render", "--seed", "1",
                               "--data-dir", (dir.path() / "data").string(), "--script",
                               (dir.path() / "s.txt").string(), "--timings", (dir.path() / "t.csv").string()}),
            0)
      << way.name << ": the script runs through";
  std::string blank;
  for (int i = 0; i < kShot; ++i) {
    const auto shot = engine::Texture2D::LoadFile((dir.path() / (std::to_string(i) + ".png")).string());
    ASSERT_TRUE(shot) << "frame " << i << " after the input is shot";
    // Its top half in one colour: nothing but a camera's clear.
    const auto& px = shot->pixels();
    const auto half = static_cast<std::ptrdiff_t>(px.size() / 2);
    if (std::all_of(px.begin(), px.begin() + half, [&](std::uint32_t p) { return p == px.front(); }))
      blank += " " + std::to_string(i);
  }
  EXPECT_EQ(blank, "") << way.name << ": frames after the input (0: its own) that show only a backdrop";
  const std::vector<Frame> frames = Timings(dir.path() / "t.csv");
  ASSERT_GT(frames.size(), static_cast<std::size_t>(kAfter + 1));
  std::string shownMaking;
  for (std::size_t i = frames.size() - kAfter - 1; i < frames.size(); ++i)
    if (frames[i].rasterised > 0 && !frames[i].kept)
      shownMaking +=
          " " + std::to_string(i + kAfter + 1 - frames.size()) + " (" + std::to_string(frames[i].rasterised) + ")";
  EXPECT_EQ(shownMaking, "") << way.name
                             << ": frames after the input (0: its own) drawn while they rasterised (how many)";
}

INSTANTIATE_TEST_SUITE_P(Games, WayBackTest, ::testing::ValuesIn(Ways()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
