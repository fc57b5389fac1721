// Which pixels are held in memory, and when pictures are rasterised: an SVG picture is read when it
// is first drawn, at the size it is drawn, and looks exactly as one rasterised up front.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/render/Sprite.hpp"
#include "tests/support/TempDir.hpp"

namespace {
using namespace engine;

// Shapes with soft edges, a gradient and a stroke, so that a wrong size or scale shows in the pixels.
// No dashed stroke: the rasteriser draws dashes a little differently from one call to the next.
std::string Svg(const std::string& sizeAttributes) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + sizeAttributes +
         "><defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"100%\">"
         "<stop offset=\"0%\" stop-color=\"#ff0000\"/><stop offset=\"100%\" stop-color=\"#0000ff\"/>"
         "</linearGradient></defs><rect x=\"1\" y=\"1\" width=\"30\" height=\"18\" rx=\"5\" fill=\"url(#g)\"/>"
         "<circle cx=\"16\" cy=\"10\" r=\"7\" fill=\"none\" stroke=\"#00ff00\" stroke-width=\"3\"/></svg>";
}

class TextureMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetResourceDir(dir_.path());
    Sprites::Clear();
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    Renderer::Bind(renderer_, 64, 64);
  }
  void TearDown() override {
    Renderer::Unbind();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    Sprites::Clear();
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  // A wide SVG picture ("wide") and a picture of the same size made in memory, 640 x 400 each.
  std::pair<SpriteRef, std::shared_ptr<Texture2D>> WidePictures() {
    Write("wide.svg", Svg("width=\"640\" height=\"400\" viewBox=\"0 0 32 20\""));
    auto memory = std::make_shared<Texture2D>(640, 400);
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x) memory->SetPixel(x, y, Color(x / 640.f, y / 400.f, (x ^ y) % 7 / 7.f, 1));
    memory->Apply();
    return {Sprites::Load("wide"), memory};
  }
  // The frame after drawing the texture (or the region `uv` of it: reversed, it is mirrored) into the
  // rectangle (screen pixels, y up).
  std::shared_ptr<Texture2D> Draw(const Texture2D& t, Rect r, Rect uv = {0, 0, 1, 1}) {
    Renderer::Clear(Color::Black());
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    Renderer::DrawQuad(&t, corners, uv, Color::White());
    return Renderer::ReadPixels();
  }

  hubtest::TempDir dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureMemoryTest, ADeferredPictureHasTheSizeAndPixelsOfOneRasterisedAtOnce) {
  // Whole and fractional sizes, units, and a size taken from the viewBox alone.
  const char* sizes[] = {"width=\"32\" height=\"20\"", "width=\"31.4\" height=\"19.5\"",
                         "width=\"24pt\" height=\"15pt\" viewBox=\"0 0 32 20\"", "viewBox=\"0 0 32.5 20.25\"",
                         "width=\"40\" viewBox=\"0 0 32 20\""};
  int n = 0;
  for (const char* size : sizes) {
    const std::string file = Write("p" + std::to_string(n++) + ".svg", Svg(size));
    auto eager = Texture2D::LoadSvg(file);
    auto deferred = Texture2D::LoadSvgDeferred(file);
    ASSERT_TRUE(eager && deferred) << size;
    ASSERT_EQ(deferred->width(), eager->width()) << size;
    ASSERT_EQ(deferred->height(), eager->height()) << size;
    EXPECT_EQ(deferred->pixels(), eager->pixels()) << size;
  }
}

TEST_F(TextureMemoryTest, ASpriteDrawnAtItsOwnSizeIsRasterisedOnceAndLetGoAfterItsUpload) {
  Write("pic.svg", Svg("width=\"32\" height=\"20\""));
  SpriteRef sprite = Sprites::Load("pic");
  ASSERT_TRUE(sprite && !sprite->placeholder);
  const Texture2D& t = *sprite->texture;
  EXPECT_EQ(t.width(), 32);
  EXPECT_FALSE(t.pixelsInMemory());

  auto frame = Draw(t, {10, 10, 32, 20});
  EXPECT_FALSE(t.pixelsInMemory()) << "the renderer's copy is the only one";
  auto eager = Texture2D::LoadSvg((dir_ / "pic.svg").string());
  auto expected = Draw(*eager, {10, 10, 32, 20});
  EXPECT_EQ(frame->pixels(), expected->pixels());

  // Asked for by a game, the pixels come back as they were and stay.
  EXPECT_EQ(t.pixels(), eager->pixels());
  Draw(t, {10, 10, 32, 20});
  EXPECT_TRUE(t.pixelsInMemory());
}

