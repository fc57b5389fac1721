// The glyph atlas: the room it takes follows the glyphs it holds (a zoom asks for the ten digits at
// every size it passes), and the glyphs keep their pixels as it grows.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

class GlyphAtlasTest : public uitest::UiFixture {
 protected:
  void TearDown() override {
    GlyphAtlas::Clear();
    UiFixture::TearDown();
  }
  // The pixels of a glyph's place in the atlas, rows from the top.
  static std::vector<std::uint32_t> Ink(const Texture2D& atlas, const GlyphAtlas::Glyph& g) {
    const int side = atlas.width();
    const int x0 = static_cast<int>(std::lround(g.uv.x * side)), y0 = static_cast<int>(std::lround(g.uv.y * side));
    const int w = static_cast<int>(std::lround(g.uv.width * side)),
              h = static_cast<int>(std::lround(g.uv.height * side));
    std::vector<std::uint32_t> out;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) out.push_back(atlas.pixels()[static_cast<std::size_t>(y * side + x)]);
    return out;
  }
};

// The sizes a board's numbers pass as it is zoomed from where they first show to full zoom: at each,
// an atlas of the ten digits is at most a few times the room its glyphs take, not one for hundreds.
TEST_F(GlyphAtlasTest, TheDigitsAtAZoomsSizesTakeRoomForWhatTheyHold) {
  for (int size : {12, 20, 33, 47, 60, 97}) {
    SCOPED_TRACE("size " + std::to_string(size));
    GlyphAtlas* atlas = GlyphAtlas::Get(Fonts::defaultFont, size);
    ASSERT_TRUE(atlas);
    double room = 0;
    for (char32_t c = U'0'; c <= U'9'; ++c) {
      const GlyphAtlas::Glyph* g = atlas->Find(c);
      ASSERT_TRUE(g);
      room += (g->width + 1) * (g->height + 1);
    }
    const Texture2D& t = *atlas->texture();
    EXPECT_LE(static_cast<double>(t.width()) * t.height(), 8 * room)
        << "an atlas of " << t.width() << " x " << t.height() << " for ten glyphs";
  }
}

// Glyphs found after the digits fill the atlas: it grows into a new texture, every digit keeps its
// pixels at its new place, and a mesh built then reads its glyphs from the texture it is given.
TEST_F(GlyphAtlasTest, GlyphsKeepTheirPixelsAsTheAtlasGrows) {
  GlyphAtlas* atlas = GlyphAtlas::Get(Fonts::defaultFont, 30);
  ASSERT_TRUE(atlas);
  std::vector<std::vector<std::uint32_t>> digits;
  for (char32_t c = U'0'; c <= U'9'; ++c) digits.push_back(Ink(*atlas->texture(), *atlas->Find(c)));
  const std::shared_ptr<Texture2D> first = atlas->texture();

  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters += c;
  for (char c = 'a'; c <= 'z'; ++c) letters += c;
  auto& rt = MakeRect("letters", nullptr, {1000, 200});
  auto& text = rt.object().AddComponent<Text>();
  text.text = letters + letters;
  text.fontSize = 30;
  std::vector<Vertex> mesh;
  std::shared_ptr<Texture2D> drawn;
  ASSERT_TRUE(text.BuildGlyphMesh(mesh, drawn, 1.f));
  ASSERT_NE(atlas->texture().get(), first.get()) << "the letters did not fit the digits' atlas";
  EXPECT_GT(atlas->texture()->width(), first->width());
  EXPECT_EQ(drawn.get(), atlas->texture().get()) << "the mesh's places are in the atlas as it is now";

  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE("digit " + std::to_string(d));
    EXPECT_EQ(Ink(*atlas->texture(), *atlas->Find(static_cast<char32_t>(U'0' + d))), digits[static_cast<size_t>(d)]);
  }
  // Each letter's quad shows ink where it lies in the texture it was built with.
  const int side = drawn->width();
  for (std::size_t q = 0; q < letters.size(); ++q) {
    const Vertex& ul = mesh[6 * q];
    const Vertex& lr = mesh[6 * q + 2];
    int ink = 0;
    for (int y = static_cast<int>(ul.uv.y * side); y < static_cast<int>(lr.uv.y * side); ++y)
      for (int x = static_cast<int>(ul.uv.x * side); x < static_cast<int>(lr.uv.x * side); ++x)
        ink += (drawn->pixels()[static_cast<std::size_t>(y * side + x)] >> 24) > 128;
    EXPECT_GT(ink, 10) << "letter " << letters[q];
  }
}

// Text of the twenty sizes a menu uses keeps a few faces of its font open, each set to the size asked
// for (a face a size held a copy of the font's shaping tables each). A line drawn at a size after all
// the others looks as it did first, and an atlas whose face was set to other sizes since renders its
// next glyph at its own size.
TEST_F(GlyphAtlasTest, TextOfManySizesKeepsAFewFacesOpenAndEachSizeLooksAsItsOwnFace) {
  Fonts::Clear();
  const std::string font = Fonts::defaultFont;
  // What a glyph of the atlas at 20 is, with no other size asked for in between.
  GlyphAtlas* atlas = GlyphAtlas::Get(font, 20);
  ASSERT_TRUE(atlas);
  const GlyphAtlas::Glyph alone = *atlas->Find(U'W');
  const std::vector<std::uint32_t> alonePixels = Ink(*atlas->texture(), alone);
  Fonts::Clear();

  atlas = GlyphAtlas::Get(font, 20);
  ASSERT_TRUE(atlas);
  ASSERT_TRUE(atlas->Find(U'A'));
  const auto first = Text::RenderLine("Coins 12,345", font, 22);
  ASSERT_TRUE(first);
  for (int size = 14; size <= 48; size += 2) ASSERT_TRUE(Text::RenderLine("Level 200", font, size)) << size;
  EXPECT_LE(Fonts::openFaces(), 3) << "one face for each size drawn";

  const auto again = Text::RenderLine("Coins 12,345", font, 22);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->width(), first->width());
  ASSERT_EQ(again->height(), first->height());
  EXPECT_TRUE(again->pixels() == first->pixels()) << "the line at 22 drawn after the other sizes";

  const GlyphAtlas::Glyph* later = atlas->Find(U'W');
  ASSERT_TRUE(later);
  EXPECT_EQ(later->width, alone.width);
  EXPECT_EQ(later->height, alone.height);
  EXPECT_EQ(later->advance, alone.advance);
  EXPECT_EQ(Ink(*atlas->texture(), *later), alonePixels) << "the atlas at 20 rendered at another size";
}

}  // namespace
