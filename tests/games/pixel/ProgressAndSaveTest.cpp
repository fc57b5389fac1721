// Painting by number, the bomb's disc, the wand's flood, and save.json: its exact text, its order,
// the later duplicate, and progress that disagrees with its picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json/JsonText.hpp"
#include "games/pixel/rules/PictureInformation.hpp"
#include "games/pixel/rules/SaveFile.hpp"

namespace Quorvale::PixelArt {
namespace {

// 3 x 2, bottom row first: cell (2, 0) blank.
const std::string kPic = "1\npic\nFalse,0\nTrue,50\n3,2\n0,1,-1\n1,1,0\n1,0,0\n0,0.5,1";

TEST(Colouring, OnlyTheRightNumberPaintsAndOnlyOnce) {
  PictureInformation p(kPic);
  ASSERT_TRUE(p.Load());
  EXPECT_EQ(p.GetColorsLeft(), 5);
  EXPECT_EQ(p.ColorsLeft(), (std::vector<int>{2, 3}));
  EXPECT_FALSE(p.ColorCell(0, 0, 1));  // wrong colour
  EXPECT_FALSE(p.ColorCell(2, 0, 0));  // blank
  EXPECT_FALSE(p.ColorCell(5, 0, 0));  // outside
  EXPECT_TRUE(p.ColorCell(0, 0, 0));
  EXPECT_FALSE(p.ColorCell(0, 0, 0));  // painted already
  EXPECT_EQ(p.ColorsLeft()[0], 1);
  EXPECT_FALSE(p.IsColorComplete(0));
  EXPECT_TRUE(p.ColorCell(2, 1, 0));
  EXPECT_TRUE(p.IsColorComplete(0));
  EXPECT_FALSE(p.IsLevelComplete());
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}}) EXPECT_TRUE(p.ColorCell(x, y, 1));
  EXPECT_TRUE(p.IsLevelComplete());
}

TEST(Colouring, BombDiscOffsetsAndCorner) {
  auto has = [](const std::vector<Cell>& cells, int x, int y) {
    return std::find(cells.begin(), cells.end(), Cell{x, y}) != cells.end();
  };
  auto area = BombArea(30, 30, 10, 10, 5);
  EXPECT_TRUE(has(area, 14, 12));
  EXPECT_TRUE(has(area, 10, 14));
  EXPECT_TRUE(has(area, 6, 8));
  EXPECT_FALSE(has(area, 13, 14));
  EXPECT_FALSE(has(area, 14, 13));
  EXPECT_FALSE(has(area, 10, 15));
  auto corner = BombArea(30, 30, 0, 0, 5);
  for (Cell c : corner) EXPECT_TRUE(c.x >= 0 && c.y >= 0);
  EXPECT_TRUE(has(corner, 4, 2));
  EXPECT_LT(corner.size(), area.size());
}

TEST(Colouring, WandFloodsThroughPaintedCellsNeverAcrossOthers) {
  // Row 0 (bottom): 0 0 1 0 ; row 1: 0 -1 1 0 ; row 2: 0 0 0 0 except (3,2) = 1
  const std::string text = "1\nw\nFalse,0\nFalse,0\n4,3\n0,0,1,0\n0,-1,1,0\n0,0,0,1\n1,0,0\n0,1,0";
  PictureInformation p(text);
  ASSERT_TRUE(p.Load());
  ASSERT_TRUE(p.ColorCell(0, 1, 0));  // painted cells still connect the cluster
  auto cluster = WandCluster(p, 0, 0);
  auto has = [&](int x, int y) { return std::find(cluster.begin(), cluster.end(), Cell{x, y}) != cluster.end(); };
  EXPECT_TRUE(has(0, 1));
  EXPECT_TRUE(has(2, 2));
  EXPECT_FALSE(has(3, 0));  // its 0s touch the cluster only across colour 1
  EXPECT_EQ(cluster.size(), 6u);
  EXPECT_TRUE(WandCluster(p, 1, 1).empty());  // blank
}

TEST(SaveFile, ExactTextOrderAndRestore) {
  PictureInformation a(kPic), b("1\nsecond\nFalse,0\nFalse,0\n1,1\n0\n1,1,1");
  ASSERT_TRUE(a.Load());
  a.ColorCell(0, 0, 0);
  b.completed = true;
  b.unlocked = true;
  const std::string text = SaveText({&b, &a}, 100);
  EXPECT_EQ(text,
            "{\"picture_infos\":[{\"has_progress\":false,\"id\":\"second\",\"completed\":true,\"unlocked\":true},"
            "{\"has_progress\":true,\"progress\":[[-1,1,-1],[1,1,0]],\"colors_left\":[1,3],\"id\":\"pic\","
            "\"completed\":false,\"unlocked\":false}],\"currency_amount\":100}");
  auto parsed = ParseSaveText(text);
  ASSERT_TRUE(parsed.data);
  EXPECT_EQ(parsed.data->currencyAmount, 100);
  PictureInformation a2(kPic), b2("1\nsecond\nFalse,0\nFalse,0\n1,1\n0\n1,1,1");
  auto played = RestorePlayed(*parsed.data, {&a2, &b2});
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0], &b2);
  EXPECT_EQ(played[1], &a2);
  EXPECT_TRUE(a2.HasProgress());
  EXPECT_TRUE(a2.IsPainted(0, 0));
  EXPECT_TRUE(b2.completed);
  EXPECT_EQ(SaveText(played, 100), text);
}