TEST_F(TextureMemoryTest, APictureDrawnOnlySmallerIsNeverRasterisedNorUploadedAtItsOwnSize) {
  Write("big.svg", Svg("width=\"320\" height=\"200\" viewBox=\"0 0 32 20\""));
  SpriteRef sprite = Sprites::Load("big");
  const Texture2D& t = *sprite->texture;
  ScaledCache::Clear();
  Draw(t, {0, 0, 48, 30});
  Renderer::ResetStats();  // the end of a frame: the picture is drawn at the same size in the next one
  auto frame = Draw(t, {0, 0, 48, 30});
  EXPECT_FALSE(t.pixelsInMemory());
  EXPECT_EQ(t.gpuHandle, nullptr) << "uploaded at 320 x 200 though drawn at 48 x 30";
  // Drawn as the same picture rasterised straight at the drawn size.
  auto small = Texture2D::LoadSvgSized((dir_ / "big.svg").string(), 48, 30);
  ASSERT_TRUE(small);
  small->filterPoint = true;
  auto expected = Draw(*small, {0, 0, 48, 30});
  EXPECT_EQ(frame->pixels(), expected->pixels());
}

// Drawn smaller and out of its proportions (a backdrop stretched to another screen), which the
// rasteriser cannot draw, and more than half its size one way (no halving of it covers the drawn size),
// its copy is made from the picture rasterised at the smallest of its own proportions that covers the
// drawn size (170 x 107 for 170 x 40): it is never read at its own size.
TEST_F(TextureMemoryTest, APictureDrawnSmallerOutOfItsProportionsIsNotReadAtItsOwnSize) {
  Write("big.svg", Svg("width=\"320\" height=\"200\" viewBox=\"0 0 32 20\""));
  SpriteRef sprite = Sprites::Load("big");
  const Texture2D& t = *sprite->texture;
  ScaledCache::Clear();
  Draw(t, {0, 0, 170, 40});
  Renderer::ResetStats();
  auto frame = Draw(t, {0, 0, 170, 40});
  EXPECT_FALSE(t.pixelsInMemory()) << "read at 320 x 200 for a copy at 170 x 40";
  EXPECT_EQ(t.gpuHandle, nullptr);
  const auto& shown = frame->pixels();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](std::uint32_t p) { return p != shown[0]; }))
      << "the picture shows";
}

// Asked a pixel past its proportions on one side (a 1200 x 2000 backdrop at 1440 x 2401), the rasteriser
// keeps them and makes that side a pixel short: the picture at that size is the one rasterised, its edge
// repeated, and drawn so it is never read at its own size and scaled up.
TEST_F(TextureMemoryTest, APictureDrawnAPixelPastItsProportionsIsRasterisedAtThatSize) {
  const std::string file = Write("big.svg", Svg("width=\"320\" height=\"200\" viewBox=\"0 0 32 20\""));
  SpriteRef sprite = Sprites::Load("big");
  const Texture2D& t = *sprite->texture;
  ScaledCache::Clear();
  Draw(t, {0, 0, 480, 301});
  Renderer::ResetStats();
  auto frame = Draw(t, {0, 0, 480, 301});
  EXPECT_FALSE(t.pixelsInMemory()) << "read at 320 x 200 for a copy at 480 x 301";
  const auto& shown = frame->pixels();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](std::uint32_t p) { return p != shown[0]; }))
      << "the picture shows";
  auto proportional = Texture2D::LoadSvgSized(file, 480, 300);
  ASSERT_TRUE(proportional);
  for (auto [w, h] : {std::pair{480, 301}, std::pair{481, 300}}) {
    auto sized = Texture2D::LoadSvgSized(file, w, h);
    ASSERT_TRUE(sized) << w << " x " << h;
    ASSERT_EQ(sized->width(), w);
    ASSERT_EQ(sized->height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(sized->GetPixelRGBA(x, y), proportional->GetPixelRGBA(std::min(x, 479), std::max(0, y - (h - 300))))
            << w << " x " << h << " at " << x << ", " << y;
  }
}

