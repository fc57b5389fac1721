// Every shipped picture read with the game's reader and held to the content rules; progress saved for
// a redrawn picture's earlier grid refused; the picture tool's output compared with the committed
// files byte for byte (when the tool and its font are here).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "games/pixel/rules/PictureInformation.hpp"
#include "games/pixel/rules/SaveFile.hpp"
#include "games/pixel/rules/TextureUtilities.hpp"
#ifdef PAINT_GEN_BUILT
#include "engine/json/JsonText.hpp"
#include "tools/paint_gen/PaintGenerator.hpp"
#endif

namespace Quorvale::PixelArt {
namespace {

// Binary mode keeps the bytes untouched, which the byte-for-byte comparison at the end relies on.
// A file that cannot be opened comes back as an empty string, so it shows up as a failed load or a
// mismatch, not as a read error.
std::string Read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Must stay above kEarlier, which is built from it: namespace-scope objects in one source file are
// initialised in the order they are defined.
const std::filesystem::path kRes = HUB_TEST_RESOURCES;

TEST(ShippedPictures, FollowTheContentRules) {
  const auto cats = engine::ParseJson<nlohmann::json>(Read(kRes / "paint/categories.json"));
  ASSERT_EQ(cats["categories"].size(), 5u);
  // Times each path is listed, over all categories. It makes the per-picture checks run once and
  // later gives the totals of files and shared pictures.
  std::map<std::string, int> listings;
  int locked = 0, awarded = 0, noBlank = 0;
  bool firstChecked = false;
  std::set<std::string> ids;
  for (const auto& cat : cats["categories"]) {
    ASSERT_TRUE(cat["displayName"].is_string());
    // Sprite names in categories.json carry no extension, so it is added here.
    ASSERT_TRUE(std::filesystem::exists(kRes / (cat["onSprite"].get<std::string>() + ".svg")));
    ASSERT_TRUE(std::filesystem::exists(kRes / (cat["offSprite"].get<std::string>() + ".svg")));
    // Both start again with each category. Position counts from 0, so a locked picture passes from
    // the fourth place on.
    int lastSize = 0, position = 0;
    for (const auto& fileName : cat["pictureFiles"]) {
      const std::string path = fileName.get<std::string>();
      SCOPED_TRACE(path);
      PictureInformation pic(Read(kRes / path), path);
      ASSERT_TRUE(pic.Load()) << pic.LoadError();
      const PictureFile& f = pic.File();
      EXPECT_EQ(f.xCells, f.yCells);
      EXPECT_GE(f.xCells, 16);
      EXPECT_LE(f.xCells, 64);
      // Equal neighbours pass: 16, 16, 24 is fine, 24, 16 is not.
      EXPECT_GE(f.xCells, lastSize) << "sizes rise along a category";
      lastSize = f.xCells;
      EXPECT_GE(f.colors.size(), 3u);
      EXPECT_LE(f.colors.size(), 24u);
      if (f.isLocked) {
        EXPECT_GE(position, 3) << "never among a category's first three";
        EXPECT_GE(f.unlockAmount, 100);
        EXPECT_LE(f.unlockAmount, 300);
      }
      if (f.awardOnComplete) {
        EXPECT_GE(f.awardAmount, 25);
        EXPECT_LE(f.awardAmount, 100);
      }
      // The very first picture of the first category is held to tighter limits: free to open, at
      // most 24 cells wide and at most 6 colours.
      if (!firstChecked) {
        firstChecked = true;
        EXPECT_FALSE(f.isLocked);
        EXPECT_LE(f.xCells, 24);
        EXPECT_LE(f.colors.size(), 6u);
      }
      // The old count is 0 only at the first listing. Without this, a picture shared by two
      // categories would fail the unique id check and be added twice to the totals.
      if (listings[path]++ == 0) {
        EXPECT_TRUE(ids.insert(f.id).second) << "ids are unique";
        locked += f.isLocked;
        awarded += f.awardOnComplete;
        noBlank += !f.hasBlankCells;
        std::vector<int> used(f.colors.size(), 0);
        for (const auto& row : f.colorNumbers)
          for (int v : row)
            if (v >= 0) ++used[v];
        for (size_t i = 0; i < used.size(); ++i) EXPECT_GT(used[i], 0) << "colour " << i << " unused";
        // Each pair is compared once. The small slack lets a pair lying right at 0.1 pass when
        // float rounding puts it just under.
        for (size_t i = 0; i < f.colors.size(); ++i)
          for (size_t j = i + 1; j < f.colors.size(); ++j)
            EXPECT_GE(TextureUtilities::GetColorDiff2(f.colors[i], f.colors[j]), 0.1f - 1e-5f) << i << " " << j;
      }
      ++position;
    }
  }
  EXPECT_EQ(listings.size(), 54u);
  int shared = 0;
  // Counts paths listed exactly twice; one listed three times would not be included.
  for (const auto& [path, n] : listings) shared += n == 2;
  EXPECT_EQ(shared, 3);
  EXPECT_GE(locked, 5);
  EXPECT_GE(awarded, 5);
  EXPECT_GE(noBlank, 5);
}

// A player's progress saved for a picture as it shipped earlier, on another grid, loaded against the
// shipped picture of the same id: refused with its reason, the picture's flags kept, its cells fresh.
const std::filesystem::path kEarlier = kRes / ".." / "tests" / "data" / "paint" / "earlier";

// The first `cells` cells still to paint, painted with their own numbers.
void PaintSome(PictureInformation& p, int cells) {
  // The budget drops only when ColorCell accepts a cell, so blank and already painted cells cost
  // nothing. Both loops test it, so painting stops in mid-row once it is used up.
  p.InitProgress();
  for (int y = 0; y < p.YCells() && cells > 0; ++y)
    for (int x = 0; x < p.XCells() && cells > 0; ++x)
      if (p.NumberAt(x, y) >= 0 && p.ColorCell(x, y, p.NumberAt(x, y))) --cells;
}

TEST(EarlierPictureProgress, IsRefusedOnTheRedrawnGridAndThePictureStartsFresh) {
  for (const char* id : {"cat", "balloon", "gift"}) {
    SCOPED_TRACE(id);
    const std::string path = std::string("paint/pictures/") + id + ".csv";
    PictureInformation earlier(Read(kEarlier / (std::string(id) + ".csv")), path);
    ASSERT_TRUE(earlier.Load()) << earlier.LoadError();
    // Saved entries are matched to pictures by id. With another id the entry would find no
    // picture, and the refusal tested below would never be reached.
    ASSERT_EQ(earlier.Id(), id);
    PaintSome(earlier, 12);
    // Set before saving, so that the flag found on the shipped picture further down can only have
    // come through the save text.
    earlier.unlocked = true;
    ASSERT_TRUE(earlier.HasProgress());
    const SaveParse save = ParseSaveText(SaveText({&earlier}, 40));
    ASSERT_TRUE(save.data.has_value()) << save.error;

    PictureInformation shipped(Read(kRes / path), path);
    ASSERT_TRUE(shipped.Load()) << shipped.LoadError();
    std::vector<std::pair<std::string, std::string>> dropped;
    const std::vector<PictureInformation*> played = RestorePlayed(*save.data, {&shipped}, &dropped);
    // Refused progress does not take the picture off the played list; only its painted cells are
    // lost.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], &shipped);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].first, id);
    EXPECT_EQ(dropped[0].second, "progress does not fit the picture");
    EXPECT_FALSE(shipped.HasProgress());
    EXPECT_TRUE(shipped.unlocked);
    EXPECT_FALSE(shipped.completed);
    // Opened, it starts with every cell to paint.
    shipped.InitProgress();
    // Blank cells have a negative number and are left out, so the two counts agree only if none of
    // the 12 earlier cells stayed painted.
    int toPaint = 0;
    for (int y = 0; y < shipped.YCells(); ++y)
      for (int x = 0; x < shipped.XCells(); ++x) toPaint += shipped.NumberAt(x, y) >= 0;
    EXPECT_EQ(shipped.GetColorsLeft(), toPaint);
  }
}

#ifdef PAINT_GEN_BUILT
TEST(ShippedPictures, RegenerateByteForByte) {
  // The output is drawn from this font, so without it there is nothing to compare and the test is
  // skipped, not failed.
  if (!std::filesystem::exists(PaintGen::kFontPath)) GTEST_SKIP() << "the emoji font is not installed";
  PaintGen::Output out = PaintGen::Generate(PaintGen::kFontPath);
  ASSERT_TRUE(out.error.empty()) << out.error;
  EXPECT_EQ(out.files.size(), 55u);
  for (const auto& [path, text] : out.files) EXPECT_EQ(Read(kRes / path), text) << path;
}
#endif

}  // namespace
}  // namespace Quorvale::PixelArt
