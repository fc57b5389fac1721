// The program's first drawn frame only draws: the first scene's pictures (the splash's) were made ready
// at the sizes it draws them at before it, so that the window's first frame is as quick as any other.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.hpp"

namespace {

// The pictures each drawn frame rasterised, from the --timings file (its last column).
std::vector<long> RasterisedPerFrame(const std::string& csv) {
  std::vector<long> out;
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const auto comma = line.rfind(',');
    if (comma != std::string::npos) out.push_back(std::atol(line.c_str() + comma + 1));
  }
  return out;
}

TEST(FirstFrameTest, TheFirstDrawnFrameRasterisesNothing) {
  hubtest::TempDir dir("hub-first-frame");
  const std::string csv = (dir.path() / "t.csv").string();
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + HUB_BINARY +
                          "\" --headless --render --frames 3 --data-dir \"" + dir.path().string() + "\" --timings \"" +
                          csv + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::vector<long> rasterised = RasterisedPerFrame(csv);
  ASSERT_EQ(rasterised.size(), 3u) << "a line for each frame";
  EXPECT_EQ(rasterised[0], 0) << "pictures rasterised in the first frame";
}

}  // namespace
