// Entering a scene, its pictures are rasterised while the loading overlay still covers it or in the
// frame it first shows, not frame by frame as it plays in: the real program, headless with every frame
// drawn, is taken into the scene by a script, and its --timings file says how many SVG pictures each
// frame rasterised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunQuiet.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

struct Entered {
  const char* name;
  const char* script;  // opens the scene with a tap after 5 s, at frame 300
  // From this frame on every rasterisation falls in one frame (the scene's first, or the one that
  // opens it): past the overlay's 2 s bar for a game, from the tap for a screen that slides in.
  int fromFrame;
};

const Entered kScenes[] = {
    {"ballsort_level1", "wait 5\ntap Sortball\nwait 8\n", 400},
    {"onestroke_level1", "wait 5\ntap Onestroke\nwait 8\n", 400},
    {"spin_wheel", "wait 5\ntap Spin\nwait 8\n", 300},
};

// The pictures rasterised in each frame, by frame number (from 1), read from a --timings file.
std::vector<long> RasterisedPerFrame(const fs::path& csv) {
  std::vector<long> out{0};
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find(",rasterised"), std::string::npos) << line;
  while (std::getline(in, line)) {
    // The seventh column (frame, four times, processor time of the frame, then this).
    std::size_t at = 0;
    for (int i = 0; i < 6 && at != std::string::npos; ++i) at = line.find(',', at + (i > 0));
    out.push_back(at == std::string::npos ? 0 : std::atol(line.c_str() + at + 1));
  }
  return out;
}

// The real program taken through `script` (headless, every frame drawn): the pictures each frame
// rasterised, by frame number; none when it did not run the script through.
std::vector<long> Played(const std::string& script) {
  hubtest::TempDir dir;
  std::ofstream(dir.path() / "s.txt") << script;
  fs::create_directories(dir.path() / "data");
  const int status = hubtest::RunQuiet({std::string(HUB_TEST_BINARY_DIR) + "/app/hub", "--headless", "--render",
                                        "--seed", "1", "--data-dir", (dir.path() / "data").string(), "--script",
                                        (dir.path() / "s.txt").string(), "--timings", (dir.path() / "t.csv").string()});
  EXPECT_EQ(status, 0);
  return status == 0 ? RasterisedPerFrame(dir.path() / "t.csv") : std::vector<long>{};
}

// The frames in [from, to) that rasterised, each with how many: " 431 (2) 438 (1)".
std::string Rasterising(const std::vector<long>& rasterised, std::size_t from, std::size_t to) {
  std::string listed;
  for (std::size_t f = from; f < std::min(to, rasterised.size()); ++f)
    if (rasterised[f] > 0) listed += " " + std::to_string(f) + " (" + std::to_string(rasterised[f]) + ")";
  return listed;
}

class EnteringTest : public ::testing::TestWithParam<Entered> {};

TEST_P(EnteringTest, ItsPicturesAreRasterisedInOneFrameAndNoneWhileItPlays) {
  const Entered& scene = GetParam();
  const std::vector<long> rasterised = Played(scene.script);
  ASSERT_GT(rasterised.size(), static_cast<std::size_t>(scene.fromFrame + 300)) << "the script runs 13 s";
  // The splash's pictures, before the hub shows: the count sees real rasterisations.
  long beforeTap = 0;
  for (int f = 1; f < 300; ++f) beforeTap += rasterised[static_cast<std::size_t>(f)];
  EXPECT_GT(beforeTap, 0);
  const auto from = static_cast<std::size_t>(scene.fromFrame);
  const auto frames =
      std::count_if(rasterised.begin() + scene.fromFrame, rasterised.end(), [](long n) { return n > 0; });
  EXPECT_EQ(frames, 1) << scene.name
                       << ": frames that rasterised (how many):" << Rasterising(rasterised, from, rasterised.size());
}

INSTANTIATE_TEST_SUITE_P(Scenes, EnteringTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// A game that lays its level out by a call put off to the end of its first update (once every Start
// has run) has it made ready in the frame that builds it, behind the overlay, at the sizes it is then
// drawn at: the frames the player watches as the level comes in rasterise nothing, past the eight a
// picture takes to count as settled at a new size.
struct LaidOutLate {
  const char* name;
  const char* script;  // the tile tapped at frame 300; the overlay's bar builds the game after 2 s
};

const LaidOutLate kLaidOutLate[] = {
    {"dotpath_level1", "wait 5\ntap TRZ\nwait 3\n"},
};

class EnteringLaidOutLateTest : public ::testing::TestWithParam<LaidOutLate> {};

TEST_P(EnteringLaidOutLateTest, TheFramesAfterItsBuildFrameRasteriseNothing) {
  const LaidOutLate& scene = GetParam();
  const std::vector<long> rasterised = Played(scene.script);
  // The build frame: the first after the bar began to fill that rasterises.
  std::size_t build = 400;
  while (build < rasterised.size() && rasterised[build] == 0) ++build;
  constexpr std::size_t kWatched = 15;  // a quarter second: the eight frames to settle, and more
  ASSERT_GT(rasterised.size(), build + kWatched) << scene.name << ": no build frame after frame 400";
  EXPECT_GT(rasterised[build], 10) << "the game's pictures are made in its build frame " << build;
  EXPECT_EQ(Rasterising(rasterised, build + 1, build + 1 + kWatched), "")
      << scene.name << ": frames after the build frame " << build << " that rasterised (how many)";
}

INSTANTIATE_TEST_SUITE_P(Scenes, EnteringLaidOutLateTest, ::testing::ValuesIn(kLaidOutLate),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
