// Interface text: markup, wrapping and measuring, a missing font, and non-Latin letters on screen.
#include <SDL_ttf.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// Builds texts on screen through the interface fixture and judges them three ways: by the string
// left once markup is dropped, by measured sizes, and by counting coloured pixels in a rendered
// frame. A test sets a text's fields directly and then measures it or renders a frame, with no
// rebuild call in between, so a stale picture or size shows up as a failure. Pixel counts are
// compared with loose bounds, or with zero where a colour must not appear. The tests that use
// SDL_ttf also ask the font itself whether it holds each letter.
class TextFixture : public uitest::UiFixture {
 protected:
  // Every call adds another object at the same place, and earlier ones stay on screen, so a test
  // that renders several texts must hide, move or destroy the others. The colour is left at its
  // default, which the white pixel counts rely on.
  Text& MakeText(const std::string& s, Vec2 size = {1000, 300}, int fontSize = 60) {
    auto& rt = MakeRect("text", nullptr, size);
    auto& t = rt.object().AddComponent<Text>();
    t.fontSize = fontSize;
    t.text = s;
    return t;
  }
  // Pixels of the frame inside the text's screen rectangle that pass the test.
  template <class Pred>
  int CountPixels(const Texture2D& frame, const Text& t, Pred pred) const {
    // The rectangle is in pixels: at the canvas scale of one half, the default 1000 × 300 units
    // cover 500 × 150 pixels. The far edges are excluded, and ink outside the rectangle is not
    // counted.
    engine::Rect r = t.rectTransform().ScreenRect();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (pred(frame.GetPixel(x, y))) ++n;
    return n;
  }
  // No pixel can pass both this and Reddish, since green must be above 200 here and below 60
  // there. Dim edge pixels, blended with a dark background, pass neither.
  static bool Whitish(Color c) { return c.R8() > 200 && c.G8() > 200 && c.B8() > 200; }
  static bool Reddish(Color c) { return c.R8() > 200 && c.G8() < 60 && c.B8() < 60; }
};

TEST_F(TextFixture, PlainTextDropsTheMarkup) {
  struct Case {
    const char* text;
    bool rich;
    const char* plain;
  };
  // The nested row needs each closing tag to end only its own run, and the row with loose angle
  // brackets shows that they survive when they form no tag.
  const Case cases[] = {
      {"<color=#ff4040>3</color> coins", true, "3 coins"},
      {"<b>Level</b> <color=#00ff00ff>12</color>", true, "Level 12"},
      {"<color=#ff0000>outer <color=#00ff00>inner</color> rest</color>", true, "outer inner rest"},
      {"a < b > c", true, "a < b > c"},
      {"<b>kept</b>", false, "<b>kept</b>"},
  };
  for (const Case& c : cases) {
    auto& t = MakeText(c.text);
    // Set after the text, so plainText has to go by the flag as it stands when asked.
    t.richText = c.rich;
    EXPECT_EQ(t.plainText(), c.plain) << c.text;
  }
}

// The size a text asks for is the size of the picture it is drawn into: measured without drawing,
// it must not lose the outline's margin or a line.
TEST_F(TextFixture, PreferredSizeIsTheDrawnPicturesSize) {
  struct Case {
    const char* text;
    int size;
    Color outline;
  };
  // The literal in the last row is split before its final letter because a hex escape takes every
  // hex digit that follows, and "c" is one.
  const Case cases[] = {
      {"Level 12", 48, Color::Clear()},
      {"Level 12", 48, Color::Hex("#000000")},
      {"one\ntwo\nthree", 30, Color::Clear()},
      {"one\ntwo", 60, Color::Hex("#5b3a1e")},
      {"\xc4\x90\xc3\xa1 n\xc6\xb0\xe1\xbb\x9b"
       "c",
       40, Color::Clear()},
  };
  for (const Case& c : cases) {
    auto& t = MakeText(c.text, {100, 100}, c.size);
    // With wrapping on, the 100 unit rectangle would break the longer rows, while RenderLine is
    // given no width to break at.
    t.wrap = false;
    t.richText = false;
    t.outlineColor = c.outline;
    auto drawn = Text::RenderLine(c.text, t.font, c.size, c.outline);
    ASSERT_TRUE(drawn) << c.text;
    const Vec2 preferred = t.PreferredSize();
    // Compared exactly: the picture's sides are whole pixels, and no screen scale enters because
    // both sides use the reference font size.
    EXPECT_EQ(preferred.x, static_cast<float>(drawn->width())) << c.text << " outlined " << (c.outline.a > 0);
    EXPECT_EQ(preferred.y, static_cast<float>(drawn->height())) << c.text << " outlined " << (c.outline.a > 0);
  }
}

