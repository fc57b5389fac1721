// What every built scene looks like stays the same through changes to the drawing path: the real
// program, headless at 540 x 960 with the software renderer, reaches each scene by a script and
// takes a screenshot; the screenshot, shrunk to 54 x 96 by averaging 10 x 10 blocks, is compared
// with a reference of the same size kept beside this test. Tolerance: every channel of every block
// within 20 of 255 of the reference, and their mean difference within 1.5 of 255 (pictures
// rasterised at their drawn size differ from scaled ones only along edges, by a little). The hub
// menu is compared above and below its grid of game tiles, which changes as games land.
//
// The references were made with the drawing path before its changes (draw everything, every picture
// uploaded at its own size and scaled by a copy): HUB_RENDER_REFERENCE_WRITE=1 writes them anew from
// the program HUB_RENDER_APP (default: the one built here).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Texture2D.hpp"
#include "tests/support/RunQuiet.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int kBlock = 10;

struct Scene {
  const char* name;
  const char* script;  // reaches the scene
  // Rows of blocks left out: the hub's grid of game tiles changes whenever a game lands.
  int skipFromRow = 96, skipToRow = 96;
};

const Scene kScenes[] = {
    {"hub_menu", "wait 5\n", 16, 80},
    {"shop", "wait 5\ntap Shop\nwait 1\n"},
    {"spin_wheel", "wait 5\ntap Spin\nwait 1\n"},
    {"ballsort_level1", "wait 5\ntap Sortball\nwait 3\n"},
    {"pinpull_level1", "wait 5\ntap Pin\nwait 3\n"},
    {"unblock_level1", "wait 5\ntap Unblock\nwait 3\n"},
    {"onestroke_level1", "wait 5\ntap Onestroke\nwait 3\n"},
    {"tesselot_level1", "wait 5\ntap Tesselot\nwait 3.5\n"},
    {"blockfit_first_game", "wait 5\ntap Jewel\nwait 3\n"},
    {"light_level1", "wait 5\ntap Light\nwait 3\n"},
    {"numberpath_level1", "wait 5\ntap NumberConnect\nwait 3\n"},
    {"rollball_level1", "wait 5\ntap RollBall\nwait 3\n"},
    {"dotpath_level1", "wait 5\ntap TRZ\nwait 3\n"},
    {"monkey_level1", "wait 5\ntap Monkey\nwait 3\n"},
    {"gunwick_level1", "wait 5\ntap Bullet\nwait 3\n"},
    // The colouring game's largest picture at full zoom (its layers stretched past the screen's edges),
    // three cells painted, then panned.
    {"paint_octopus_zoomed",
     "wait 5\ntap Paint\nwait 5.5\ndrag 270 700 270 150 0.5\nwait 1.5\ntap item_octopus\nwait 1\n"
     "wheel 270 400 100\nwheel 270 400 100\nwheel 270 400 100\nwait 1\ntap Color5\n"
     "tap-at 120 230\ntap-at 180 230\ntap-at 120 290\ndrag 300 420 210 350 0.5\nwait 0.5\n"},
};

std::string App() {
  const char* env = std::getenv("HUB_RENDER_APP");
  return env ? env : std::string(HUB_TEST_BINARY_DIR) + "/app/hub";
}

// 10 x 10 block averages of each channel.
std::shared_ptr<engine::Texture2D> Shrink(const engine::Texture2D& t) {
  const int w = t.width() / kBlock, h = t.height() / kBlock;
  auto out = std::make_shared<engine::Texture2D>(w, h);
  const auto& src = t.pixels();
  auto& dst = out->mutablePixels();
  for (int by = 0; by < h; ++by)
    for (int bx = 0; bx < w; ++bx) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
        for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
          std::uint32_t p =
              src[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xffu;
        }
      std::uint32_t v = 0;
      for (int c = 0; c < 4; ++c) v |= ((sum[c] + kBlock * kBlock / 2) / (kBlock * kBlock)) << (8 * c);
      dst[static_cast<std::size_t>(by) * static_cast<std::size_t>(w) + static_cast<std::size_t>(bx)] = v;
    }
  out->Apply();
  return out;
}