TEST_F(TextureMemoryTest, APicturePulsingInSizeStopsBeingRasterisedAtItsTurnsAndSettlesOnceItHolds) {
  Write("hand.svg", Svg("width=\"320\" height=\"200\" viewBox=\"0 0 32 20\""));
  SpriteRef sprite = Sprites::Load("hand");
  const Texture2D& t = *sprite->texture;
  ScaledCache::Clear();
  auto frame = [&](int w) {
    Draw(t, {0, 0, static_cast<float>(w), w * 0.625f});
    Renderer::ResetStats();  // the end of a frame
  };
  // A pulse from 40 pixels wide to about 48 and back that holds each turn for two frames, as an eased
  // tween does; as its frames fall, its widest size is not always the same.
  auto cycle = [&](int top) {
    for (int w = 40; w <= top; ++w) frame(w);
    frame(top);
    for (int w = top - 1; w >= 40; --w) frame(w);
    frame(40);
  };
  const auto before = Texture2D::rasterisations();
  cycle(48);
  EXPECT_GT(Texture2D::rasterisations(), before) << "its first turns are taken for rests";
  cycle(48);
  const auto pulsing = Texture2D::rasterisations();
  for (int top : {49, 47, 50, 46, 51}) cycle(top);
  EXPECT_EQ(Texture2D::rasterisations(), pulsing)
      << "seen to pulse, it is neither rasterised at its turns nor made again at the sizes it passes";
  // Held at one size, it settles there after a few frames: rasterised once at that size, and drawn
  // as the picture rasterised straight at it.
  for (int i = 0; i < 12; ++i) frame(44);
  EXPECT_EQ(Texture2D::rasterisations(), pulsing + 1);
  auto held = Draw(t, {0, 0, 44, 27.5f});
  auto straight = Texture2D::LoadSvgSized((dir_ / "hand.svg").string(), 44, 27);
  ASSERT_TRUE(straight);
  straight->filterPoint = true;
  auto expected = Draw(*straight, {0, 0, 44, 27.5f});
  EXPECT_EQ(held->pixels(), expected->pixels());
}

TEST_F(TextureMemoryTest, ScaledCopiesHoldOnlyWhatIsStillDrawn) {
  Write("panel.svg", Svg("width=\"320\" height=\"200\" viewBox=\"0 0 32 20\""));
  SpriteRef sprite = Sprites::Load("panel");
  const Texture2D& t = *sprite->texture;
  ScaledCache::Clear();
  auto draw = [&](Rect uv, float w, float h) {
    const Vec2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    Renderer::DrawQuad(&t, corners, uv, Color::White());
  };
  // A picture growing frame by frame (a tween) is stretched from one halving of itself (80 x 50 for the
  // last steps); the halvings made for the earlier steps give way to it.
  for (int size = 20; size <= 60; ++size) {
    draw({0, 0, 1, 1}, static_cast<float>(size), static_cast<float>(size) * 0.625f);
    Renderer::ResetStats();  // the end of a frame
  }
  EXPECT_EQ(ScaledCache::bytes(), 80u * 50u * 4u) << "only the halving still drawn from is kept";
  // Settled at its last size, it is scaled once to that size, and the halving goes.
  draw({0, 0, 1, 1}, 60, 37.5f);
  Renderer::ResetStats();
  draw({0, 0, 1, 1}, 60, 37.5f);
  Renderer::ResetStats();
  EXPECT_EQ(ScaledCache::bytes(), 60u * 37u * 4u) << "only the last size is kept";

  // A part of it (a slice) shrunk by less than half is scaled from its pixels at its own size; they stay
  // while copies of it are made, then go.
  draw({0, 0, 0.5f, 0.5f}, 120, 75);
  EXPECT_TRUE(t.pixelsInMemory());
  for (int frame = 0; frame < 120; ++frame) Renderer::ResetStats();
  EXPECT_FALSE(t.pixelsInMemory());
  EXPECT_EQ(ScaledCache::bytes(), 0u) << "copies not drawn for a while are let go";
}

