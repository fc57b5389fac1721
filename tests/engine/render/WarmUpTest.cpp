// The warm-up pass (RenderSystem::PrepareFrame): pictures a scene is about to draw, a popup that pops
// in from nothing among them, are rasterised ahead, so that the frames that then draw it rasterise
// nothing, and those frames look exactly as without the warm-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ScaledCache.hpp"
#include "engine/render/ScalesLater.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace {
using namespace engine;

class WarmUpTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    TweenManager::Main().KillAll();
    FrameLoop::AddHook(FramePoint::AfterUpdate, "tweens",
                       [](float) { TweenManager::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Sprites::Clear();
    ScaledCache::Clear();
    Renderer::SetRetained(true);  // as the headless app draws
  }
  void TearDown() override {
    TweenManager::Main().KillAll();
    Renderer::SetRetained(false);
    Sprites::Clear();
    UiFixture::TearDown();
  }

  // A backdrop shown now, and a panel with a button that pops in from nothing over 0.3 s, as the
  // hub's popups do.
  Transform& Build() {
    Panel("Backdrop", nullptr, {1080, 1920}).SetSprite("hub/splash_bg");
    auto& popup = Panel("Popup", nullptr, {900, 1100});
    popup.SetSprite("hub/panel");
    Panel("Close", &popup.object(), {110, 110}, {400, 500}).SetSprite("hub/btn_close");
    Panel("Ok", &popup.object(), {400, 140}, {0, -400}).SetSprite("hub/button_green");
    popup.transform().SetLocalScale(0.f);
    return popup.transform();
  }

  // Opens a closed panel popping in from nothing past its size and back, frame by frame; the pictures
  // rasterised meanwhile.
  std::uint64_t PopInWithABounce(SceneObject& panel, float past) {
    const std::uint64_t before = Texture2D::rasterisations();
    panel.SetActive(true);
    Transform& t = panel.transform();
    t.SetLocalScale(0.f);
    Tweens::Scale(t, past, 0.2f).OnComplete([&t] { Tweens::Scale(t, 1.f, 0.2f); });
    for (int f = 0; f < 40; ++f) RenderFrame();
    EXPECT_FLOAT_EQ(t.localScale().x, 1.f) << "the pop-in ran to its end";
    return Texture2D::rasterisations() - before;
  }

  // Frames of the pop-in, read back, with the pictures the warm-up and the frames rasterised.
  struct Run {
    std::vector<std::shared_ptr<Texture2D>> shots;
    std::uint64_t warmUp = 0, whilePopping = 0;
  };
  Run PopIn(bool warmUp) {
    Run run;
    Transform& popup = Build();
    RenderFrame();  // the frame the scene shows in, the popup still at nothing
    const std::uint64_t before = Texture2D::rasterisations();
    if (warmUp) RenderSystem::PrepareFrame();
    run.warmUp = Texture2D::rasterisations() - before;
    Tweens::Scale(popup, 1.f, 0.3f);
    for (int f = 1; f <= 30; ++f) {
      auto shot = RenderFrame();
      if (f % 5 == 0) run.shots.push_back(shot);
    }
    run.whilePopping = Texture2D::rasterisations() - before - run.warmUp;
    EXPECT_FLOAT_EQ(popup.localScale().x, 1.f) << "the pop-in ran to its end";
    return run;
  }
};

TEST_F(WarmUpTest, WhatPopsInAfterTheWarmUpIsNotRasterisedAgain) {
  const Run run = PopIn(true);
  EXPECT_EQ(run.whilePopping, 0u);
  // The panel and the two buttons (the halvings they grow through are averaged from them).
  EXPECT_GE(run.warmUp, 3u);
}

// The halvings a picture grows through are averaged one from the next, not rasterised one by one: the
// warm-up rasterises each of the three pictures at most at its own size, the size it rests at and its
// first halving, where it made every halving down to a pixel anew before (some thirty).
TEST_F(WarmUpTest, AChainOfHalvingsIsRasterisedOnceForItsWholeLength) {
  const Run run = PopIn(true);
  EXPECT_LE(run.warmUp, 3u * 3u);
  EXPECT_EQ(run.whilePopping, 0u);
}

TEST_F(WarmUpTest, WithoutTheWarmUpThePopInRasterisesAsItGrows) { EXPECT_GT(PopIn(false).whilePopping, 3u); }

