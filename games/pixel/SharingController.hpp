#pragma once
// Sharing and saving a finished picture: the picture enlarged to a share image (one block of pixels
// per cell, blank cells white) written to images/share_image.png of the data folder, handed to a named
// share target, the share sheet or the gallery; and the screen shot shared through the share sheet.
// NativePlugin is the game's door to the device's permissions, picker, gallery and share targets.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class Texture2D;
}

namespace Quorvale::PixelArt {

class NativePlugin {
 public:
  static bool TryShareToTwitter(const std::string& imagePath);
  static bool TryShareToInstagram(const std::string& imagePath);
  static void ShareToOther(const std::string& imagePath);
  static bool HasCameraPermission();
  static bool HasReadExternalStoragePermission();
  static bool HasPhotosPermission();
  static void SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                const std::string& imageDescription);
  static void RequestCameraPermission(const std::string&, const std::string&) {}
  static void RequestPhotosPermission(const std::string&, const std::string&) {}
};

class SharingController : public engine::SingletonComponent<SharingController> {
 public:
  static constexpr const char* LibraryUsageDescription = "Save completed images to the device.";
  int shareImageSize = 1080;
  std::string androidGallaryImageName = "Pixel Paint picture";
  std::string androidGallaryImageDescription = "A picture coloured in Pixel Paint";
  std::shared_ptr<engine::Texture2D> saveToPhotosTexture;
  std::function<void(bool)> saveToPhotosCallback;

  void ShareToFacebook(const std::shared_ptr<engine::Texture2D>& texture);
  bool ShareToTwitter(const std::shared_ptr<engine::Texture2D>& texture);
  bool ShareToInstagram(const std::shared_ptr<engine::Texture2D>& texture);
  void ShareToOther(const std::shared_ptr<engine::Texture2D>& texture);
  void SaveImageToPhotos(const std::shared_ptr<engine::Texture2D>& texture, std::function<void(bool)> callback);
  // The written share image's path, or "" when it could not be written.
  std::string SaveImageForSharing(const engine::Texture2D& texture);
  std::shared_ptr<engine::Texture2D> CreateTextureToShare(const engine::Texture2D& texture) const;
  static void SetShareTexturePixels(engine::Texture2D& shareTexture, std::uint32_t rgba, int xStart, int yStart,
                                    int blockSize);
  void OnPhotosPermissionGranted(const std::string& message);

  static std::string ShareImageFolder();
  static std::string ScreenShotPath();
};

}  // namespace Quorvale::PixelArt