TEST(SaveFile, DuplicatesMissingPicturesAndBadProgress) {
  const std::string text =
      "{\"picture_infos\":[{\"has_progress\":false,\"id\":\"pic\",\"completed\":false,\"unlocked\":false},"
      "{\"has_progress\":false,\"id\":\"gone\"},"
      "{\"has_progress\":true,\"progress\":[[0,1],[1,1,0]],\"colors_left\":[2,3],\"id\":\"pic\","
      "\"completed\":true,\"unlocked\":true}],\"currency_amount\":7}";
  auto parsed = ParseSaveText(text);
  ASSERT_TRUE(parsed.data);
  PictureInformation p(kPic);
  std::vector<std::pair<std::string, std::string>> dropped;
  auto played = RestorePlayed(*parsed.data, {&p}, &dropped);
  ASSERT_EQ(played.size(), 1u);  // "gone" has no picture
  EXPECT_TRUE(p.completed);      // the later entry's flags
  EXPECT_TRUE(p.unlocked);
  EXPECT_FALSE(p.HasProgress());  // a row of the wrong width is dropped
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].first, "pic");

  // colors_left that disagrees with the cells, and a value that is not the cell's own number.
  for (const char* bad :
       {"{\"has_progress\":true,\"progress\":[[0,1,-1],[1,1,0]],\"colors_left\":[2,2],\"id\":\"pic\"}",
        "{\"has_progress\":true,\"progress\":[[1,1,-1],[1,1,0]],\"colors_left\":[1,4],\"id\":\"pic\"}"}) {
    PictureInformation q(kPic);
    EXPECT_FALSE(q.LoadSaveData(engine::ParseJson<nlohmann::json>(bad)).empty()) << bad;
    EXPECT_FALSE(q.HasProgress());
  }
  EXPECT_FALSE(ParseSaveText("{not json").data);
  EXPECT_FALSE(ParseSaveText("[1,2]").data);
  // Ids with quotes are escaped and read back unchanged.
  PictureInformation odd("1\nsay \"hi\" \\\nFalse,0\nFalse,0\n1,1\n0\n1,1,1");
  const std::string t = SaveText({&odd}, 1);
  auto back = ParseSaveText(t);
  ASSERT_TRUE(back.data);
  EXPECT_EQ(back.data->savedIds.at(0), "say \"hi\" \\");
}

TEST(SaveFile, ACoinCountOutsideItsRangeIsClampedWithAWarning) {
  struct Case {
    const char* value;
    int32_t coins;
    const char* warning;  // a part of the one warning; empty: none
  };
  const Case cases[] = {
      {"7", 7, ""},
      {"0", 0, ""},
      {"2147483647", INT32_MAX, ""},
      {"-5", 0, "currency_amount -5 is below 0"},
      {"-9223372036854775808", 0, "is below 0"},
      {"2147483648", INT32_MAX, "currency_amount 2147483648 is past 2147483647"},
      {"18446744073709551615", INT32_MAX, "is past"},
      {"2.5", 0, "currency_amount 2.5 is not a whole number"},
      {"\"100\"", 0, "is not a whole number"},
      {"true", 0, "is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const SaveParse parsed = ParseSaveText(std::string("{\"picture_infos\":[],\"currency_amount\":") + c.value + "}");
    ASSERT_TRUE(parsed.data) << parsed.error;
    EXPECT_EQ(parsed.data->currencyAmount, c.coins);
    if (!*c.warning) {
      EXPECT_TRUE(parsed.warnings.empty());
      continue;
    }
    ASSERT_EQ(parsed.warnings.size(), 1u);
    EXPECT_NE(parsed.warnings[0].find(c.warning), std::string::npos) << parsed.warnings[0];
  }
  // No count at all is no warning.
  EXPECT_TRUE(ParseSaveText("{\"picture_infos\":[]}").warnings.empty());
}

// JSON nested deep where a save holds something else: what is no save is refused (and so kept aside by
// the game), and entries that are not pictures are left out with a warning, never without a word.
TEST(SaveFile, JunkNestedDeepIsRefusedOrLeftOutWithAWarning) {
  auto deep = [](const std::string& open, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    if (open.back() == ':') s += "0";  // the innermost value
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  struct Case {
    std::string what, text;
    bool save;            // read as a save
    std::string message;  // a part of the error, or of the one warning; "" for none
    std::size_t pictures;
  };
  const std::string pic = "{\"id\":\"pic\",\"has_progress\":false}";
  const Case cases[] = {
      {"objects in objects", deep("{\"a\":", "}", 20000), false, "neither picture_infos nor", 0},
      {"a junk key alone", "{\"junk\":" + deep("[", "]", 20000) + "}", false, "neither picture_infos nor", 0},
      {"lists in the list", "{\"picture_infos\":[" + deep("[", "]", 20000) + "," + pic + "]}", true,
       "1 of the 2 entries of picture_infos", 1},
      {"an id that is no text",
       "{\"picture_infos\":[{\"id\":" + deep("{\"a\":", "}", 5000) + "}],\"currency_amount\":3}", true,
       "1 of the 1 entries", 0},
      {"a save beside junk",
       "{\"picture_infos\":[" + pic + "],\"currency_amount\":3,\"x\":" + deep("[", "]", 20000) + "}", true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveParse parsed = ParseSaveText(c.text);
    ASSERT_EQ(parsed.data.has_value(), c.save) << parsed.error;
    if (!c.save) {
      EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
      continue;
    }
    EXPECT_EQ(parsed.data->savedIds.size(), c.pictures);
    if (c.message.empty()) {
      EXPECT_TRUE(parsed.warnings.empty());
      continue;
    }
    ASSERT_EQ(parsed.warnings.size(), 1u);
    EXPECT_NE(parsed.warnings[0].find(c.message), std::string::npos) << parsed.warnings[0];
  }
}

}  // namespace
}  // namespace Quorvale::PixelArt