TEST_F(WarmUpTest, FramesAfterTheWarmUpLookExactlyAsWithout) {
  const Run plain = PopIn(false);
  TearDown();
  SetUp();
  const Run warmed = PopIn(true);
  ASSERT_EQ(plain.shots.size(), warmed.shots.size());
  for (std::size_t i = 0; i < plain.shots.size(); ++i) {
    ASSERT_TRUE(plain.shots[i] && warmed.shots[i]);
    EXPECT_EQ(plain.shots[i]->pixels(), warmed.shots[i]->pixels()) << "frame " << (i + 1) * 5 << " of the pop-in";
  }
}

TEST_F(WarmUpTest, APictureMadeReadyAtTheSizeItJumpsToIsDrawnFromThatCopyInTheFrameOfTheJump) {
  // A view that jumps closer at once (a level's own camera after the hub's): made ready at the size it
  // jumps to while the old one still shows, the frame of the jump rasterises nothing and draws what the
  // picture settled at that size draws. Drawn far larger than the screen, only the part it shows is held.
  Image& backdrop = Panel("Backdrop", nullptr, {1080, 1920});
  backdrop.SetSprite("hub/splash_bg");
  RectTransform& rect = backdrop.rectTransform();
  const Vec2 now{1080, 1920}, closer{1800, 3200};  // 900 x 1600 on the screen
  RenderFrame();
  rect.sizeDelta = closer;
  RenderSystem::PrepareFrame();
  rect.sizeDelta = now;
  RenderFrame();
  RenderFrame();
  EXPECT_LT(ScaledCache::bytes(), std::size_t{900} * 1600 * 4) << "the closer copy is held whole";
  const std::uint64_t before = Texture2D::rasterisations();
  rect.sizeDelta = closer;
  const auto jumped = RenderFrame();
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u) << "rasterised in the frame of the jump";
  Renderer::SetRetained(false);
  const auto settled = RenderFrame();
  ASSERT_TRUE(jumped && settled);
  EXPECT_EQ(jumped->pixels(), settled->pixels());
}

TEST_F(WarmUpTest, OnePictureShownTwiceWithDifferentPartsIsMadeWholeAcrossOnlyAndDrawnWithoutRasterising) {
  // Two doors drawn from one picture at one size, each mostly off the screen on its own side, and taller
  // than it: each shows another part of the copy across, the same rows, so the copy is held whole across
  // and only as tall as the screen shows it (rounded out to whole tiles), and the warm-up makes only that.
  for (float x : {-450.f, 450.f}) Panel("Door", nullptr, {1800, 3200}, {x, 0}).SetSprite("hub/splash_bg");
  uitest::OffscreenTarget::Get().Bind();
  UILayout::Apply();  // as a frame lays the canvas out before it draws
  RenderSystem::PrepareFrame();
  // 1600 rows drawn, the 960 on the screen from row 320 (whole tiles of 64 rows).
  EXPECT_EQ(ScaledCache::bytes(), std::size_t{900} * 960 * 4) << "not the copy across the rows shown";
  const std::uint64_t before = Texture2D::rasterisations();
  RenderFrame();
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u);
}

TEST_F(WarmUpTest, DoorsSlidingAcrossAreDrawnFromTheirCopyAsTallAsTheScreenAndLookAsDrawnWhole) {
  // A door taller than the screen slides across it: held whole across and as tall as the screen shows,
  // it rasterises nothing after its first steps, nor when it slides again after being put away, and every frame
  // drawn in part is the frame drawn whole.
  Image& door = Panel("Door", nullptr, {1800, 3200}, {-1500, 0});
  door.SetSprite("hub/splash_bg");
  RectTransform& rect = door.rectTransform();
  uitest::OffscreenTarget::Get().Bind();
  auto frame = [] {
    FrameLoop::Frame(kDt, true);
    return Renderer::ReadPixels();
  };
  // Coming onto the screen, then seen to move: its part, then the copy whole across.
  for (int step = 0; step < 3; ++step) {
    rect.anchoredPosition.x += 100.f;
    frame();
  }
  EXPECT_EQ(ScaledCache::bytes(), std::size_t{900} * 960 * 4) << "held taller than the screen shows it";
  RenderSystem::PrepareFrame();  // as a scene's warm-up holds what it shows
  const std::uint64_t before = Texture2D::rasterisations();
  for (int step = 0; step < 12; ++step) {
    rect.anchoredPosition.x += 100.f;
    const auto inPart = frame();
    Renderer::SetRetained(false);
    const auto whole = frame();
    Renderer::SetRetained(true);
    ASSERT_TRUE(inPart && whole);
    EXPECT_EQ(inPart->pixels(), whole->pixels()) << "step " << step;
  }
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u);
  // Put away for a while (its moves forgotten), then sliding back: still drawn from the copy held.
  door.object().SetActive(false);
  for (int f = 0; f < 100; ++f) frame();
  door.object().SetActive(true);
  for (int step = 0; step < 4; ++step) {
    rect.anchoredPosition.x -= 100.f;
    frame();
  }
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u) << "made again once it slid after being put away";
}

