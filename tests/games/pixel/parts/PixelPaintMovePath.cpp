// PixelPaint's part of the move-path walk (tests/movepath/MovePath.hpp): its rules, input and moves,
// a shipped level, a solver's line and how the app is opened and touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/rules/PictureInformation.hpp"
#include "tests/movepath/MovePath.hpp"

namespace movepathtest {

// Pixel paint: a tap names a cell, the colour selected and the power-up armed; the cells it paints
// take their own numbers.
struct PixelPaintGame {
  using Rules = Quorvale::PixelArt::PictureInformation;
  using Input = Quorvale::PixelArt::PaintTap;
  using Move = Quorvale::PixelArt::PaintMove;
  static constexpr const char* kPicture = "paint/pictures/cat.csv";  // the first of the first category

  static Rules Start() {
    Rules p(Resource(kPicture), kPicture);
    EXPECT_TRUE(p.Load()) << p.LoadError();
    return p;
  }
  static int Colours(const Rules& p) { return static_cast<int>(p.File().colors.size()); }
  // Every cell and the ring around the grid with its own number; every other one with the next number;
  // no colour, the bomb and the wand at every ninth.
  static std::vector<Input> Inputs(const Rules& p) {
    using Quorvale::PixelArt::PowerUp;
    std::vector<Input> out;
    for (int y = -1; y <= p.YCells(); ++y)
      for (int x = -1; x <= p.XCells(); ++x) {
        const int n = std::max(p.InGrid(x, y) ? p.NumberAt(x, y) : 0, 0);
        out.push_back({x, y, n, PowerUp::None, 0});
        if ((x + y) % 2 == 0) out.push_back({x, y, (n + 1) % Colours(p), PowerUp::None, 0});
        if ((x + 2 * y) % 9 != 0) continue;
        out.push_back({x, y, -1, PowerUp::None, 0});
        out.push_back({x, y, n, PowerUp::Bomb, 5});
        out.push_back({x, y, n, PowerUp::Wand, 0});
      }
    return out;
  }
  static std::optional<Move> Interpret(const Rules& p, const Input& t) { return p.Interpret(t); }
  static void Apply(Rules& p, const Move& m) { p.Apply(m); }
  // Each cell its number, a colour at a time: the palette moves on by itself as a colour completes.
  static std::vector<Input> Solution(const Rules& p) {
    std::vector<Input> out;
    for (int c = 0; c < Colours(p); ++c)
      for (int y = 0; y < p.YCells(); ++y)
        for (int x = 0; x < p.XCells(); ++x)
          if (p.NumberAt(x, y) == c && !p.IsPainted(x, y)) out.push_back({x, y, c});
    return out;
  }
  // Cells painted already, blank ones and one off the grid.
  static std::vector<Move> Refused(const Rules& p) {
    std::vector<Move> out{{{{-1, 0}}}, {{{p.XCells(), 0}}}};
    for (int y = 0; y < p.YCells(); ++y)
      for (int x = 0; x < p.XCells(); ++x)
        if (p.NumberAt(x, y) == -1 || p.IsPainted(x, y)) out.push_back({{{x, y}}});
    return out;
  }
  static bool Won(const Rules& p) { return p.IsLevelComplete(); }
  // A finished picture: the scene marks it completed and drops its progress, so only that counts.
  static auto Key(const Rules& p) {
    const bool done = p.completed || p.IsLevelComplete();
    std::vector<bool> painted, complete;
    for (int y = 0; y < p.YCells() && !done; ++y)
      for (int x = 0; x < p.XCells(); ++x) painted.push_back(p.NumberAt(x, y) >= 0 && p.IsPainted(x, y));
    for (int c = 0; c < Colours(p) && !done; ++c) complete.push_back(p.IsColorComplete(c));
    return std::tuple(done, painted, complete);
  }

  static void Prepare() {}
  static Quorvale::PixelArt::GameController* Game() {
    using Quorvale::PixelArt::GameController;
    return GameController::Exists() ? GameController::Instance() : nullptr;
  }
  static void Open() {
    hubtest::Tap("Paint");
    hubtest::Seconds(5.5f);  // the hub's overlay, then the game's own loading
    ASSERT_NE(Game(), nullptr);
    hubtest::Tap("item_" + Game()->CategoryInfos.at(0).PictureInfos.at(0)->Id());
    hubtest::Seconds(0.5f);  // the colouring screen slides in
  }
  static const Rules* InScene() { return Game() ? Game()->ActivePictureInfo : nullptr; }
  // The colour's swatch when another is selected, then a tap at the cell's centre.
  static void Give(const Input& t) {
    auto& gc = *Game();
    if (gc.selectedColorIndex != t.color) hubtest::Tap("Color" + std::to_string(t.color));
    ASSERT_EQ(gc.selectedColorIndex, t.color);
    const auto c = gc.pictureContentArea->GetWorldCorners();  // lower left, upper left, upper right, lower right
    const float w = static_cast<float>(gc.ActivePictureInfo->XCells());
    const float h = static_cast<float>(gc.ActivePictureInfo->YCells());
    const engine::Vec2 at{c[0].x + (static_cast<float>(t.x) + 0.5f) / w * (c[2].x - c[0].x),
                          c[0].y + (static_cast<float>(t.y) + 0.5f) / h * (c[2].y - c[0].y)};
    engine::Input::InjectPress(at);
    hubtest::Frames(1);
    engine::Input::InjectRelease(at);
    hubtest::Frames(1);
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(PixelPaint, MovePath, PixelPaintGame);

}  // namespace movepathtest