class SceneScreenshotTest : public ::testing::TestWithParam<Scene> {
 protected:
  void SetUp() override { SDL_Init(0); }
};

TEST_P(SceneScreenshotTest, LooksAsItsReference) {
  const Scene& scene = GetParam();
  hubtest::TempDir dir;
  const fs::path shot = dir.path() / "shot.png";
  std::ofstream(dir.path() / "s.txt") << scene.script << "screenshot " << shot.string() << "\n";
  fs::create_directories(dir.path() / "data");
  ASSERT_EQ(hubtest::RunQuiet({App(), "--headless", "--seed", "1", "--data-dir", (dir.path() / "data").string(),
                               "--script", (dir.path() / "s.txt").string()}),
            0);
  auto full = engine::Texture2D::LoadFile(shot.string());
  ASSERT_TRUE(full);
  ASSERT_EQ(full->width(), 540);
  ASSERT_EQ(full->height(), 960);
  auto small = Shrink(*full);
  const fs::path reference = fs::path(HUB_RENDER_REFERENCES) / (std::string(scene.name) + ".png");
  if (std::getenv("HUB_RENDER_REFERENCE_WRITE")) {
    ASSERT_TRUE(small->SavePng(reference.string()));
    GTEST_SKIP() << "wrote " << reference;
  }
  auto ref = engine::Texture2D::LoadFile(reference.string());
  ASSERT_TRUE(ref) << reference;
  ASSERT_EQ(ref->width(), small->width());
  ASSERT_EQ(ref->height(), small->height());
  double total = 0;
  int worst = 0, worstX = 0, worstY = 0;
  const auto& a = small->pixels();
  const auto& b = ref->pixels();
  std::size_t compared = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int row = static_cast<int>(i) / small->width();
    if (row >= scene.skipFromRow && row < scene.skipToRow) continue;
    ++compared;
    for (int c = 0; c < 4; ++c) {
      int d = std::abs(static_cast<int>((a[i] >> (8 * c)) & 0xffu) - static_cast<int>((b[i] >> (8 * c)) & 0xffu));
      total += d;
      if (d > worst) {
        worst = d;
        worstX = static_cast<int>(i) % small->width();
        worstY = row;
      }
    }
  }
  ASSERT_GT(compared, 0u);
  const double mean = total / static_cast<double>(compared * 4);
  EXPECT_LE(worst, 20) << scene.name << ": block (" << worstX << ", " << worstY << ") of 54 x 96";
  EXPECT_LE(mean, 1.5) << scene.name;
}

