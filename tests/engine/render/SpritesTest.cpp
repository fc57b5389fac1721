/*
 * Exercises sprite loading, PNG coding and quad drawing against small in-memory surfaces, so
 * results can be read back as pixels. The sprite tests share a fixture that points the resource
 * folder at the test resources and binds a 64x64 software renderer; log capture around a load
 * shows which failures were reported. The PNG round trip needs no renderer, and the quarter-turn
 * tests bind a 40x40 one of their own. Wherever a renderer is bound, it must be unbound before SDL
 * destroys it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteDraw.hpp"
#include "tests/support/TempDir.hpp"

namespace {
using namespace engine;

class SpritesTest : public ::testing::Test {
 protected:
  // The resource folder is set again for every test because the cut-PNG test points it at a
  // temporary one. Clearing the sprites keeps a result loaded by one test from answering the next.
  void SetUp() override {
    Paths::SetResourceDir(HUB_TEST_RESOURCES);
    Sprites::Clear();
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    Renderer::Bind(renderer_, 64, 64);
    Renderer::Clear(Color::Black());
  }
  // Runs in reverse of the setup: the renderer is unbound, then destroyed, and the surface goes
  // last because the software renderer draws into it without owning it.
  void TearDown() override {
    Renderer::Unbind();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    Sprites::Clear();
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SpritesTest, AnSvgLoadsAtItsDeclaredSize) {
  SpriteRef coin = Sprites::Load("hub/coin");
  ASSERT_TRUE(coin);
  // A failed load also returns a non-null sprite, so this flag, not the pointer, tells that the
  // real picture was found.
  EXPECT_FALSE(coin->placeholder);
  EXPECT_GT(coin->size.x, 16);
  EXPECT_EQ(Sprites::Load("hub/coin").get(), coin.get()) << "loaded once";
}

TEST_F(SpritesTest, AMissingSpriteIsLoggedOnceAndDrawnAsAVisiblePlaceholder) {
  Log::StartCapture();
  SpriteRef a = Sprites::Load("nowhere/missing");
  // Both loads fall inside one capture, so a second error for the same name would raise the count
  // to 2.
  SpriteRef b = Sprites::Load("nowhere/missing");
  auto lines = Log::StopCapture();
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->placeholder);
  int errors = 0;
  for (auto& l : lines) errors += l.level == LogLevel::Error && l.text.find("nowhere/missing") != std::string::npos;
  EXPECT_EQ(errors, 1);
  DrawSprite(*a, Affine2{}, Rect{0, 0, 64, 64}, {});
  auto pixels = Renderer::ReadPixels();
  ASSERT_TRUE(pixels);
  int magenta = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Color c = pixels->GetPixel(x, y);
      magenta += c.r > 0.9f && c.b > 0.9f && c.g < 0.1f;
    }
  // The threshold is 1024 of the 4096 pixels, well under the half that an even checkerboard would
  // colour.
  EXPECT_GT(magenta, 64 * 64 / 4) << "the placeholder checkerboard shows";
}

// A PNG cut short decodes, the decoder making up what is missing, or does not: either way a line in the
// log names the file, and something is drawn.
TEST_F(SpritesTest, APngCutShortIsLoggedNamingTheFile) {
  auto tex = std::make_shared<Texture2D>(64, 64);
  // Since 37 and 64 share no factor, red takes 64 different values along a row (0, 37, 10, 47, ...
  // over 64). Such busy data keeps the file large enough for the half-way cut to be meaningful.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, Color((x * 37 % 64) / 64.f, (y * 11 % 64) / 64.f, 0.5f, 1));
  const std::vector<std::uint8_t> png = tex->EncodeToPNG();
  ASSERT_GT(png.size(), 200u);
  struct Case {
    const char* what;
    std::size_t keep;  // bytes of the whole file
    bool logged;
  };
  const Case cases[] = {
      {"whole", png.size(), false},
      {"without its IEND chunk", png.size() - 12, true},
      {"cut in its image data", png.size() / 2, true},
  };
  hubtest::TempDir res("cut-png");
  Paths::SetResourceDir(res.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The length in the name gives each case its own sprite, so none is answered by an earlier
    // load.
    const std::string name = "pic-" + std::to_string(c.keep);
    // The stream is a temporary, closed at the end of this statement, so the file is fully written
    // before it is loaded.
    std::ofstream(res / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(c.keep));
    Log::StartCapture();
    SpriteRef s = Sprites::Load(name);
    auto lines = Log::StopCapture();
    ASSERT_TRUE(s);
    int named = 0;
    for (auto& l : lines) named += l.level == LogLevel::Error && l.text.find(name + ".png") != std::string::npos;
    EXPECT_EQ(named, c.logged ? 1 : 0);
  }
}

TEST_F(SpritesTest, ResourcePathsCannotLeaveTheResourceFolder) {
  Log::StartCapture();
  SpriteRef s = Sprites::Load("../../etc/passwd");
  Log::StopCapture();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->placeholder);
}

TEST_F(SpritesTest, GreyscaleKeepsAlphaAndDropsColour) {
  auto tex = std::make_shared<Texture2D>(2, 1);
  tex->SetPixel(0, 0, Color(1, 0, 0, 1));
  tex->SetPixel(1, 0, Color(0, 0, 1, 0.5f));
  SpriteRef grey = Sprites::Greyscale(Sprites::FromTexture(tex, "t"));
  Color a = grey->texture->GetPixel(0, 0), b = grey->texture->GetPixel(1, 0);
  EXPECT_NEAR(a.r, a.g, 0.01f);
  EXPECT_NEAR(a.g, a.b, 0.01f);
  // Pure red becomes its luma weight, 0.299; stored in 8 bits that is 76/255, about 0.298, hence
  // the tolerance.
  EXPECT_NEAR(a.r, 0.299f, 0.01f);
  EXPECT_NEAR(b.a, 0.5f, 0.01f);
}

}  // namespace

namespace {
TEST(Texture2DTest, PngBytesRoundTripThePixels) {
  engine::Texture2D t(3, 2);
  t.SetPixel(0, 0, engine::Color(1, 0, 0, 1));
  t.SetPixel(2, 1, engine::Color(0, 0.5f, 1, 0.25f));
  auto bytes = t.EncodeToPNG();
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  auto back = engine::Texture2D::LoadFromMemory(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  // Packed pixels are compared exactly, so the round trip may not lose even one step of colour or
  // alpha.
  EXPECT_EQ(back->GetPixelRGBA(0, 0), t.GetPixelRGBA(0, 0));
  EXPECT_EQ(back->GetPixelRGBA(2, 1), t.GetPixelRGBA(2, 1));
  EXPECT_FALSE(engine::Texture2D::LoadFromMemory({1, 2, 3}));
}
}  // namespace

namespace {
// A picture with a red left half, drawn turned by quarter turns: the red half must turn with it.
class QuarterTurnTest : public ::testing::TestWithParam<int> {};

TEST_P(QuarterTurnTest, TheRedHalfTurnsWithTheQuad) {
  using namespace engine;
  SDL_Init(0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Renderer::Bind(renderer, 40, 40);
  Renderer::Clear(Color::Black());
  auto tex = std::make_shared<Texture2D>(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) tex->SetPixel(x, y, x < 10 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  tex->Apply();
  int degrees = GetParam();
  // The turn applies first, about the rectangle's centre at the origin; the translation then moves
  // it to the middle of the frame, (20, 20).
  Affine2 m = Affine2{1, 0, 0, 1, 20, 20} * Affine2::TRS({0, 0}, static_cast<float>(degrees), {1, 1});
  Rect r{-10, -5, 20, 10};
  Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                     m.Apply({r.xMax(), r.y})};
  Renderer::DrawQuad(tex.get(), corners, {0, 0, 1, 1}, Color::White());
  auto px = Renderer::ReadPixels();
  // Where the picture's left half went: local (-5, 0) mapped to the screen.
  Vec2 red = m.Apply({-5, 0}), blue = m.Apply({5, 0});
  // Unturned, red is sampled at (15, 20) and blue at (25, 20); at 180 degrees they swap. Each
  // point is the centre of a 10x10 half, so truncating to whole pixels cannot reach an edge.
  Color atRed = px->GetPixel(static_cast<int>(red.x), static_cast<int>(red.y));
  Color atBlue = px->GetPixel(static_cast<int>(blue.x), static_cast<int>(blue.y));
  EXPECT_GT(atRed.r, 0.8f) << degrees;
  EXPECT_GT(atBlue.b, 0.8f) << degrees;
  Renderer::Unbind();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// 270 and -90 are the same turn given as different angles, and 45 leaves no side parallel to the
// frame.
INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurnTest, ::testing::Values(0, 90, 180, 270, -90, 45));
}  // namespace
