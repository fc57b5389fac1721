// The category list: well-formed entries kept in order, malformed ones left out with a reason.
#include <gtest/gtest.h>

#include "games/pixel/rules/CategoryList.hpp"

namespace Quorvale::PixelArt {
namespace {

// The numbers in the messages are positions in the file, not in the result: entries 0 and 4 are
// kept, while 1, 2 and 3 give one error each. The 7 in entry 0 costs that picture alone and adds
// the fourth error.
TEST(CategoryList, KeepsGoodEntriesAndNamesTheBadOnes) {
  const auto p = ParseCategories(R"({"categories":[
    {"displayName":"Animals","onSprite":"a_on","offSprite":"a_off","pictureFiles":["paint/pictures/cat.csv",7]},
    {"displayName":3,"pictureFiles":[]},
    {"displayName":"NoFiles"},
    "not an object",
    {"displayName":"Food","pictureFiles":["paint/pictures/apple.csv","paint/pictures/cat.csv"]}]})");
  ASSERT_EQ(p.categories.size(), 2u);
  EXPECT_EQ(p.categories[0].displayName, "Animals");
  EXPECT_EQ(p.categories[0].onSprite, "a_on");
  EXPECT_EQ(p.categories[0].pictureFiles, (std::vector<std::string>{"paint/pictures/cat.csv"}));
  EXPECT_EQ(p.categories[1].pictureFiles.size(), 2u);
  ASSERT_EQ(p.errors.size(), 4u);
  EXPECT_EQ(p.errors[0], "category 0: a picture file that is not a path");
  EXPECT_EQ(p.errors[1], "category 1: needs a displayName and a list of pictureFiles");
  // When the text as a whole cannot be used, there is one error for all of it and no categories,
  // whether it is empty, cut off or of the wrong shape.
  for (const char* bad : {"", "[]", "{\"categories\":{}}", "{\"categories\":[", "nul"}) {
    const auto q = ParseCategories(bad);
    EXPECT_TRUE(q.categories.empty()) << bad;
    EXPECT_EQ(q.errors.size(), 1u) << bad;
  }
}

}  // namespace
}  // namespace Quorvale::PixelArt