// A closed popup's copies made ready by the warm-up are held packed (flat interface art packs to a
// fraction of its pixels), not uploaded, until the popup opens; the pop-in then draws exactly as
// without the warm-up (FramesAfterTheWarmUpLookExactlyAsWithout).
TEST_F(WarmUpTest, AClosedPopupsCopiesAreHeldPackedAndUploadedOnlyAsItOpens) {
  Transform& popup = Build();
  RenderFrame();
  RenderSystem::PrepareFrame();
  const Texture2D& panel = *popup.object().GetComponent<Image>()->sprite->texture;
  const auto copy = ScaledCache::Find(panel, 0, 0, panel.width(), panel.height(), 450, 550);
  ASSERT_TRUE(copy) << "the panel is made ready at the size it opens at";
  EXPECT_TRUE(copy->packed());
  EXPECT_LT(copy->packedBytes() * 4, std::size_t{450} * 550 * 4) << "packed to more than a quarter";
  EXPECT_EQ(copy->gpuHandle, nullptr) << "uploaded while the popup is closed";
  EXPECT_FALSE(copy->pixelsInMemory());
  popup.SetLocalScale(Vec3{1.f, 1.f, 1.f});
  RenderFrame();
  EXPECT_NE(copy->gpuHandle, nullptr) << "not drawn from its copy once open";
}

// A small picture of a closed panel resting near its own size is made ready at its own size too (a
// bounce grows it past its rest): held packed, not uploaded, until the panel opens, which rasterises
// nothing.
TEST_F(WarmUpTest, APictureOfAClosedPanelRestingNearItsOwnSizeIsHeldPackedAtItUntilThePanelOpens) {
  Image& panel = Panel("Popup", nullptr, {900, 900});
  Image& button = Panel("Button", &panel.object(), {760, 260});  // 380 x 130 of its 400 x 140
  button.SetSprite("hub/button_blue");
  panel.object().SetActive(false);
  const Texture2D& own = *button.sprite->texture;
  RenderFrame();
  RenderSystem::PrepareFrame();
  EXPECT_TRUE(own.packed()) << "not made ready at its own size";
  EXPECT_EQ(own.gpuHandle, nullptr) << "uploaded while its panel is closed";
  EXPECT_FALSE(own.pixelsInMemory());
  EXPECT_EQ(PopInWithABounce(panel.object(), 1.1f), 0u);
}

// A popup opened and closed again: its copies (held for it, they do not lapse) let their uploads go
// once it has been closed for a while, and it opens again from their packed pixels, rasterising nothing,
// each frame the frame drawn whole.
TEST_F(WarmUpTest, AClosedPopupsCopiesLetTheirUploadsGoAfterAWhileAndItOpensAgainFromThePackedPixels) {
  Transform& popup = Build();
  uitest::OffscreenTarget::Get().Bind();
  FrameLoop::Frame(kDt, true);
  RenderSystem::PrepareFrame();
  const Texture2D& panel = *popup.object().GetComponent<Image>()->sprite->texture;
  const auto copy = ScaledCache::Find(panel, 0, 0, panel.width(), panel.height(), 450, 550);
  ASSERT_TRUE(copy && copy->packed());
  popup.SetLocalScale(Vec3{1.f, 1.f, 1.f});
  FrameLoop::Frame(kDt, true);
  EXPECT_NE(copy->gpuHandle, nullptr);
  popup.SetLocalScale(Vec3{0.f, 0.f, 1.f});
  for (int f = 0; f < 100; ++f) FrameLoop::Frame(kDt, true);
  EXPECT_EQ(copy->gpuHandle, nullptr) << "still uploaded after 100 frames closed";
  EXPECT_TRUE(ScaledCache::Find(panel, 0, 0, panel.width(), panel.height(), 450, 550)) << "let go, not held";
  const std::uint64_t before = Texture2D::rasterisations();
  Tweens::Scale(popup, 1.f, 0.3f);
  for (int f = 1; f <= 30; ++f) {
    FrameLoop::Frame(kDt, true);
    if (f % 6) continue;
    const auto inPart = Renderer::ReadPixels();
    Renderer::SetRetained(false);
    FrameLoop::Frame(0.f, true);
    const auto whole = Renderer::ReadPixels();
    Renderer::SetRetained(true);
    ASSERT_TRUE(inPart && whole);
    EXPECT_EQ(inPart->pixels(), whole->pixels()) << "frame " << f << " of the pop-in";
  }
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u);
}

