#pragma once
// The picture's textures, one texel per cell (row 0 at the bottom, point sampled): the mask of
// numbered cells, the grey picture, the coloured cells and one overlay per palette colour; and the
// thumbnails of the picture lists in a small cache, least recently used first. The cache holds
// shared textures: an eviction drops its own reference only, so a thumbnail still on show stays.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class Texture2D;
}

namespace Quorvale::PixelArt {

class PictureInformation;
using TexturePtr = std::shared_ptr<engine::Texture2D>;

class TextureController : public engine::SingletonComponent<TextureController> {
 public:
  int maxCachedTextures = 50;
  std::map<std::string, TexturePtr> textureCache;
  std::vector<std::string> cachedIds;  // least recently used first
  int Pixels = 0;                      // cells the last grey build drew with a colour not their own
  PictureInformation* pic = nullptr;
  int Width = 0, Height = 0;

  // [0] the mask (none without blank cells), [1] grey without progress, [2] coloured, then one overlay per
  // palette colour. Not cached. The overlays are opaque: the layer showing one sets its own alpha.
  std::vector<TexturePtr> LoadGameTextures(PictureInformation& picture, float grayscaleAlpha, float selectionAlpha,
                                           float incorrectColorAlpha);
  // Thumbnails, cached under the id (rebuilt once after a cell is coloured) and id + "_completed".
  TexturePtr LoadGrayscale(PictureInformation& picture, float alpha);
  TexturePtr LoadCompletedTexture(PictureInformation& picture);
  static int GetPixelsInPicture(PictureInformation& picture);
  bool IsInTexture(int x, int y) const;
  int GetPixels() const { return Pixels; }

  TexturePtr GenerateGrayscaleTexture(PictureInformation& picture, float alpha, bool includeProgressColors);
  static TexturePtr GenerateColoredTexture(PictureInformation& picture, float incorrectColorAlpha);
  static std::vector<TexturePtr> GenerateSelectionOverlayTextures(PictureInformation& picture);
  static TexturePtr GenerateMask(PictureInformation& picture);
  static TexturePtr GenerateCompleteTexture(PictureInformation& picture);
  void CacheTexture(const std::string& key, TexturePtr texture);

 private:
  TexturePtr Cached(const std::string& key);
};

}  // namespace Quorvale::PixelArt
