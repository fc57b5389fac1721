// What every built scene looks like stays the same through changes to the drawing path: the real
// program, headless at 540 x 960 with the software renderer, reaches each scene by a script and
// takes a screenshot (the first of the run drawn whole that the frames drawn in part are compared
// with below, so that one pair of runs makes both checks); the screenshot, shrunk to 54 x 96 by averaging 10 x 10
// blocks, is compared with a reference of the same size kept beside this test. Tolerance: every channel of every block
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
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
    // The colouring game's own menu over where the hub's top bar was: its buttons lie where the hub's
    // did, so a region of the hub's left undrawn shows through their clear parts.
    {"paint_menu", "wait 5\ntap Paint\nwait 5.5\n"},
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

// A 540 x 960 shot saved by the program.
std::shared_ptr<engine::Texture2D> LoadShot(const fs::path& file) {
  auto t = engine::Texture2D::LoadFile(file.string());
  return t && t->width() == 540 && t->height() == 960 ? t : nullptr;
}

std::string Seconds(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

// What two runs of one script showed, both drawing every frame (--render) as in play: one drawing only
// what changed since the frame before, one drawing each frame whole. Kept per script, so that the checks
// of one script share its runs.
struct Played {
  std::string failure;  // why the runs could not be compared; empty when they could
  struct Shot {
    int differ = 0, firstX = -1, firstY = -1;  // pixels of the shot drawn in part unlike the one drawn whole
  };
  std::vector<Shot> shots;
  // The first shot drawn whole, shrunk: there once the run drawn whole has ended well, whatever the other.
  std::shared_ptr<engine::Texture2D> firstWhole;
  // Pictures rasterised in the run drawn in part over its last `countFrames` frames; -1 when not counted.
  long rasterised = -1;
};

struct PlaySpec {
  std::string reach;  // the script up to the first shot
  int shots = 4;
  std::string between;      // the script line after each shot
  std::string after;        // script lines after the shots, in both runs
  std::string partAfter;    // and then, in the run drawn in part only
  std::size_t countFrames;  // the last frames of that run whose rasterised pictures are counted (0: none)
};

Played Play(const PlaySpec& spec) {
  Played out;
  hubtest::TempDir dir;
  const fs::path csv = dir.path() / "part.csv";
  auto run = [&](const std::string& tag, bool whole) {
    std::ofstream script(dir.path() / (tag + ".txt"));
    script << spec.reach;
    for (int i = 1; i <= spec.shots; ++i)
      script << "screenshot " << (dir.path() / (tag + std::to_string(i) + ".png")).string() << "\n"
             << spec.between << "\n";
    script << spec.after << (whole ? "" : spec.partAfter);
    script.close();
    fs::create_directories(dir.path() / ("data-" + tag));
    std::vector<std::string> args = {App(),
                                     "--headless",
                                     "--render",
                                     "--seed",
                                     "1",
                                     "--data-dir",
                                     (dir.path() / ("data-" + tag)).string(),
                                     "--script",
                                     (dir.path() / (tag + ".txt")).string()};
    // Drawn in part, each frame's rasterised pictures written out.
    if (!whole) args.insert(args.end(), {"--timings", csv.string()});
    if (whole) setenv("HUB_RENDER_FULL", "1", 1);
    int rc = hubtest::RunQuiet(args);
    unsetenv("HUB_RENDER_FULL");
    return rc;
  };
  if (int rc = run("whole", true); rc != 0) {
    out.failure = "the run drawn whole ended with " + std::to_string(rc);
    return out;
  }
  if (auto first = LoadShot(dir.path() / "whole1.png")) out.firstWhole = Shrink(*first);
  if (int rc = run("part", false); rc != 0) {
    out.failure = "the run drawn in part ended with " + std::to_string(rc);
    return out;
  }
  for (int i = 1; i <= spec.shots; ++i) {
    const std::string n = std::to_string(i) + ".png";
    auto a = LoadShot(dir.path() / ("part" + n));
    auto b = LoadShot(dir.path() / ("whole" + n));
    if (!a || !b) {
      out.failure = "shot " + n + " is missing or not 540 x 960";
      return out;
    }
    Played::Shot shot;
    if (a->pixels() != b->pixels())
      for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x)
          if (a->GetPixelRGBA(x, y) != b->GetPixelRGBA(x, y) && shot.differ++ == 0) shot.firstX = x, shot.firstY = y;
    out.shots.push_back(shot);
  }
  if (spec.countFrames > 0) {
    std::ifstream in(csv);
    std::vector<long> perFrame;
    std::string line;
    std::getline(in, line);  // the column names
    for (int n = 0; std::getline(in, line);) {
      long r = 0;
      double ms[5];
      if (std::sscanf(line.c_str(), "%d,%lf,%lf,%lf,%lf,%lf,%ld", &n, &ms[0], &ms[1], &ms[2], &ms[3], &ms[4], &r) == 7)
        perFrame.push_back(r);
    }
    if (perFrame.size() < spec.countFrames) {
      out.failure = "the run drawn in part wrote " + std::to_string(perFrame.size()) + " frames' timings";
      return out;
    }
    out.rasterised = 0;
    for (std::size_t i = perFrame.size() - spec.countFrames; i < perFrame.size(); ++i) out.rasterised += perFrame[i];
  }
  return out;
}