// What comes to rest after the warm-up at a size or a turn it was not drawn at then: the warm-up made it
// ready there, and the frames that show it rasterise nothing.
// Makes an image under a parent (the canvas when none), of a size at a place, as the fixture does.
using PanelMaker = std::function<Image&(const std::string&, SceneObject*, Vec2, Vec2)>;

struct Settling {
  const char* name;
  std::function<Transform&(const PanelMaker&)> build;  // what the scene shows, and what the game declares
  // The frames after the warm-up, one call a frame (frame 0 first), until it answers false.
  std::function<bool(Transform&, int frame)> step;
};

void PrintTo(const Settling& s, std::ostream* os) { *os << s.name; }

// A lamp that bounces and settles at its full size, from the one it shows now.
Transform& Lamp(const PanelMaker& f, bool declared) {
  Image& lamp = f("Lamp", nullptr, {240, 240}, {0, 0});
  lamp.SetSprite("hub/btn_close");
  lamp.transform().SetLocalScale(0.78f);
  if (declared) ScalesLater::Add(lamp.object(), {1.f, 1.f});
  return lamp.transform();
}
bool Bounce(Transform& t, int frame) {
  if (frame == 0) Tweens::Scale(t, 1.2f, 0.2f).OnComplete([&t] { Tweens::Scale(t, 1.f, 0.2f); });
  return frame < 40;
}

const Settling kSettling[] = {
    {"declared_scale", [](const PanelMaker& f) -> Transform& { return Lamp(f, true); }, Bounce},
    // A saw turned now that spins a turn and stops upright: held at its upright size, as it was not drawn.
    {"turned_comes_upright",
     [](const PanelMaker& f) -> Transform& {
       Image& saw = f("Saw", nullptr, {150, 150}, {10.3f, 20.6f});
       saw.SetSprite("hub/btn_close");
       saw.transform().SetLocalEulerAngles({0, 0, 30});
       return saw.transform();
     },
     [](Transform& t, int frame) {
       t.SetLocalEulerAngles({0, 0, 30.f + 6.f * static_cast<float>(std::min(frame, 55))});
       return frame < 60;
     }},
    // A closed panel's sliced button that pops in with an overshoot lingering at its peak for longer
    // than a frame or two (its slices settle there), then settles.
    {"sliced_overshoot_lingers",
     [](const PanelMaker& f) -> Transform& {
       Image& panel = f("Popup", nullptr, {600, 600}, {0, 0});
       Image& button = f("Ok", &panel.object(), {400, 140}, {0, 0});
       Sprites::SetBorder("hub/button_green", 30, 30, 30, 30);
       button.SetSprite("hub/button_green");
       button.type = Image::Type::Sliced;
       panel.object().SetActive(false);
       return panel.transform();
     },
     [](Transform& t, int frame) {
       static const float kScales[] = {0.5f, 0.8f, 1.05f};
       t.object().SetActive(true);
       t.SetLocalScale(frame < 3 ? kScales[frame] : frame < 19 ? 1.1f : frame < 20 ? 1.05f : 1.f);
       return frame < 21;
     }},
    // A progress bar's sliced fill that grows from no width at all (a match made), its picture's slices
    // drawn from its halvings and its own pixels as it widens.
    {"sliced_bar_grows_from_nothing",
     [](const PanelMaker& f) -> Transform& {
       Sprites::SetBorder("hub/button_green", 40, 40, 40, 40);
       Image& fill = f("Fill", nullptr, {0, 56}, {-265, 0});
       fill.SetSprite("hub/button_green");
       fill.type = Image::Type::Sliced;
       fill.rectTransform().pivot = {0, 0.5f};
       return fill.transform();
     },
     [](Transform& t, int frame) {
       if (frame == 0) Tweens::SizeDelta(*t.object().GetComponent<RectTransform>(), {530, 56}, 0.2f);
       return frame < 20;
     }},
};

class WarmUpSettlingTest : public WarmUpTest, public ::testing::WithParamInterface<Settling> {
 protected:
  PanelMaker Maker() {
    return [this](const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos) -> Image& {
      return Panel(name, parent, size, pos);
    };
  }
};

