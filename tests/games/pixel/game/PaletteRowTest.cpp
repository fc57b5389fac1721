// The palette row of a picture made in the creator from a many-hued photo: fifty swatches, more than
// the bar shows. Drags and the wheel scroll the row and stop at its ends; a drag neither selects nor
// paints; the selected swatch is brought into view, also when a finished colour hands on to the next.
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/device/CameraCapture.hpp"
#include "engine/device/MediaServices.hpp"
#include "games/pixel/CreatePictureController.hpp"
#include "tests/games/pixel/game/PixelMenusFixture.hpp"

namespace Quorvale::PixelArt {
namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::Vec2;

class PaletteRow : public PixelMenusFixture {
 protected:
  void SetUp() override {
    PixelMenusFixture::SetUp();
    BootToMenu();
    Enter();
    Seconds(1.5f);
    Tap("nav_create");
    Seconds(0.5f);
    engine::ImagePicker::SetAnswer(MakeRainbow(300).string());
    Tap("PhotoButton");
    Frames(2);
    Tap("ConfirmButton");
    CreatePictureController& c = *CreatePictureController::Instance();
    // The quantiser runs on its own thread; a sanitiser build gets half a minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (c.state == CreatePictureController::State::Processing && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    Seconds(0.6f);
    ASSERT_NE(Game().ActivePictureInfo, nullptr);
    ASSERT_EQ(Game().ActivePictureInfo->File().colors.size(), 50u) << "the creator keeps at most fifty";
  }
  // Hue across, from dark to pale up: far more colours than a palette keeps.
  fs::path MakeRainbow(int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const float h = 6.f * static_cast<float>(x) / static_cast<float>(side), t = static_cast<float>(y) / side;
        const float f = h - std::floor(h);
        const float rgb[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
        const float* c = rgb[static_cast<int>(h) % 6];
        auto ch = [&](float v) {
          return static_cast<Uint32>(255 * (t < 0.5f ? v * (0.3f + 1.4f * t) : v + (1 - v) * (t - 0.5f)));
        };
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
            0xff000000u | ch(c[2]) << 16 | ch(c[1]) << 8 | ch(c[0]);
      }
    const fs::path p = dir_ / "rainbow.png";
    EXPECT_EQ(IMG_SavePNG(s, p.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return p;
  }
  Rect ScreenRectOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : Rect{};
  }
  Rect Row() { return ScreenRectOf("colorPaletteList"); }
  Rect Swatch(int i) { return ScreenRectOf("Color" + std::to_string(i)); }
  static bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.01f && in.xMax() <= out.xMax() + 0.01f && in.y >= out.y - 0.01f &&
           in.yMax() <= out.yMax() + 0.01f;
  }
  // Pressed at `from`, moved to `to` over eight frames and held there a second, so that the row is
  // not flung on release.
  void DragRow(Vec2 from, Vec2 to) {
    engine::Input::InjectPress(from);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
      engine::Input::InjectMove(Vec2::Lerp(from, to, i / 8.f));
      Frames(1);
    }
    Seconds(1);
    engine::Input::InjectRelease(to);
    Frames(2);
  }
  void Wheel(float notches) {
    engine::Input::InjectWheel(Row().center(), notches);
    Frames(1);
  }
};

TEST_F(PaletteRow, DragsAndTheWheelScrollTheRowAndStopAtItsEnds) {
  GameController& gc = Game();
  const int selected = gc.selectedColorIndex, colored = gc.COLORED();
  ASSERT_TRUE(Inside(Swatch(0), Row()));
  ASSERT_FALSE(Inside(Swatch(24), Row())) << "the first row's end is out of view to start with";
  const float start = Swatch(0).x;

  // A drag from one swatch leftwards, released on another: the row follows, nothing is chosen or painted.
  const Vec2 on = Swatch(6).center();
  DragRow(on, on - Vec2{150, 0});
  const float dragged = Swatch(0).x;
  EXPECT_LT(dragged, start - 120) << "the row follows the finger, from where the drag began";
  EXPECT_EQ(gc.selectedColorIndex, selected);
  EXPECT_EQ(gc.COLORED(), colored);
  // Moved off and back onto the swatch it started on: still a drag, not a tap.
  const Vec2 back = Swatch(3).center();
  engine::Input::InjectPress(back);
  Frames(1);
  engine::Input::InjectMove(back + Vec2{60, 0});
  Frames(1);
  engine::Input::InjectMove(back);
  Frames(1);
  engine::Input::InjectRelease(back);
  Frames(2);
  EXPECT_EQ(gc.selectedColorIndex, selected) << "a drag released where it began selects nothing";
  EXPECT_EQ(gc.COLORED(), colored);

  // The wheel: down brings later swatches in, up earlier ones.
  const float beforeWheel = Swatch(0).x;
  Wheel(-2);
  const float wheeled = Swatch(0).x;
  EXPECT_LT(wheeled, beforeWheel - 10);
  Wheel(1);
  EXPECT_GT(Swatch(0).x, wheeled + 5);

  // Far to the left: the first row's last swatch stops whole at the right end.
  for (int i = 0; i < 4; ++i) DragRow(Row().center() + Vec2{200, 0}, Row().center() - Vec2{200, 0});
  const Rect rightEnd = Swatch(24);
  EXPECT_TRUE(Inside(rightEnd, Row()));
  EXPECT_GT(rightEnd.xMax(), Row().xMax() - 12) << "only the margin beyond it";
  Wheel(-5);
  DragRow(Row().center(), Row().center() - Vec2{200, 0});
  EXPECT_NEAR(Swatch(24).x, rightEnd.x, 0.01f) << "clamped at the end";

  // Far to the right: back to the start and no further.
  Wheel(60);
  DragRow(Row().center() - Vec2{200, 0}, Row().center() + Vec2{200, 0});
  EXPECT_NEAR(Swatch(0).x, start, 0.01f) << "clamped at the start";
  EXPECT_TRUE(Inside(Swatch(0), Row()));
  EXPECT_EQ(gc.selectedColorIndex, selected);
  EXPECT_EQ(gc.COLORED(), colored);
}

TEST_F(PaletteRow, TheSelectedSwatchIsBroughtIntoView) {
  GameController& gc = Game();
  // Selected by the game (as when a picture opens part coloured), out of view.
  gc.SelectColor(47);
  Frames(1);
  EXPECT_TRUE(Inside(Swatch(47), Row()));

  // A tap still selects: scrolled to the first row's end, its last swatch tapped.
  for (int i = 0; i < 4; ++i) DragRow(Row().center() + Vec2{200, 0}, Row().center() - Vec2{200, 0});
  ASSERT_TRUE(Inside(Swatch(24), Row()));
  Tap("Color24");
  ASSERT_EQ(gc.selectedColorIndex, 24);
  ASSERT_FALSE(Inside(Swatch(25), Row())) << "the second row starts at the far end";

  // Colour 24 finished by taps: the next colour is selected and shown.
  PictureInformation& p = *gc.ActivePictureInfo;
  for (int y = 0; y < p.YCells(); ++y)
    for (int x = 0; x < p.XCells(); ++x)
      if (p.NumberAt(x, y) == 24 && !p.IsPainted(x, y)) TapCell(x, y);
  ASSERT_TRUE(p.IsColorComplete(24));
  ASSERT_EQ(gc.selectedColorIndex, 25);
  Frames(1);
  EXPECT_TRUE(Inside(Swatch(25), Row()));
}

}  // namespace
}  // namespace Quorvale::PixelArt
