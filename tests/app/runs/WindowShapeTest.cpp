// The app is portrait: a window wider than 9:16 shows the portrait frame centred between black bars, a
// taller one fills its width. Run for real at both shapes, the hub's tiles and a game board lie inside
// the frame, clear of the bars at the top and bottom of the screen, and taps land on what they aim at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonText.hpp"
#include "engine/render/Texture2D.hpp"
#include "tests/support/TempDir.hpp"

namespace {

struct Shape {
  int w, h;
  int frameX, frameW;  // where the portrait frame is expected in the window
};

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
};

class WindowShapeTest : public ::testing::TestWithParam<Shape> {
 protected:
  nlohmann::json Run(const std::string& name, const std::string& body) {
    std::ofstream(dir_ / (name + ".txt")) << body;
    const Shape s = GetParam();
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + HUB_BINARY +
                      "\" --headless --size " + std::to_string(s.w) + "x" + std::to_string(s.h) + " --data-dir \"" +
                      (dir_ / "data").string() + "\" --script \"" + (dir_ / (name + ".txt")).string() +
                      "\" > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir_ / (name + ".json"));
    return engine::ParseJsonOrDiscarded<nlohmann::json>(in);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  static bool Find(const nlohmann::json& dump, const std::string& suffix, Box& out) {
    if (!dump.is_object()) return false;
    for (const auto& o : dump["objects"]) {
      const std::string path = o["path"];
      if (!o["active"].get<bool>() || !o.contains("screen")) continue;
      if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      out = {o["screen"][0], o["screen"][1], o["screen"][2], o["screen"][3]};
      return true;
    }
    return false;
  }
  void ExpectInFrame(const Box& b, const std::string& what) const {
    const Shape s = GetParam();
    EXPECT_GE(b.x, s.frameX - 1.f) << what;
    EXPECT_LE(b.right(), s.frameX + s.frameW + 1.f) << what;
    EXPECT_GE(b.y, -1.f) << what;
    EXPECT_LE(b.bottom(), s.h + 1.f) << what;
  }
  hubtest::TempDir dir_{"hub-window-shape"};
};

TEST_P(WindowShapeTest, TheHubAndABoardLieInsideThePortraitFrame) {
  const Shape s = GetParam();
  nlohmann::json hub = Run("hub", "wait 5\nscreenshot " + File("hub.png") + "\ndump " + File("hub.json") + "\n");
  Box bar, tile, title;
  ASSERT_TRUE(Find(hub, "HubMenu/BottomBar", bar));
  ASSERT_TRUE(Find(hub, "HubMenu/Title", title));
  ExpectInFrame(bar, "the bottom bar");
  for (const char* id : {"Sortball", "Pin", "Unblock", "Light"}) {
    ASSERT_TRUE(Find(hub, std::string("HubMenu/Games/") + id, tile)) << id;
    ExpectInFrame(tile, id);
    EXPECT_LE(tile.bottom(), bar.y) << id << " is not covered by the bottom bar";
    EXPECT_GE(tile.y, title.bottom()) << id << " stays below the title";
  }

  // The picture has the frame in the middle and black bars beside it.
  auto shot = engine::Texture2D::LoadFile(File("hub.png"));
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), s.w);
  ASSERT_EQ(shot->height(), s.h);
  auto dark = [&](int x, int y) {
    engine::Color c = shot->GetPixel(x, y);
    return c.r + c.g + c.b < 0.05f;
  };
  if (s.frameX > 0) {
    EXPECT_TRUE(dark(s.frameX / 2, s.h / 2) && dark(s.w - s.frameX / 2, s.h / 2)) << "bars at both sides";
  }
  EXPECT_FALSE(dark(s.frameX + s.frameW / 2, s.h / 2)) << "the frame is drawn";

  // A tap goes through the same mapping: tapping the ball-sort tile opens its board, which fits too.
  nlohmann::json game = Run(
      "game", "wait 5\ntap Sortball\nwait 4\nscreenshot " + File("game.png") + "\ndump " + File("game.json") + "\n");
  Box tube, buttons;
  ASSERT_TRUE(Find(game, "SORTBALL/Board/Tube0/Sprite", tube));
  ASSERT_TRUE(Find(game, "SORTBALL/Interface/BottomBar/AddTube", buttons));
  ExpectInFrame(tube, "a tube");
  ExpectInFrame(buttons, "the ball-sort buttons");
  EXPECT_LE(tube.bottom(), buttons.y) << "the board is not behind the buttons";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Values(Shape{960, 540, 328, 304}, Shape{540, 1200, 0, 540},
                                           Shape{540, 960, 0, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