TEST_F(TextureMemoryTest, APictureDrawnFarLargerThanTheScreenHoldsOnlyThePartItShowsAndWholeOnlyTheWayItMoves) {
  // A background a zoom draws at several times the screen's size: an SVG picture (rasterised at the
  // drawn size) and one made in memory (scaled from its pixels), each drawn into the frame directly
  // and through SDL. At rest only the part on the screen (64 x 64 here) is held, and the frame is the
  // one the whole copy gives; once it moves at that size, the copy whole along the way it moved is held
  // instead.
  auto [svg, memory] = WidePictures();
  constexpr int kW = 1000, kH = 625;  // 2.5 MB whole
  const std::size_t whole = std::size_t{kW} * kH * 4;
  struct Case {
    const char* name;
    const Texture2D* picture;
    bool direct;
  } cases[] = {{"svg, direct", svg->texture.get(), true},
               {"svg, through SDL", svg->texture.get(), false},
               {"in memory, direct", memory.get(), true},
               {"in memory, through SDL", memory.get(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer::SetDirectTarget(c.direct ? surface_ : nullptr);
    ScaledCache::Clear();
    // A frame's end first: in the process's very first frame every resized picture counts as moving.
    Renderer::ResetStats();
    auto at = [&](float x, float y) {
      auto frame = Draw(*c.picture, {x, y, kW, kH});
      Renderer::ResetStats();  // the end of a frame
      return frame->pixels();
    };
    const auto still = at(-700, -300);
    EXPECT_GE(ScaledCache::bytes(), 64u * 64u * 4u);
    EXPECT_LE(ScaledCache::bytes(), 128u * 128u * 4u) << "more than the part on the screen is held";
    EXPECT_EQ(at(-700, -300), still) << "drawn again from the part";

    // Moved across at the same size: from then on drawn from the copy whole across and as tall as the
    // part shown, which gives the same frame.
    const auto across = at(-690, -300);
    EXPECT_GE(ScaledCache::bytes(), std::size_t{kW} * 4) << "not held whole across";
    EXPECT_LT(ScaledCache::bytes(), whole / 4) << "more rows held than the screen shows";
    EXPECT_EQ(at(-700, -300), still);
    EXPECT_NE(across, still);
    // Settled where it moved to, it stays so: a part would be let go again at the next step.
    EXPECT_EQ(at(-690, -300), across);
    EXPECT_LT(ScaledCache::bytes(), whole / 4);
    if (c.picture == svg->texture.get()) {
      auto reference = Texture2D::LoadSvgSized((dir_ / "wide.svg").string(), kW, kH);
      ASSERT_TRUE(reference);
      reference->filterPoint = true;
      EXPECT_EQ(Draw(*reference, {-700, -300, kW, kH})->pixels(), still) << "as the picture rasterised whole";
    }
  }
  Renderer::SetDirectTarget(nullptr);
}

TEST_F(TextureMemoryTest, AMirroredPictureDrawnFarLargerThanTheScreenShowsTheMirroredPartOfItsCopy) {
  // A door drawn mirrored, mostly off the screen: the part of its copy that is held is the one a mirror
  // brings onto the screen, so the frame is the one the whole copy gives (once the picture has moved and
  // is held whole), in every mirror, drawn directly and through SDL.
  auto [svg, memory] = WidePictures();
  constexpr int kW = 1000, kH = 625;
  struct Case {
    const char* name;
    Rect uv;
  } mirrors[] = {{"left to right", {1, 0, -1, 1}}, {"top to bottom", {0, 1, 1, -1}}, {"both", {1, 1, -1, -1}}};
  for (const Texture2D* picture :
       {static_cast<const Texture2D*>(svg->texture.get()), static_cast<const Texture2D*>(memory.get())})
    for (bool direct : {true, false})
      for (const Case& c : mirrors) {
        SCOPED_TRACE(std::string(c.name) + (direct ? ", direct" : ", through SDL") +
                     (picture == memory.get() ? ", in memory" : ", svg"));
        Renderer::SetDirectTarget(direct ? surface_ : nullptr);
        ScaledCache::Clear();
        Renderer::ResetStats();
        auto at = [&](float x, float y) {
          auto frame = Draw(*picture, {x, y, kW, kH}, c.uv);
          Renderer::ResetStats();
          return frame->pixels();
        };
        // Its left and lower part on the screen: a mirror shows the copy's right or upper part there.
        const auto fromPart = at(-30, -20);
        EXPECT_LE(ScaledCache::bytes(), 128u * 128u * 4u) << "more than the part on the screen is held";
        at(-100, -100);
        EXPECT_EQ(ScaledCache::bytes(), std::size_t{kW} * kH * 4) << "held whole once it moved";
        EXPECT_EQ(at(-30, -20), fromPart) << "the part held is not the one the mirror shows";
      }
  Renderer::SetDirectTarget(nullptr);
}

TEST_F(TextureMemoryTest, APictureMovingAtOneSizeKeepsItsCopiesAtBothWidthsItsEdgesRoundTo) {
  // 400.5 pixels wide (a little smaller than its own size, so stretched from its own pixels while it
  // changes size), moved a tenth of a pixel a frame: its edges round to 401 and to 400 pixels apart by
  // turns, five frames each. Once it has been drawn at both widths, moving on rasterises nothing.
  Write("wide.svg", Svg("width=\"640\" height=\"400\" viewBox=\"0 0 32 20\""));
  SpriteRef svg = Sprites::Load("wide");
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct" : "through SDL");
    Renderer::SetDirectTarget(direct ? surface_ : nullptr);
    ScaledCache::Clear();
    Renderer::ResetStats();
    auto moveOn = [&](int from, int frames) {
      const std::uint64_t before = Texture2D::rasterisations();
      for (int k = from; k < from + frames; ++k) {
        Draw(*svg->texture, {-100 + 0.1f * static_cast<float>(k), -100, 400.5f, 250});
        Renderer::ResetStats();
      }
      return Texture2D::rasterisations() - before;
    };
    EXPECT_GT(moveOn(0, 20), 0u);
    EXPECT_EQ(moveOn(20, 60), 0u);
  }
  Renderer::SetDirectTarget(nullptr);
}

TEST_F(TextureMemoryTest, AUniformPictureDrawnSmallerIsStillFilledExactlyUnderAClip) {
  // A dimming layer drawn at half its size and cut by a clip to a thin strip: every pixel of the strip
  // is the layer's colour over the background.
  Write("dim.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\">"
        "<rect width=\"128\" height=\"128\" fill=\"#000000\" fill-opacity=\"0.5\"/></svg>");
  SpriteRef sprite = Sprites::Load("dim");
  Renderer::Clear(Color::White());
  Renderer::PushClip({0, 20, 64, 1});
  const Vec2 corners[4] = {{0, 0}, {0, 64}, {64, 64}, {64, 0}};
  Renderer::DrawQuad(sprite->texture.get(), corners, {0, 0, 1, 1}, Color::White());
  Renderer::PopClip();
  auto px = Renderer::ReadPixels();
  for (int x = 0; x < 64; ++x) {
    const Color c = px->GetPixel(x, 20);
    ASSERT_NEAR(c.r, 0.5f, 0.01f) << x;
  }
  EXPECT_NEAR(px->GetPixel(10, 30).r, 1.f, 0.01f) << "outside the clip nothing is drawn";
}

TEST_F(TextureMemoryTest, AFileGoneBeforeItsFirstDrawIsLoggedByNameAndDrawsNothing) {
  const std::string file = Write("gone.svg", Svg("width=\"32\" height=\"20\""));
  auto t = Texture2D::LoadSvgDeferred(file);
  ASSERT_TRUE(t);
  std::filesystem::remove(file);
  auto errorsNaming = [&file](const std::vector<LogLine>& lines) {
    int n = 0;
    for (const auto& l : lines) n += l.level == LogLevel::Error && l.text.find("\"" + file + "\"") != std::string::npos;
    return n;
  };
  Log::StartCapture();
  auto frame = Draw(*t, {0, 0, 32, 20});
  EXPECT_GE(errorsNaming(Log::StopCapture()), 1);
  Log::StartCapture();
  Draw(*t, {0, 0, 32, 20});
  EXPECT_EQ(errorsNaming(Log::StopCapture()), 0) << "the file is not looked for at every draw";
  EXPECT_EQ(frame->GetPixelRGBA(5, 5), 0xff000000u) << "transparent over the black frame";
}

TEST_F(TextureMemoryTest, PicturesWithoutAUsableSizeAreRefusedBeforeAnythingIsAllocated) {
  const char* texts[] = {"<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>",
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50000\" height=\"50000\"/>",
                         "not a picture at all"};
  int n = 0;
  for (const char* text : texts) {
    const std::string name = "bad" + std::to_string(n++);
    Write(name + ".svg", text);
    Log::StartCapture();
    auto t = Texture2D::LoadSvgDeferred((dir_ / (name + ".svg")).string());
    SpriteRef s = Sprites::Load(name);
    auto lines = Log::StopCapture();
    EXPECT_FALSE(t) << text;
    EXPECT_TRUE(s->placeholder) << text;
    EXPECT_FALSE(lines.empty()) << text;
  }
}

// A cache full of copies that are all on the screen turns new ones away; once a frame has ended, the
// copies drawn longest ago give way again. Copies of eight pictures (made as the renderer makes its own,
// without pixels) fill it all but a few rows; a ninth does not fit, nor a tenth.
TEST_F(TextureMemoryTest, AFullCacheTurnsCopiesAwayOnlyWhileEveryCopyIsDrawnInTheFrame) {
  static constexpr int kCopies = 8, kW = 1024, kH = 1020;
  static constexpr std::size_t kCopyBytes = std::size_t{kW} * kH * 4;
  std::vector<std::shared_ptr<Texture2D>> pictures;
  for (int i = 0; i < kCopies + 2; ++i) pictures.push_back(std::make_shared<Texture2D>(2, 2));
  auto copy = [&](int i) {
    return ScaledCache::GetMade(*pictures[i], 0, 0, 2, 2, kW, kH, [] { return Texture2D::RendererOnly(kW, kH); });
  };
  // Whether the copy is held (and so marked as drawn now); asked only of those that should be, since
  // asking for one that is not makes room for it.
  auto held = [&](int i) {
    bool made = false;
    ScaledCache::GetMade(*pictures[i], 0, 0, 2, 2, kW, kH, [&] {
      made = true;
      return std::shared_ptr<Texture2D>();
    });
    return !made;
  };
  struct Case {
    const char* since;  // what happens after the ninth copy was turned away
    int framesEnded;    // frames ended before the ninth and the tenth are asked for again
    int redrawn;        // of the eight, how many (the first ones) are drawn again before them
    bool ninthMade, tenthMade;
    int keptOld;  // how many of the eight are held at the end
  };
  const Case cases[] = {
      {"nothing: the same frame", 0, 0, false, false, kCopies},
      {"a frame ended", 1, 0, true, true, kCopies - 2},
      {"two frames ended", 2, 0, true, true, kCopies - 2},
      {"a frame ended and all but the last copy were drawn again", 1, kCopies - 1, true, false, kCopies - 1},
      {"a frame ended and every copy was drawn again", 1, kCopies, false, false, kCopies},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    ScaledCache::Clear();
    for (int i = 0; i < kCopies; ++i) ASSERT_NE(copy(i), nullptr) << "copy " << i;
    ASSERT_EQ(copy(kCopies), nullptr) << "a full cache of copies drawn in this frame takes no more";
    ASSERT_EQ(copy(kCopies), nullptr) << "nor when asked again";
    for (int f = 0; f < c.framesEnded; ++f) ScaledCache::EndFrame();
    for (int i = 0; i < c.redrawn; ++i) ASSERT_TRUE(held(i)) << "copy " << i;
    EXPECT_EQ(copy(kCopies) != nullptr, c.ninthMade);
    EXPECT_EQ(copy(kCopies + 1) != nullptr, c.tenthMade);
    const int made = (c.ninthMade ? 1 : 0) + (c.tenthMade ? 1 : 0);
    EXPECT_EQ(ScaledCache::bytes(), kCopyBytes * static_cast<std::size_t>(c.keptOld + made));
    // Those drawn again are the ones kept.
    for (int i = 0; i < std::min(c.redrawn, c.keptOld); ++i) EXPECT_TRUE(held(i)) << "copy " << i;
  }
  ScaledCache::Clear();
}

// A small picture drawn far larger than itself (a slice's middle stretched across a closed panel) is
// drawn from a copy SDL's own stretch makes. Made ready for a closed panel, that copy is read back and
// held packed, not uploaded; drawn, it is unpacked, and the frame is the one a copy made as it is
// drawn gives.
TEST_F(TextureMemoryTest, ACopyTheRendererStretchesForAClosedPanelIsHeldPackedAndDrawsAsOneMadeAsItIsDrawn) {
  auto picture = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, x < 4 ? Color(1, 0.2f, 0, 1) : Color(0, 0.3f, 1, 1));
  picture->Apply();
  Renderer::SetDirectTarget(surface_);
  const Rect at{0, 0, 64, 64};
  ScaledCache::Clear();
  Renderer::ResetStats();
  const auto drawn = Draw(*picture, at)->pixels();  // its copy made as it is drawn
  ASSERT_GT(ScaledCache::bytes(), 0u) << "not drawn from a copy of the drawn size";
  ScaledCache::Clear();
  Renderer::ResetStats();
  Renderer::BeginPrepare(Renderer::PreparePass::Grown);
  ScaledCache::SetHolding(true);
  Renderer::SetPreparingClosed(true);
  const Vec2 corners[4] = {{at.x, at.y}, {at.x, at.yMax()}, {at.xMax(), at.yMax()}, {at.xMax(), at.y}};
  Renderer::DrawQuad(picture.get(), corners, {0, 0, 1, 1}, Color::White());
  ScaledCache::SetHolding(false);
  Renderer::EndPrepare();
  // With the halvings it pops in through, too small to pack (a few bytes, uploaded).
  constexpr std::size_t kCopy = std::size_t{64} * 64 * 4;
  EXPECT_GE(ScaledCache::bytes(), kCopy) << "the copy is not made ready";
  EXPECT_LT(ScaledCache::uploadedBytes(), kCopy) << "the copy is uploaded while its panel is closed";
  Renderer::ResetStats();
  EXPECT_EQ(Draw(*picture, at)->pixels(), drawn);
  EXPECT_GE(ScaledCache::uploadedBytes(), kCopy) << "not drawn from its copy";
  Renderer::SetDirectTarget(nullptr);
}

