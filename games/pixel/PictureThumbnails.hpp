#pragma once
// Thumbnails of the picture lists, one texel per cell: the grey level of every numbered cell (with
// the given alpha) and the colour of the cells already painted; or the finished picture. Kept per
// picture and rebuilt only when its progress changed.
#include <memory>

namespace engine {
class Texture2D;
}

namespace Quorvale::PixelArt {

class PictureInformation;

class PictureThumbnails {
 public:
  static std::shared_ptr<engine::Texture2D> LoadGrayscale(PictureInformation& picture, float alpha);
  static std::shared_ptr<engine::Texture2D> LoadCompletedTexture(PictureInformation& picture);
  static void Reset();
};

}  // namespace Quorvale::PixelArt
