/*
 * Measures how far apart two colours are and turns a palette with its cells into the text of a
 * picture file. The distance is taken either on plain RGB or after RGBToLAB. For files,
 * PictureFileText lays the cells out on a grid and numbers the colours, and ExportTextureToFile
 * puts that text on disk. Nothing is kept between calls.
 */
#include "games/pixel/rules/TextureUtilities.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Quorvale::PixelArt {

// Averages the colours weighted by cell count: 3 cells at red 0.2 and 1 at 0.6 give 0.15 + 0.15 =
// 0.3. With no cells on either side the colour stays, as the division would be by zero.
void PaletteItem::Merge(const PaletteItem& other) {
  const float c1 = static_cast<float>(xCoords.size()), c2 = static_cast<float>(other.xCoords.size());
  const float sum = c1 + c2;
  if (sum > 0) {
    color.r = color.r * c1 / sum + other.color.r * c2 / sum;
    color.g = color.g * c1 / sum + other.color.g * c2 / sum;
    color.b = color.b * c1 / sum + other.color.b * c2 / sum;
  }
  xCoords.insert(xCoords.end(), other.xCoords.begin(), other.xCoords.end());
  yCoords.insert(yCoords.end(), other.yCoords.begin(), other.yCoords.end());
}

namespace TextureUtilities {

// The root is taken, so this is the distance itself, not its square: black to white is 1.732.
float GetColorDiff2(const Rgb& a, const Rgb& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

void RGBToLAB(const Rgb& c, float& l, float& a, float& b) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  const float r = lin(c.r), g = lin(c.g), bl = lin(c.b);
  const float X = 0.412453f * r + 0.357580f * g + 0.180423f * bl;
  const float Y = 0.212671f * r + 0.715160f * g + 0.072169f * bl;
  const float Z = 0.019334f * r + 0.119193f * g + 0.950227f * bl;
  // Ratios above 0.008856 take the cube root: white's Y gives 0.01, so 0.2154 and L 8.99. Mid grey
  // (0.5) gives 0.00214 and stays on the straight part, for an L of about 1.93.
  auto h = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 0.13793103f; };
  const float fx = h(X / 95.047f), fy = h(Y / 100.f), fz = h(Z / 108.883f);
  l = 116.f * fy - 16.f;
  a = 500.f * (fx - fy);
  b = 200.f * (fy - fz);
}

float GetColorDiff(const Rgb& x, const Rgb& y) {
  float l1, a1, b1, l2, a2, b2;
  RGBToLAB(x, l1, a1, b1);
  RGBToLAB(y, l2, a2, b2);
  return std::sqrt((l1 - l2) * (l1 - l2) + (a1 - a2) * (a1 - a2) + (b1 - b2) * (b1 - b2));
}

std::string FormatFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

std::string PictureFileText(const std::string& id, int xPixels, int yPixels, const std::vector<PaletteItem>& palette,
                            int blankItemIndex, bool isLevelLocked, int32_t unlockAmount, bool awardOnCompletion,
                            int32_t awardAmount) {
  // Cells that no item covers keep 0, the number of the first colour written.
  std::vector<std::vector<int>> grid(static_cast<size_t>(std::max(yPixels, 0)),
                                     std::vector<int>(static_cast<size_t>(std::max(xPixels, 0)), 0));
  for (size_t i = 0; i < palette.size(); ++i) {
    const int idx = static_cast<int>(i);
    // Items after the blank one move down by one, since its colour is not written: with 3 items
    // and blank 1 the numbers are 0, -1, 1.
    const int number = blankItemIndex == -1 ? idx : idx == blankItemIndex ? -1 : idx > blankItemIndex ? idx - 1 : idx;
    const auto& item = palette[i];
    for (size_t k = 0; k < item.xCoords.size() && k < item.yCoords.size(); ++k) {
      const int x = item.xCoords[k], y = item.yCoords[k];
      // Cells outside the picture are dropped; where two items share a cell, the later one wins.
      if (x >= 0 && y >= 0 && x < xPixels && y < yPixels) grid[y][x] = number;
    }
  }
  auto flag = [](bool b) { return b ? std::string("True") : std::string("False"); };
  std::string text = "1\n" + id + "\n";
  text += flag(isLevelLocked) + "," + std::to_string(isLevelLocked ? unlockAmount : 0) + "\n";
  text += flag(awardOnCompletion) + "," + std::to_string(awardOnCompletion ? awardAmount : 0) + "\n";
  text += std::to_string(xPixels) + "," + std::to_string(yPixels) + "\n";
  for (const auto& row : grid) {
    for (size_t x = 0; x < row.size(); ++x) text += (x ? "," : "") + std::to_string(row[x]);
    text += "\n";
  }
  bool first = true;
  for (size_t i = 0; i < palette.size(); ++i) {
    if (static_cast<int>(i) == blankItemIndex) continue;
    // The break goes before a colour, not after it, so the last colour ends the text.
    if (!first) text += "\n";
    first = false;
    const Rgb& c = palette[i].color;
    text += FormatFloat(c.r) + "," + FormatFloat(c.g) + "," + FormatFloat(c.b);
  }
  return text;
}

std::string ExportTextureToFile(const std::string& id, int xPixels, int yPixels,
                                const std::vector<PaletteItem>& palette, const std::string& outputFolderPath,
                                const std::string& filename, int blankItemIndex, bool isLevelLocked,
                                int32_t unlockAmount, bool awardOnCompletion, int32_t awardAmount) {
  namespace fs = std::filesystem;
  std::string text = PictureFileText(id, xPixels, yPixels, palette, blankItemIndex, isLevelLocked, unlockAmount,
                                     awardOnCompletion, awardAmount);
  std::error_code ec;
  // An error here is not looked at: without the folder the stream below fails to open, and the
  // rename sets ec anew.
  fs::create_directories(outputFolderPath, ec);
  const fs::path path = fs::path(outputFolderPath) / ((filename.empty() ? id : filename) + ".csv");
  // The text goes to a neighbouring file first, so a failed write leaves an earlier picture as it
  // was. The block below closes the stream before the rename.
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return {};
  }
  fs::rename(tmp, path, ec);
  if (ec) return {};
  return text;
}

}  // namespace TextureUtilities
}  // namespace Quorvale::PixelArt
