// Pictures are refused past a size before any pixel is allocated: a 16000 x 16000 SVG took 2.3 GB
// and 100000 x 100000 aborted.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SvgSize.hpp"
#include "engine/render/Texture2D.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SvgSize;

// Checks picture sizes at three points: SvgSize::Declared on bare opening tags, Sprites::Load on
// files written to a temporary resource directory, and the pictures under HUB_TEST_RESOURCES. The
// table rows pair a tag with the size expected from it, and a width of 0 marks a tag that must
// yield none. The fixture points Paths at a fresh directory and clears Sprites before and after
// each test, so no sprite carries over.
struct Declared {
  const char* svg;
  double width, height;  // 0: no size
};

// Units become pixels at 96 to the inch, so 72pt is 96. A missing height follows the viewBox: 600
// * 150 / 300 = 300. The stroke-width row guards against matching the tail of another attribute's
// name.
TEST(SvgSizeTest, ReadsTheDeclaredSize) {
  const Declared cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", 120, 80},
      {R"(<?xml version="1.0"?><svg width='1in' height="72pt" >)", 96, 96},
      {R"(<svg viewBox="0 0 300 150">)", 300, 150},
      {R"(<svg width="600" viewBox="0,0,300,150">)", 600, 300},
      {R"(<svg stroke-width="3" width="100000px" height="100000">)", 100000, 100000},
      {R"(<svg width="50%" height="50%">)", 0, 0},
      {R"(<svg>)", 0, 0},
      {R"(<svgx width="10" height="10">)", 0, 0},
      {R"(<svg width="1e999" height="5">)", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    auto size = SvgSize::Declared(c.svg);
    if (c.width == 0) {
      EXPECT_FALSE(size.has_value());
      continue;
    }
    // Stops here when there is no size, since the next lines dereference the optional.
    ASSERT_TRUE(size.has_value());
    EXPECT_NEAR(size->width, c.width, 1e-6);
    EXPECT_NEAR(size->height, c.height, 1e-6);
  }
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_TRUE((SvgSize{1080, 1920}.Fits()));
  EXPECT_FALSE((SvgSize{16000, 16000}.Fits()));
  EXPECT_FALSE((SvgSize{4000, 4000}.Fits(2)));
}

class SvgLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "svg-limit-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    engine::Paths::SetResourceDir(dir_);
    engine::Sprites::Clear();
  }
  void TearDown() override {
    engine::Sprites::Clear();
    engine::Paths::Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(SvgLimitTest, HugePicturesAreRefusedWithThePlaceholder) {
  for (const char* size : {"16000", "100000"}) {
    SCOPED_TRACE(size);
    const std::string name = std::string("huge") + size;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(dir_ / (name + ".svg")) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size
                                          << "\" height=\"" << size << "\"><rect width=\"10\" height=\"10\"/></svg>";
    engine::Log::StartCapture();
    auto sprite = engine::Sprites::Load(name);
    EXPECT_TRUE(engine::Log::Contains("past the limit"));
    engine::Log::StopCapture();
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->placeholder);
  }
  std::ofstream(dir_ / "fine.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="10" height="10"/></svg>)";
  // A small picture must still load as itself, or refusing everything would pass.
  auto fine = engine::Sprites::Load("fine");
  ASSERT_TRUE(fine);
  EXPECT_FALSE(fine->placeholder);
  EXPECT_EQ(fine->texture->width(), 64);
}

// Every shipped picture declares a size that fits.
TEST(SvgShippedTest, EveryShippedPictureFits) {
  int seen = 0;
  for (auto& e : fs::recursive_directory_iterator(HUB_TEST_RESOURCES)) {
    if (e.path().extension() != ".svg") continue;
    ++seen;
    std::ifstream in(e.path());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto size = SvgSize::Declared(text);
    ASSERT_TRUE(size.has_value()) << e.path();
    EXPECT_TRUE(size->Fits()) << e.path();
  }
  // Without this, a directory holding no SVG would pass unnoticed.
  EXPECT_GT(seen, 0);
}

}  // namespace