// What a text draws at a small scale is laid out with the font at the pixel size the screen gets, whose
// advances are no scaled copy of the reference size's: DrawnSize says that size (the layout check reads
// it), and best fit keeps it inside the rectangle.
TEST_F(TextFixture, DrawnSizeIsTheSizeTheScreenGets) {
  auto& t = MakeText("LEVEL 150", {1000, 300}, 76);
  t.wrap = false;
  t.richText = false;
  t.transform().SetLocalScale({0.5f, 0.5f, 1.f});
  // Screen pixels a local unit: the object's scale and the canvas's.
  const Affine2 m = t.transform().worldMatrix();
  // The length of the transformed x axis, which a rotation would not change. Here the object's 0.5
  // times the canvas's 0.5 gives 0.25, so the line below draws with a font of 76 · 0.25 = 19
  // pixels.
  const float scale = std::sqrt(m.a * m.a + m.b * m.b);
  auto drawn = Text::RenderLine("LEVEL 150", t.font, static_cast<int>(std::lround(76 * scale)));
  ASSERT_TRUE(drawn);
  // DrawnSize answers in local units, so it is scaled back to pixels before it is compared with
  // the picture.
  EXPECT_NEAR(t.DrawnSize().x * scale, static_cast<float>(drawn->width()), 0.01f);
  EXPECT_NEAR(t.DrawnSize().y * scale, static_cast<float>(drawn->height()), 0.01f);
  // Shrunk by best fit into a narrow rectangle, and its outline left out of what is fitted.
  auto& fitted = MakeText("LEVEL 150", {200, 120}, 76);
  fitted.bestFit = true;
  fitted.minSize = 20;
  fitted.outlineColor = Color::Hex("#000000");
  fitted.transform().SetLocalScale({0.5f, 0.5f, 1.f});
  // The slack works out at one unit, so up to 201 passes. The lower bound after it fails a fit
  // that shrinks the text much further than the rectangle asks.
  EXPECT_LE(fitted.DrawnSize().x, 200.f + 0.5f / 0.5f);
  EXPECT_GT(fitted.DrawnSize().x, 150.f);
}

TEST_F(TextFixture, PreferredSizeGrowsWithMoreLines) {
  auto& t = MakeText("one", {400, 100}, 40);
  // The height of one line is the yardstick for the rest of the test. The same object is measured
  // again after each change, so a size kept from an earlier text would fail.
  Vec2 one = t.PreferredSize();
  ASSERT_GT(one.y, 0);
  t.text = "one\ntwo\nthree";
  Vec2 three = t.PreferredSize();
  EXPECT_NEAR(three.y, 3 * one.y, 2.f) << "three lines by their breaks";
  t.text = "a sentence long enough that it cannot fit on one line of four hundred units";
  Vec2 wrapped = t.PreferredSize();
  EXPECT_GT(wrapped.y, 2 * one.y) << "wrapped into several lines";
  EXPECT_LE(wrapped.x, 400.f) << "no line is wider than the rectangle";
  // The same sentence without wrapping must return to one line's height and run past the 400 units
  // that held it before.
  t.wrap = false;
  Vec2 unwrapped = t.PreferredSize();
  EXPECT_NEAR(unwrapped.y, one.y, 1.f);
  EXPECT_GT(unwrapped.x, 400.f);
}

TEST_F(TextFixture, MarkupColoursTheirRunsOnScreen) {
  auto& t = MakeText("<color=#ff0000>RED</color> WHITE");
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_GT(CountPixels(*frame, t, Reddish), 100);
  EXPECT_GT(CountPixels(*frame, t, Whitish), 100);
  t.text = "<color=#ff0000>RED ONLY</color>";
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  // White is the colour of untagged text, so a single white pixel would mean that part of the run
  // missed its tag.
  EXPECT_EQ(CountPixels(*frame, t, Whitish), 0);
}