// A large picture rasterised whole is carried over from the rasteriser's surface as runs of one colour
// when it has few, so that the surface and its pixels are not held at once. Either way its pixels are
// the rasteriser's own: flat art (a panel at its own size and at a third), a gradient (a backdrop,
// copied as it is) and a card between the two.
TEST_F(TextureMemoryTest, ALargePictureRasterisedWholeHasTheRasterisersOwnPixelsWhetherItPacksOrNot) {
  struct Case {
    const char* file;
    int w, h;
  };
  for (const Case& c : {Case{"hub/panel.svg", 900, 1100}, Case{"hub/panel.svg", 300, 367},
                        Case{"hub/splash_bg.svg", 540, 960}, Case{"hub/ad_card.svg", 450, 700}}) {
    const std::string file = std::string(HUB_TEST_RESOURCES) + "/" + c.file;
    SCOPED_TRACE(file + " at " + std::to_string(c.w) + " x " + std::to_string(c.h));
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    ASSERT_TRUE(rw);
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, c.w, c.h);
    SDL_RWclose(rw);
    ASSERT_TRUE(raw);
    ASSERT_EQ(raw->format->format, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(raw->w, c.w) << "a size the rasteriser gives exactly";
    ASSERT_EQ(raw->h, c.h);
    const auto t = Texture2D::LoadSvgSized(file, c.w, c.h);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->width(), c.w);
    ASSERT_EQ(t->height(), c.h);
    // Rows from the top, as the surface's.
    const std::vector<std::uint32_t>& px = t->pixels();
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(raw->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * raw->pitch);
      for (int x = 0; x < c.w; ++x) wrong += px[static_cast<std::size_t>(y * c.w + x)] != row[x];
    }
    SDL_FreeSurface(raw);
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