TEST_P(WarmUpSettlingTest, ComingToRestRasterisesNothing) {
  Transform& t = GetParam().build(Maker());
  RenderFrame();
  RenderSystem::PrepareFrame();
  RenderFrame();
  const std::uint64_t before = Texture2D::rasterisations();
  for (int f = 0; GetParam().step(t, f); ++f) RenderFrame();
  for (int f = 0; f < 10; ++f) RenderFrame();
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u);
}

INSTANTIATE_TEST_SUITE_P(EachWay, WarmUpSettlingTest, ::testing::ValuesIn(kSettling),
                         [](const auto& info) { return std::string(info.param.name); });

// A small picture of a closed panel resting far below half its own size (a game's tile in the shop) is
// not held at its own size as well: its pop-in and its bounce past its rest draw from its halvings and
// its copy at rest, and rasterise nothing.
TEST_F(WarmUpSettlingTest, AClosedPictureRestingFarBelowItsOwnSizeIsNotHeldAtIt) {
  Image& panel = Panel("Popup", nullptr, {600, 600});
  Image& tile = Panel("Tile", &panel.object(), {190, 190});  // 95 pixels of its 256
  tile.SetSprite("hub/tile_Pin");
  panel.object().SetActive(false);
  const Texture2D& own = *tile.sprite->texture;
  RenderFrame();
  RenderSystem::PrepareFrame();
  RenderFrame();
  EXPECT_EQ(own.gpuHandle, nullptr) << "uploaded at its own size by the warm-up";
  EXPECT_EQ(PopInWithABounce(panel.object(), 1.2f), 0u);
  EXPECT_EQ(own.gpuHandle, nullptr) << "uploaded at its own size as it popped in";
}

// A closed screen's sliced board drawn above half its picture's size (the hub's shop board: its edges
// are scaled from the picture's own pixels) does not keep those pixels, 900 x 1100 of them, after the
// warm-up has made its copies; the screen opens without rasterising.
TEST_F(WarmUpSettlingTest, AWarmUpLetsALargePictureItReadGoOnceItsCopiesAreMade) {
  Sprites::SetBorder("hub/panel", 60, 60, 60, 60);
  Image& board = Panel("Board", nullptr, {1060, 1340});
  board.SetSprite("hub/panel");
  board.type = Image::Type::Sliced;
  board.object().SetActive(false);
  const Texture2D& own = *board.sprite->texture;
  ASSERT_GT(own.width() * own.height(), ScaledCache::kOwnSizeArea);
  RenderFrame();
  RenderSystem::PrepareFrame();
  EXPECT_FALSE(own.pixelsInMemory()) << "its pixels are held after the warm-up";
  const std::uint64_t before = Texture2D::rasterisations();
  board.object().SetActive(true);
  for (int f = 0; f < 10; ++f) RenderFrame();
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u);
}

TEST_F(WarmUpSettlingTest, UndeclaredTheScaleALampSettlesAtIsRasterisedWhenItGetsThere) {
  Transform& t = Lamp(Maker(), false);
  RenderFrame();
  RenderSystem::PrepareFrame();
  RenderFrame();
  const std::uint64_t before = Texture2D::rasterisations();
  for (int f = 0; Bounce(t, f); ++f) RenderFrame();
  EXPECT_GT(Texture2D::rasterisations() - before, 0u);
}

TEST_F(WarmUpTest, ACopyOnTheScreenIsKeptWhenThePictureShowsAtAnotherSizeElsewhere) {
  // A face at rest, kept on the screen frame after frame without being drawn again; the same face then
  // shows larger in a panel: the smaller copy is still on the screen and is not let go as a step of a
  // change of size, so drawing it again (something passes over it) rasterises nothing.
  Image& face = Panel("Face", nullptr, {160, 160}, {0, 500});
  face.SetSprite("hub/btn_close");
  uitest::OffscreenTarget::Get().Bind();  // once: the frames after the first draw only what changed
  auto frames = [](int n) {
    for (int f = 0; f < n; ++f) FrameLoop::Frame(kDt, true);
  };
  frames(40);
  Image& big = Panel("Big", nullptr, {260, 260}, {0, -500});
  big.SetSprite("hub/btn_close");
  frames(5);  // until it has settled at its size
  const std::uint64_t before = Texture2D::rasterisations();
  face.color = Color(1, 1, 1, 0.99f);
  frames(1);
  EXPECT_EQ(Texture2D::rasterisations() - before, 0u);
}

}  // namespace