TEST_F(TextFixture, NamedColoursInMarkupAreTheirColoursNotWhite) {
  struct Case {
    const char* name;
    unsigned r, g, b;
  };
  // The expected yellow is 255, 235, 4 and not full green with no blue; its capital letter also
  // checks that case is ignored.
  const Case cases[] = {{"red", 255, 0, 0}, {"cyan", 0, 255, 255}, {"Yellow", 255, 235, 4}, {"grey", 128, 128, 128}};
  for (const Case& c : cases) {
    Color got = Color::Hex(c.name);
    EXPECT_EQ(got.R8(), c.r) << c.name;
    EXPECT_EQ(got.G8(), c.g) << c.name;
    EXPECT_EQ(got.B8(), c.b) << c.name;
  }
  EXPECT_EQ(Color::Hex("no such colour").R8(), 255u);
  EXPECT_EQ(Color::Hex("no such colour").B8(), 255u);
  auto& t = MakeText("<color=red>RED</color>");
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_GT(CountPixels(*frame, t, Reddish), 100);
  // An unknown name falls back to white in Hex, so a tag whose name was not understood could show
  // up here as white ink.
  EXPECT_EQ(CountPixels(*frame, t, Whitish), 0);
}

TEST_F(TextFixture, ColourTagsReadTheUsualNamesAndEveryHexForm) {
  struct Case {
    const char* text;
    int r, g, b, a;  // r < 0: not a colour
  };
  // Three hex digits are each doubled: #f80 reads as ff, 88, 00, which is 255, 136, 0. Eight
  // digits end in alpha, so 80 gives 128. Four, seven or nine digits are refused, and so is a
  // space anywhere in the value.
  const Case cases[] = {
      {"black", 0, 0, 0, 255},
      {"blue", 0, 0, 255, 255},
      {"cyan", 0, 255, 255, 255},
      {"aqua", 0, 255, 255, 255},
      {"gray", 128, 128, 128, 255},
      {"GREY", 128, 128, 128, 255},
      {"green", 0, 128, 0, 255},
      {"lime", 0, 255, 0, 255},
      {"magenta", 255, 0, 255, 255},
      {"fuchsia", 255, 0, 255, 255},
      {"red", 255, 0, 0, 255},
      {"white", 255, 255, 255, 255},
      {"orange", 255, 165, 0, 255},
      {"purple", 128, 0, 128, 255},
      {"brown", 165, 42, 42, 255},
      {"navy", 0, 0, 128, 255},
      {"teal", 0, 128, 128, 255},
      {"silver", 192, 192, 192, 255},
      {"maroon", 128, 0, 0, 255},
      {"olive", 128, 128, 0, 255},
      {"darkblue", 0, 0, 160, 255},
      {"lightblue", 173, 216, 230, 255},
      {"#f80", 255, 136, 0, 255},
      {"#0aF", 0, 170, 255, 255},
      {"#12Ab9f", 0x12, 0xab, 0x9f, 255},
      {"#ff000080", 255, 0, 0, 128},
      {"#00000000", 0, 0, 0, 0},
      {"nosuch", -1, 0, 0, 0},
      {"", -1, 0, 0, 0},
      {"#", -1, 0, 0, 0},
      {"#ff00", -1, 0, 0, 0},
      {"#ff00001", -1, 0, 0, 0},
      {"#gg0000", -1, 0, 0, 0},
      {"# ff000", -1, 0, 0, 0},
      {"red ", -1, 0, 0, 0},
      {"#ff0000ff0", -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starts from a half grey, half transparent value so that a failed read which still wrote
    // something is noticed.
    Color got{0.5f, 0.5f, 0.5f, 0.5f};
    const bool read = Color::TryParse(c.text, got);
    EXPECT_EQ(read, c.r >= 0) << "'" << c.text << "'";
    if (c.r < 0) {
      EXPECT_EQ(got, (Color{0.5f, 0.5f, 0.5f, 0.5f})) << "'" << c.text << "' left untouched";
      EXPECT_EQ(Color::Hex(c.text), Color::White()) << "'" << c.text << "'";
      continue;
    }
    EXPECT_EQ(got.R8(), c.r) << c.text;
    EXPECT_EQ(got.G8(), c.g) << c.text;
    EXPECT_EQ(got.B8(), c.b) << c.text;
    EXPECT_EQ(got.A8(), c.a) << c.text;
  }
}

TEST_F(TextFixture, AColourTagItCannotReadKeepsTheColourInForceAndIsNotDrawn) {
  // The unreadable tag must still be paired with its own closing tag. If it were simply skipped,
  // the first closing tag would end the outer red and the last D would be drawn white, which the
  // zero count below catches.
  auto& t = MakeText("<color=#f00>RE<color=nosuch>D</color>D</color>");
  EXPECT_EQ(t.plainText(), "REDD");
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_GT(CountPixels(*frame, t, Reddish), 100);
  EXPECT_EQ(CountPixels(*frame, t, Whitish), 0) << "the unknown name is red like its surroundings, not white";
  // The short form and a name on screen.
  t.text = "<color=\"teal\">TEAL</color> <color=#f00>RED</color>";
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_GT(CountPixels(*frame, t, Reddish), 100);
  // Teal is 0, 128, 128, so the window takes green and blue between 100 and 160 with almost no
  // red.
  EXPECT_GT(
      CountPixels(*frame, t,
                  [](Color c) { return c.R8() < 40 && c.G8() > 100 && c.G8() < 160 && c.B8() > 100 && c.B8() < 160; }),
      50);
  EXPECT_EQ(CountPixels(*frame, t, Whitish), 0);
}

TEST_F(TextFixture, ATextChangedAfterItWasDrawnShowsAsANewTextWithItsSettings) {
  // Each row changes one thing about a text already on screen; the next frame must show what a text made
  // with the changed settings shows, not the picture built before the change.
  struct Case {
    const char* what;
    std::function<void(Text&)> setup, change;
  };
  auto none = [](Text&) {};
  // Two rows need a setup: the smallest size matters only while best fit is on, and the outline
  // colour row starts with an outline shown so that nothing but its colour changes.
  const Case cases[] = {
      {"text", none, [](Text& t) { t.text = "other words entirely"; }},
      {"font", none, [](Text& t) { t.font = "fonts/DejaVuSans"; }},
      {"font size", none, [](Text& t) { t.fontSize = 44; }},
      {"rectangle width", none,
       [](Text& t) {
         t.rectTransform().sizeDelta = {760, 240};
       }},
      {"alignment", none, [](Text& t) { t.alignment = TextAnchor::UpperRight; }},
      {"wrap", none, [](Text& t) { t.wrap = false; }},
      {"truncate", none, [](Text& t) { t.truncate = true; }},
      {"best fit", none, [](Text& t) { t.bestFit = true; }},
      {"smallest size of a best fit", [](Text& t) { t.bestFit = true; }, [](Text& t) { t.minSize = 50; }},
      {"markup read", none, [](Text& t) { t.richText = false; }},
      {"line spacing", none, [](Text& t) { t.lineSpacing = 1.6f; }},
      {"outline shown", none, [](Text& t) { t.outlineColor = Color(1, 0, 0, 1); }},
      {"outline colour", [](Text& t) { t.outlineColor = Color(1, 0, 0, 1); },
       [](Text& t) { t.outlineColor = Color(0, 0, 1, 1); }},
      {"scale", none,
       [](Text& t) {
         t.transform().SetLocalScale(Vec3{0.7f, 0.7f, 1.f});
       }},
  };
  for (const Case& c : cases) {
    auto make = [&] {
      auto& t = MakeText("<b>three</b> short words and then some more of them", {520, 240}, 60);
      c.setup(t);
      return &t;
    };
    Text* drawn = make();
    auto before = RenderFrame();
    c.change(*drawn);
    auto after = RenderFrame();
    // Hidden before the fresh text is made, since both occupy the same rectangle and the expected
    // frame must hold only the new one.
    drawn->object().SetActive(false);
    Text* fresh = make();
    c.change(*fresh);
    auto expected = RenderFrame();
    ASSERT_TRUE(before && after && expected);
    // Guards the check below it: a change with no visible effect would let a stale picture pass as
    // correct.
    EXPECT_FALSE(before->pixels() == expected->pixels()) << c.what << ": the change shows on screen";
    EXPECT_TRUE(after->pixels() == expected->pixels()) << c.what << ": drawn as a text made that way";
    // Both go at once, so the next row's first frame holds nothing but its own text.
    DestroyImmediate(drawn->object());
    DestroyImmediate(fresh->object());
  }
}

TEST_F(TextFixture, MissingFontIsLoggedOnceAndDrawsAPlaceholder) {
  Log::StartCapture();
  auto& t = MakeText("Hello");
  t.font = "fonts/NoSuchFont";
  auto& second = MakeText("Again", {1000, 300});
  second.font = "fonts/NoSuchFont";
  // Moved 600 units, 300 pixels, down so that the two placeholders do not overlap and the pixel
  // read at the centre belongs to the first text.
  second.rectTransform().anchoredPosition = {0, -600};
  std::shared_ptr<Texture2D> frame;
  // Two texts over three frames give six chances to report the same missing font, and only one
  // report may appear.
  for (int i = 0; i < 3; ++i) frame = RenderFrame();
  ASSERT_TRUE(frame);
  int reports = 0;
  for (const LogLine& line : Log::Captured())
    if (line.text.find("Font not found") != std::string::npos &&
        line.text.find("fonts/NoSuchFont") != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 1);
  Vec2 c = t.rectTransform().ScreenRect().center();
  Color px = frame->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y));
  EXPECT_GT(px.R8(), 90);
  EXPECT_LT(px.G8(), 30);
  EXPECT_GT(px.B8(), 90) << "a magenta placeholder";
  EXPECT_EQ(t.PreferredSize(), (Vec2{0, 0}));
}

