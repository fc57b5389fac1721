/*
 * Builds small textures from a picture's cells and keeps them in two caches, one for pictures in
 * progress and one for finished ones. Both loaders return null when the picture's data cannot be
 * loaded, and hand out the shared cached texture otherwise.
 */
#include "games/pixel/PictureThumbnails.hpp"

#include <map>
#include <string>

#include "engine/render/Texture2D.hpp"
#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
struct Entry {
  std::shared_ptr<Texture2D> texture;
  // Holds -1 for a picture without progress and the GetColorsLeft count otherwise; -2 marks an
  // entry not built yet.
  long long stamp = -2;
};
// By the picture's id: records are rebuilt with each entry of the game, ids stay.
std::map<std::string, Entry>& Grey() {
  static std::map<std::string, Entry> m;
  return m;
}
std::map<std::string, Entry>& Full() {
  static std::map<std::string, Entry> m;
  return m;
}

std::shared_ptr<Texture2D> Build(PictureInformation& p, bool full, float alpha) {
  const int w = p.XCells(), h = p.YCells();
  auto t = std::make_shared<Texture2D>(w, h);
  t->filterPoint = true;
  t->Fill(Color(0, 0, 0, 0));
  const auto& cols = p.File().colors;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int n = p.NumberAt(x, y);
      // A negative number marks a cell without a colour, which stays transparent from the fill
      // above.
      if (n < 0) continue;
      const Rgb& c = cols[static_cast<size_t>(n)];
      if (full || p.IsPainted(x, y)) {
        t->SetPixel(x, y, Color(c.r, c.g, c.b, 1));
      } else {
        // The weights add up to 1, so white stays 1 while pure red becomes 0.299.
        const float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        t->SetPixel(x, y, Color(g, g, g, alpha));
      }
    }
  t->Apply();
  return t;
}
}  // namespace

std::shared_ptr<Texture2D> PictureThumbnails::LoadGrayscale(PictureInformation& picture, float alpha) {
  if (!picture.Load()) return nullptr;
  Entry& e = Grey()[picture.Id()];
  const long long stamp = picture.HasProgress() ? picture.GetColorsLeft() : -1;
  // The flag forces a rebuild even when the count is unchanged, and is cleared once served.
  if (!e.texture || e.stamp != stamp || picture.reloadGrayscale) {
    e.texture = Build(picture, false, alpha);
    e.stamp = stamp;
    picture.reloadGrayscale = false;
  }
  return e.texture;
}

std::shared_ptr<Texture2D> PictureThumbnails::LoadCompletedTexture(PictureInformation& picture) {
  if (!picture.Load()) return nullptr;
  Entry& e = Full()[picture.Id()];
  if (!e.texture) e.texture = Build(picture, true, 1);
  return e.texture;
}

void PictureThumbnails::Reset() {
  Grey().clear();
  Full().clear();
}

}  // namespace Quorvale::PixelArt