// The runs of a script, played on first asking.
const Played& PlayedOnce(const std::string& name, const PlaySpec& spec) {
  static std::map<std::string, Played> played;
  auto it = played.find(name);
  if (it == played.end()) it = played.emplace(name, Play(spec)).first;
  return it->second;
}

void ExpectShotsEqual(const std::string& name, const Played& p) {
  ASSERT_EQ(p.failure, "") << name;
  for (std::size_t i = 0; i < p.shots.size(); ++i)
    EXPECT_EQ(p.shots[i].differ, 0) << name << " shot " << i + 1 << ": first at (" << p.shots[i].firstX << ", "
                                    << p.shots[i].firstY << ")";
}

// Frames drawn in part (only the rectangles that changed since the frame before) end up exactly as
// frames drawn whole: the script runs the program twice, by a run that draws only changes and by one
// that draws everything, and the shots `every` seconds apart are compared.
void ExpectDrawnInPartAsWhole(const std::string& name, const std::string& reach, int shots, double every,
                              const std::string& after = "") {
  ExpectShotsEqual(name, Play({reach, shots, "wait " + Seconds(every), after, "", 0}));
}

class SceneScreenshotTest : public ::testing::TestWithParam<Scene> {
 protected:
  void SetUp() override { SDL_Init(0); }
  // Each scene is reached, played on for a while with its animations running, and shot four times.
  static const Played& Runs() { return PlayedOnce(GetParam().name, {GetParam().script, 4, "wait 0.3", "", "", 0}); }
};

// The scene's first shot drawn whole.
TEST_P(SceneScreenshotTest, LooksAsItsReference) {
  const Scene& scene = GetParam();
  const Played& played = Runs();
  const auto& small = played.firstWhole;
  ASSERT_TRUE(small) << scene.name << ": " << played.failure;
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

TEST_P(SceneScreenshotTest, FramesDrawnInPartEqualFramesDrawnWhole) { ExpectShotsEqual(GetParam().name, Runs()); }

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
// too), shot as the popup opens and settles; the popup named in the script is open at the end. The run
// drawn in part plays on to 8 s after the last input (a tap's press and release, its last two frames):
// the ball's or the monkeys' run, then the popup growing in and settling.
std::vector<std::string> PopupScripts() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::path(HUB_POPUP_SCRIPTS)))
    if (e.path().extension() == ".txt") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Shots a quarter of a second apart over the opening's first 2 s; 8 s of frames from the last input's two.
constexpr int kPopupShots = 8;
constexpr int kPopupShotFrames = 15;
constexpr int kPopupOpeningFrames = 8 * 60;

class PopupScreenshotTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    SDL_Init(0);
    std::ifstream in(fs::path(HUB_POPUP_SCRIPTS) / (GetParam() + ".txt"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("# opens: ", 0) == 0) popup_ = line.substr(9);
      script_ += line + "\n";
    }
    ASSERT_FALSE(popup_.empty()) << "the script names the popup it opens";
  }
  const Played& Runs() const {
    const std::string open = "expect-active \"" + popup_ + "\"\n";
    const int rest = kPopupOpeningFrames - kPopupShots * kPopupShotFrames;
    return PlayedOnce(GetParam(), {script_, kPopupShots, "frames " + std::to_string(kPopupShotFrames), open,
                                   "frames " + std::to_string(rest) + "\n" + open, 2 + kPopupOpeningFrames});
  }
  std::string script_, popup_;
};

TEST_P(PopupScreenshotTest, FramesDrawnInPartEqualFramesDrawnWhole) { ExpectShotsEqual(GetParam(), Runs()); }

// The stars earned, the coins won, the level's own numbers and the win's effects are the popup's as the
// player sees it: they were made ready before, and nothing is rasterised from the last input (its frames
// included) until the popup has opened and settled.
TEST_P(PopupScreenshotTest, OpeningItRasterisesNothing) {
  const Played& played = Runs();
  ASSERT_EQ(played.failure, "") << GetParam();
  EXPECT_EQ(played.rasterised, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(PlayedToAPopup, PopupScreenshotTest, ::testing::ValuesIn(PopupScripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