// The letters of the win message, one code point each.
std::vector<std::uint32_t> CodePoints(const std::string& s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte alone gives the length, so the input must be whole, valid UTF-8; continuation
    // bytes are not checked.
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The shift strips the length bits: for two bytes 0x7F >> 2 is 0x1F. "ú" is C3 BA, so C3
    // leaves 3, and 3 · 64 + 0x3A gives U+00FA.
    std::uint32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

TEST_F(TextFixture, VietnameseTextRendersWithTheBundledFont) {
  const std::string message = "Chúc mừng! Bạn đã thắng";
  auto* font = static_cast<TTF_Font*>(Fonts::Get("fonts/DejaVuSans-Bold", 60));
  ASSERT_NE(font, nullptr) << "resources/fonts/DejaVuSans-Bold.ttf";
  auto points = CodePoints(message);
  // Counts each accented letter once, which holds only while the literal is stored with composed
  // letters; separate combining marks would raise the number.
  EXPECT_EQ(points.size(), 23u);
  for (std::uint32_t cp : points) EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;

  auto& t = MakeText(message);
  t.font = "fonts/DejaVuSans-Bold";
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  int ink = CountPixels(*frame, t, Whitish);
  EXPECT_GT(ink, 500);
  // Rendered apart, the accented word needs its own ink: "mừng" is not drawn as boxes or blanks.
  t.text = "mừng";
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  int word = CountPixels(*frame, t, Whitish);
  // Same object, font and size, so the difference in ink comes from the accents alone.
  t.text = "mung";
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  int plain = CountPixels(*frame, t, Whitish);
  EXPECT_GT(word, plain) << "the horn and grave accent add ink";
  EXPECT_LT(word, plain * 2) << "and no missing-glyph boxes";
}

// The glass game's tutorial hint in Vietnamese: every letter is in both shipped fonts, and drawn it
// covers about as much as its plain-letter spelling (a missing glyph would draw a box or nothing).
TEST_F(TextFixture, TheTutorialHintHasEveryGlyphInTheShippedFonts) {
  const std::string hint = "Kéo và thả bóng để làm vỡ ly";
  const std::string bare = "Keo va tha bong de lam vo ly";
  for (const char* path : {"fonts/DejaVuSans", "fonts/DejaVuSans-Bold"}) {
    SCOPED_TRACE(path);
    auto* font = static_cast<TTF_Font*>(Fonts::Get(path, 48));
    ASSERT_NE(font, nullptr);
    auto points = CodePoints(hint);
    // Equal counts mean that each letter has one plain counterpart, which makes the ink comparison
    // below a fair one.
    ASSERT_EQ(points.size(), CodePoints(bare).size());
    for (std::uint32_t cp : points) EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;
    auto& t = MakeText(hint, {1060, 200}, 48);
    t.font = path;
    // Kept on one line so that both spellings are laid out alike inside the counted rectangle.
    t.wrap = false;
    auto frame = RenderFrame();
    ASSERT_TRUE(frame);
    int ink = CountPixels(*frame, t, Whitish);
    t.text = bare;
    frame = RenderFrame();
    ASSERT_TRUE(frame);
    int plain = CountPixels(*frame, t, Whitish);
    EXPECT_GT(ink, plain) << "the marks add ink";
    EXPECT_LT(ink, plain * 3 / 2);
    // The frame after Destroy lets the object go before the next font's text is made in the same
    // place; ink from both would spoil the counts.
    Destroy(t.object());
    RenderFrame();
  }
}

}  // namespace
