// No shipped picture repeats another: the same grid of numbers, mirrored left to right or not (a
// picture has an up), its colours renamed by first use (a picture painted in other colours is the one
// painted before). A picture listed in two categories is one file and counts once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "games/pixel/rules/PictureInformation.hpp"
#include "tests/support/NoRepeats.hpp"

namespace Quorvale::PixelArt {
namespace {

std::string PictureForm(const PictureFile& f) {
  return levelrepeats::SmallestImage(
      f.xCells, f.yCells, levelrepeats::GridTurns::kLeftRight, [&](const levelrepeats::GridTurn& t) {
        std::vector<int> image(static_cast<size_t>(f.xCells * f.yCells), -1);
        for (int y = 0; y < f.yCells; ++y)
          for (int x = 0; x < f.xCells; ++x) {
            const auto [tx, ty] = t.Map(x, y);
            image[static_cast<size_t>(ty * t.w + tx)] = f.colorNumbers[static_cast<size_t>(y)][static_cast<size_t>(x)];
          }
        std::string text = std::to_string(t.w) + "x" + std::to_string(t.h) + ":";
        for (int c : levelrepeats::RelabelByFirstUse(image, {-1})) text += std::to_string(c) + ",";
        return text;
      });
}

PictureFile Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  PictureParse parse = ParsePictureFile(s.str());
  if (!parse.file) throw std::runtime_error(path.string() + ": " + parse.error);
  return *parse.file;
}

const std::filesystem::path kPictures = std::filesystem::path(HUB_TEST_RESOURCES) / "paint" / "pictures";

// The form sees through a mirror and a change of colours, and still tells a picture with one cell
// painted in another of its colours.
TEST(PictureForms, AMirroredOrRecolouredPictureHasItsFormAndAChangedCellDoesNot) {
  const PictureFile f = Load(kPictures / "balloon.csv");
  const std::string form = PictureForm(f);
  PictureFile mirrored = f, recoloured = f, changed = f;
  const int colours = static_cast<int>(f.colors.size());
  for (int y = 0; y < f.yCells; ++y)
    for (int x = 0; x < f.xCells; ++x) {
      const int v = f.colorNumbers[static_cast<size_t>(y)][static_cast<size_t>(x)];
      mirrored.colorNumbers[static_cast<size_t>(y)][static_cast<size_t>(f.xCells - 1 - x)] = v;
      recoloured.colorNumbers[static_cast<size_t>(y)][static_cast<size_t>(x)] = v < 0 ? v : (v + 1) % colours;
    }
  EXPECT_EQ(PictureForm(mirrored), form);
  EXPECT_EQ(PictureForm(recoloured), form);
  for (auto& row : changed.colorNumbers)
    for (int& v : row)
      if (v >= 0) {
        v = (v + 1) % colours;
        EXPECT_NE(PictureForm(changed), form);
        return;
      }
}

TEST(PictureForms, NoPictureRepeatsAnother) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(kPictures))
    if (e.path().extension() == ".csv") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 50u);
  std::vector<std::pair<int, std::string>> forms;
  for (size_t i = 0; i < files.size(); ++i) forms.emplace_back(static_cast<int>(i) + 1, PictureForm(Load(files[i])));
  const auto groups = levelrepeats::FindRepeats(forms);
  std::string names;
  for (const auto& g : groups)
    for (int n : g) names += files[static_cast<size_t>(n - 1)].filename().string() + " ";
  SCOPED_TRACE("pictures in the groups: " + names);
  levelrepeats::ExpectNone(forms, "pictures");
}

}  // namespace
}  // namespace Quorvale::PixelArt
