// The picture reader and writer: line handling, flags, the rejections with their messages, the
// writer's numbering around a blank item, and a round trip.
#include <gtest/gtest.h>

#include <cmath>

#include "games/pixel/rules/PictureInformation.hpp"
#include "games/pixel/rules/TextureUtilities.hpp"

namespace Quorvale::PixelArt {
namespace {

// The lines in order: a leading 1, the id, the lock flag and its price, the award flag and its
// amount, the width and height, then one line per row and one per colour. Cells are indexes into
// the colours, and -1 is a blank cell.
const std::string kGood = "1\npic\nTrue,250\nFalse,0\n3,2\n0,1,-1\n1,1,0\n1,0,0\n0,0.5,1";

TEST(PictureFile, ReadsAWellFormedFileWithItsOrigin) {
  auto p = ParsePictureFile(kGood);
  ASSERT_TRUE(p.file) << p.error;
  EXPECT_EQ(p.file->id, "pic");
  EXPECT_TRUE(p.file->isLocked);
  EXPECT_EQ(p.file->unlockAmount, 250);
  EXPECT_EQ(p.file->xCells, 3);
  EXPECT_EQ(p.file->yCells, 2);
  EXPECT_EQ(p.file->colorNumbers[0], (std::vector<int>{0, 1, -1}));  // bottom row first
  EXPECT_TRUE(p.file->hasBlankCells);
  ASSERT_EQ(p.file->colors.size(), 2u);
  EXPECT_EQ(p.file->colors[1], (Rgb{0, 0.5f, 1}));
}

TEST(PictureFile, CrLfBlankLinesAndFlagSpellings) {
  std::string crlf;
  // Turns each line end into CR LF and leaves the other characters alone, so both forms must read
  // the same.
  for (char c : kGood) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  auto a = ParsePictureFile(crlf);
  ASSERT_TRUE(a.file);
  // Blank lines, even ones made of spaces, are skipped anywhere. Flags may have any case and
  // spaces around them. The 7 is a fourth value in a row of three cells and is dropped.
  auto b = ParsePictureFile("1\npic\n\n   \ntrue,250\n FALSE ,0\n\n3,2\n0,1,-1\n\n1,1,0,7\n1,0,0\n0,0.5,1\n");
  ASSERT_TRUE(b.file) << b.error;
  EXPECT_EQ(b.file->colorNumbers, a.file->colorNumbers);
  EXPECT_FALSE(b.file->awardOnComplete);
}

TEST(PictureFile, RejectsMalformedFilesWithTheirReason) {
  const std::string pre = "[PictureInformation] ParsePictureFile: Malformed file contents, ";
  std::string palette;  // one swatch a line, past the bound
  // 257 swatches, one more than the 256 allowed.
  for (int i = 0; i < 257; ++i) palette += "1,1,1\n";
  // Each text has one fault in an otherwise plausible file, and the message must match in full. In
  // the row past the palette, cell 1 needs a second colour while the file has index 0 alone; in
  // the row short of lines, three rows are declared and two lines follow the header.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"", "there are no lines in the file."},
      {"1\npic\nTrue,0\nFalse,0", "the header needs five lines."},
      {"1\npic\nyes,0\nFalse,0\n1,1\n0\n1,1,1", "could not parse level lock information."},
      {"1\npic\n1,0\nFalse,0\n1,1\n0\n1,1,1", "could not parse level lock information."},
      {"1\npic\nTrue,0\nFalse,0\n1\n0\n1,1,1", "could not parse xCells and/or yCells."},
      {"1\npic\nTrue,0\nFalse,0\n0,1\n0\n1,1,1", "xCells and yCells must be from 1 to 256."},
      {"1\npic\nTrue,0\nFalse,0\n257,1\n0\n1,1,1", "xCells and yCells must be from 1 to 256."},
      {"1\npic\nTrue,0\nFalse,0\n1,3\n0\n0", "no enough lines when parse color numbers."},
      {"1\npic\nTrue,0\nFalse,0\n3,1\n0,0\n1,1,1", "could not parse color number."},
      {"1\npic\nTrue,0\nFalse,0\n2,1\n0,-2\n1,1,1", "a color number is below -1."},
      {"1\npic\nTrue,0\nFalse,0\n2,1\n0,1\n1,1,1", "a color number is past the palette."},
      {"1\npic\nTrue,0\nFalse,0\n1,1\n0\n1,x,1", "could not parse color information. 1,x,1"},
      {"1\npic\nTrue,0\nFalse,0\n1,1\n0\n1,1.5,1", "a color channel is outside 0 to 1."},
      {"1\npic\nTrue,0\nFalse,0\n1,1\n0\n1,nan,1", "could not parse color information. 1,nan,1"},
      {"1\npic\nTrue,0\nFalse,0\n2,1\n-1,-1\n1,1,1", "there is no numbered cell."},
      {"1\npic\nTrue,-5\nFalse,0\n1,1\n0\n1,1,1", "the unlock and award amounts must be from 0 to 1000000."},
      {"1\npic\nFalse,0\nTrue,-5\n1,1\n0\n1,1,1", "the unlock and award amounts must be from 0 to 1000000."},
      {"1\npic\nFalse,0\nTrue,1000001\n1,1\n0\n1,1,1", "the unlock and award amounts must be from 0 to 1000000."},
      {"1\npic\nFalse,0\nFalse,0\n1,1\n0\n" + palette, "the palette holds more than 256 colors."},
  };
  for (const auto& c : cases) {
    auto p = ParsePictureFile(c.text);
    EXPECT_FALSE(p.file) << c.text;
    EXPECT_EQ(p.error, pre + c.message) << c.text;
  }
}

TEST(PictureFile, AFailedRecordStaysFailedAndItsIdComesFromTheSameSplit) {
  PictureInformation bad("\r\n  1\n  odd id  \nTrue,0\n", "paint/pictures/odd.csv");
  // The id can be read before Load and from a file that Load refuses. It is the second line that
  // is not blank, trimmed at the ends but with its inner space kept.
  EXPECT_EQ(bad.Id(), "odd id");
  EXPECT_FALSE(bad.Load());
  EXPECT_TRUE(bad.Failed());
  // Asking again does not bring a failed record back.
  EXPECT_FALSE(bad.Load());
  EXPECT_FALSE(bad.HasProgress());
  PictureInformation good(kGood);
  EXPECT_EQ(good.Id(), "pic");
  ASSERT_TRUE(good.Load());
  EXPECT_TRUE(good.IsLocked());
  // The file's own flag still says locked; the record's unlocked mark overrides it.
  good.unlocked = true;
  EXPECT_FALSE(good.IsLocked());
}

TEST(PictureFile, WriterNumbersAroundTheBlankItemAndRoundTrips) {
  std::vector<PaletteItem> items(4);
  items[0] = PaletteItem({1, 0, 0}, 0, 0);
  items[1] = PaletteItem({0, 1, 0}, 1, 0);
  // Item 2 is the one passed as blank below. Its cell becomes -1, its colour is not written, and
  // item 3 moves down to number 2, so the cell still points at its own colour, now third in the
  // list.
  items[2] = PaletteItem({0, 0, 0}, 0, 1);  // blank
  items[3] = PaletteItem({0.25f, 0.1f, 1}, 1, 1);
  // The price 250 is written as 0 because the lock flag is false; the locked picture below drops
  // its award of 9 in the same way.
  const std::string text = TextureUtilities::PictureFileText("abc", 2, 2, items, 2, false, 250, true, 50);
  EXPECT_EQ(text, "1\nabc\nFalse,0\nTrue,50\n2,2\n0,1\n-1,2\n1,0,0\n0,1,0\n0.25,0.1,1");
  auto p = ParsePictureFile(text);
  ASSERT_TRUE(p.file) << p.error;
  EXPECT_EQ(p.file->colors.size(), 3u);
  EXPECT_EQ(p.file->colors[2], (Rgb{0.25f, 0.1f, 1}));
  const std::string locked = TextureUtilities::PictureFileText("l", 1, 1, {items[0]}, -1, true, 250, false, 9);
  EXPECT_EQ(locked, "1\nl\nTrue,250\nFalse,0\n1,1\n0\n1,0,0");
  // No colour lines: the text ends with the last row's line end.
  EXPECT_EQ(TextureUtilities::PictureFileText("e", 1, 1, {}, -1, false, 0, false, 0),
            "1\ne\nFalse,0\nFalse,0\n1,1\n0\n");
}

TEST(ColourMaths, DistancesAndLab) {
  // The plain distance between the RGB channels: red and green differ by 1 in two of them, which
  // gives the square root of 2.
  EXPECT_NEAR(TextureUtilities::GetColorDiff2({1, 0, 0}, {0, 1, 0}), std::sqrt(2.f), 1e-6);
  float l, a, b;
  TextureUtilities::RGBToLAB({0, 0, 0}, l, a, b);
  EXPECT_NEAR(l, 0, 1e-3);
  TextureUtilities::RGBToLAB({1, 1, 1}, l, a, b);
  EXPECT_NEAR(l, 8.99, 0.01);
  EXPECT_NEAR(a, 0, 0.05);
  // Black to white is L from 0 to about 8.99 with almost no a or b, so the distance is about 9.
  // Limits compared with GetColorDiff have to be on this scale.
  EXPECT_NEAR(TextureUtilities::GetColorDiff({0, 0, 0}, {1, 1, 1}), 9, 0.05);
  // The swatch text rule's two greys.
  EXPECT_NEAR(TextureUtilities::GetColorDiff({0.6f, 0.6f, 0.6f}, {1, 1, 1}), 6.11, 0.02);
  EXPECT_NEAR(TextureUtilities::GetColorDiff({0.7f, 0.7f, 0.7f}, {1, 1, 1}), 4.94, 0.02);
  EXPECT_EQ(TextureUtilities::FormatFloat(1.f), "1");
  EXPECT_EQ(TextureUtilities::FormatFloat(0.1f), "0.1");
  // Seven significant digits with no trailing zeros, so 0.1 comes out clean and a third stops
  // after seven threes.
  EXPECT_EQ(TextureUtilities::FormatFloat(1.f / 3.f), "0.3333333");
}

}  // namespace
}  // namespace Quorvale::PixelArt