// Frames drawn in part (only the rectangles that changed since the frame before) end up exactly as
// frames drawn whole: the script runs the program twice, by a run that draws only changes and by one
// that draws everything each frame, and the shots `every` seconds apart are compared.
void ExpectDrawnInPartAsWhole(const std::string& name, const std::string& reach, int shots, double every,
                              const std::string& after = "") {
  hubtest::TempDir dir;
  auto run = [&](const std::string& tag, bool whole) {
    std::ofstream script(dir.path() / (tag + ".txt"));
    script << reach;
    for (int i = 1; i <= shots; ++i)
      script << "screenshot " << (dir.path() / (tag + std::to_string(i) + ".png")).string() << "\nwait " << every
             << "\n";
    script << after;
    script.close();
    fs::create_directories(dir.path() / ("data-" + tag));
    if (whole) setenv("HUB_RENDER_FULL", "1", 1);
    // Every frame drawn (--render), so that the frames drawn in part follow each other as in play.
    int rc = hubtest::RunQuiet({App(), "--headless", "--render", "--seed", "1", "--data-dir",
                                (dir.path() / ("data-" + tag)).string(), "--script",
                                (dir.path() / (tag + ".txt")).string()});
    unsetenv("HUB_RENDER_FULL");
    return rc;
  };
  ASSERT_EQ(run("part", false), 0) << name;
  ASSERT_EQ(run("whole", true), 0) << name;
  for (int i = 1; i <= shots; ++i) {
    const std::string n = std::to_string(i) + ".png";
    auto a = engine::Texture2D::LoadFile((dir.path() / ("part" + n)).string());
    auto b = engine::Texture2D::LoadFile((dir.path() / ("whole" + n)).string());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a->height(); ++y)
      for (int x = 0; x < a->width(); ++x)
        if (a->GetPixelRGBA(x, y) != b->GetPixelRGBA(x, y)) {
          if (differ++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(differ, 0) << name << " shot " << n << ": first at (" << firstX << ", " << firstY << ")";
  }
}

// Each scene is reached, played on for a while with its animations running, and shot four times.
TEST_P(SceneScreenshotTest, FramesDrawnInPartEqualFramesDrawnWhole) {
  ExpectDrawnInPartAsWhole(GetParam().name, GetParam().script, 4, 0.3);
}

INSTANTIATE_TEST_SUITE_P(BuiltScenes, SceneScreenshotTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// Light's last level as its cells turn into place (the 0.2 s after the frame that builds it, frames
// 431 to 441), each turned picture drawn from its copy at the size it shows: shot every third frame.
TEST(LightCellsTurning, FramesDrawnInPartEqualFramesDrawnWhole) {
  ExpectDrawnInPartAsWhole("light_level250_turning",
                           "store-set Light 1\nstore-set MAX 250\nwait 5\ntap Light\nframes 130\n", 4, 0.05);
}

// A finger pressed on the board and moved up and left a step each frame, still held.
std::string PanSteps() {
  std::string s = "press 420 560\n";
  for (int i = 1; i <= 12; ++i) s += "move " + std::to_string(420 - 13 * i) + " " + std::to_string(560 - 11 * i) + "\n";
  return s;
}

// The colouring screen at its opening zoom and where its numbers first show, cells painted while
// frames are drawn: each painted cell (and the number it hides) is drawn again in part as drawn
// whole, however little of the board is drawn again; the count checks that the taps painted. Panned
// there, every frame moves the board and its numbers.
TEST(PaintBoardDrawnInPart, PaintedCellsShowAsInFramesDrawnWhole) {
  struct Case {
    const char* name;
    const char* zoom;   // after the picture opens
    std::string taps;   // each painting one cell of colour 6, or a pan
    const char* count;  // cells coloured after them
  };
  const Case cases[] = {
      {"opening zoom", "", "tap-at 200 400\nwait 0.2\ntap-at 230 450\ntap-at 270 500\nwait 0.2\ntap-at 300 420\n", "4"},
      {"numbers showing", "wheel 270 400 70\nwait 1\n",
       "tap-at 310 370\nwait 0.2\ntap-at 350 410\ntap-at 230 410\nwait 0.2\ntap-at 390 450\n", "4"},
      // Held and moved: every frame a pan, the numbers' picture made again at each step.
      {"numbers showing, panned", "wheel 270 400 70\nwait 1\n", PanSteps(), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reach = std::string("wait 5\ntap Paint\nwait 5.5\ndrag 270 700 270 150 0.5\nwait 1.5\n") +
                              "tap item_octopus\nwait 1\n" + c.zoom + "tap Color5\nwait 0.5\n" + c.taps +
                              "expect-text numberOfColoredText " + c.count + "\n";
    ExpectDrawnInPartAsWhole(std::string("paint_octopus, ") + c.name, reach, 2, 0.3);
  }
}

// Each game played to its win or lose popup (the scripts of popups/, which the frame benchmark plays
// too), shot as the popup opens and settles; the popup named in the script is open at the end.
std::vector<std::string> PopupScripts() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::path(HUB_POPUP_SCRIPTS)))
    if (e.path().extension() == ".txt") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

class PopupScreenshotTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { SDL_Init(0); }
};

TEST_P(PopupScreenshotTest, FramesDrawnInPartEqualFramesDrawnWhole) {
  std::ifstream in(fs::path(HUB_POPUP_SCRIPTS) / (GetParam() + ".txt"));
  std::string script, popup;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# opens: ", 0) == 0) popup = line.substr(9);
    script += line + "\n";
  }
  ASSERT_FALSE(popup.empty()) << "the script names the popup it opens";
  ExpectDrawnInPartAsWhole(GetParam(), script, 8, 0.25, "expect-active \"" + popup + "\"\n");
}

INSTANTIATE_TEST_SUITE_P(PlayedToAPopup, PopupScreenshotTest, ::testing::ValuesIn(PopupScripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
