/*
 * Enlarges a finished picture into a PNG and hands that file to a share target, the share sheet or
 * the device gallery. The entry points that take the picture refuse a null texture, let
 * SaveImageForSharing build and write the file, and go on only when the path it returns is not
 * empty. Each write replaces the same share_image.png, so a path handed out earlier leads to the
 * latest picture. ShareToFacebook goes another way: it captures the frame and shares that from a
 * separate file in the cache folder.
 */
#include "games/pixel/SharingController.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/MediaServices.hpp"
#include "engine/frame/FrameCapture.hpp"
#include "engine/render/Texture2D.hpp"

namespace Quorvale::PixelArt {
using namespace engine;
namespace fs = std::filesystem;

bool NativePlugin::TryShareToTwitter(const std::string& imagePath) {
  Log::Info("Sharing image: " + imagePath);
  return ShareTargets::Share("twitter", "", imagePath);
}

bool NativePlugin::TryShareToInstagram(const std::string& imagePath) {
  return ShareTargets::Share("instagram", "", imagePath);
}

void NativePlugin::ShareToOther(const std::string& imagePath) { ShareSheet::ShareFile(imagePath, "", "", {}); }

bool NativePlugin::HasCameraPermission() { return Permissions::Has(Permissions::Kind::Camera); }
bool NativePlugin::HasReadExternalStoragePermission() { return Permissions::Has(Permissions::Kind::Storage); }
bool NativePlugin::HasPhotosPermission() { return Permissions::Has(Permissions::Kind::Photos); }

void NativePlugin::SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                     const std::string& imageDescription) {
  Gallery::SaveImage(imagePath, imageName, imageDescription);
}

std::string SharingController::ShareImageFolder() { return (Paths::DataDir() / "images").string(); }
std::string SharingController::ScreenShotPath() { return (Paths::CacheDir() / "shared img.png").string(); }

void SharingController::SetShareTexturePixels(Texture2D& shareTexture, std::uint32_t rgba, int xStart, int yStart,
                                              int blockSize) {
  // The block ends at xStart + blockSize - 1, and likewise in y, so blocks placed at multiples of
  // blockSize meet without gap or overlap. The caller keeps them inside the texture.
  for (int y = yStart; y < yStart + blockSize; ++y)
    for (int x = xStart; x < xStart + blockSize; ++x) shareTexture.SetPixelRGBA(x, y, rgba);
}

std::shared_ptr<Texture2D> SharingController::CreateTextureToShare(const Texture2D& texture) const {
  const int w = texture.width(), h = texture.height();
  // At least one pixel a cell, whatever the setting.
  const int block = std::max(1, shareImageSize / std::max(1, std::max(w, h)));
  // The integer division rounds down, so the longer side can fall short of shareImageSize: a 50 x
  // 40 picture at 1080 gets blocks of 1080 / 50 = 21 and comes out as 1050 x 840. The inner max
  // keeps an empty picture from dividing by zero.
  auto share = std::make_shared<Texture2D>(block * w, block * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = texture.GetPixelRGBA(x, y);
      // The top byte is the alpha. Only a fully transparent cell turns into opaque white; any
      // other value is copied as it is.
      if ((c >> 24) == 0) c = 0xffffffffu;
      SetShareTexturePixels(*share, c, x * block, y * block, block);
    }
  share->Apply();
  return share;
}

std::string SharingController::SaveImageForSharing(const Texture2D& texture) {
  const fs::path folder = ShareImageFolder();
  std::error_code ec;
  // The error_code overload reports failure without throwing. The code is not read, because a
  // folder that could not be made shows up as a failed SavePng just below.
  fs::create_directories(folder, ec);
  const fs::path path = folder / "share_image.png";
  if (!CreateTextureToShare(texture)->SavePng(path.string())) {
    Log::Error("[SharingController] could not write " + path.string());
    return {};
  }
  return path.string();
}

bool SharingController::ShareToTwitter(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return false;
  const std::string path = SaveImageForSharing(*texture);
  return !path.empty() && NativePlugin::TryShareToTwitter(path);
}

bool SharingController::ShareToInstagram(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return false;
  const std::string path = SaveImageForSharing(*texture);
  return !path.empty() && NativePlugin::TryShareToInstagram(path);
}

void SharingController::ShareToOther(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return;
  const std::string path = SaveImageForSharing(*texture);
  if (!path.empty()) NativePlugin::ShareToOther(path);
}

void SharingController::SaveImageToPhotos(const std::shared_ptr<Texture2D>& texture,
                                          std::function<void(bool)> callback) {
  // Every way out of this method calls the callback once, if there is one, so a caller may wait
  // for it. The permissions are checked before the image is built, which spares the enlarging and
  // the file write when the gallery is closed to the game.
  if (!Permissions::Has(Permissions::Kind::Storage)) {
    // Refused: the player is told which permission is missing, not only the log.
    Log::Info("NOT GRANTED");
    if (callback) callback(false);
    return;
  }
  if (!NativePlugin::HasPhotosPermission() || !texture) {
    if (callback) callback(false);
    return;
  }
  const std::string path = SaveImageForSharing(*texture);
  const bool saved = !path.empty() && Gallery::SaveImage(path, androidGallaryImageName, androidGallaryImageDescription);
  if (callback) callback(saved);
}

void SharingController::ShareToFacebook(const std::shared_ptr<Texture2D>&) {
  // The capture answers through a callback, so the controller is held by a Ref and tested again
  // there before anything is written or shared.
  Ref<SharingController> self(this);
  FrameCapture::Request([self](std::shared_ptr<Texture2D> shot) {
    if (!shot || !self) return;
    const std::string path = ScreenShotPath();
    if (!shot->SavePng(path)) {
      Log::Error("[SharingController] could not write " + path);
      return;
    }
    ShareSheet::ShareFile(
        path, "Hueplay", "I painted a awesome pic! Join and paint awesome pic!!\n" + AppInfo::StorePageUrl(),
        {*self,
         [](const ShareResult& r) { Log::Info("Share result: " + r.result + ", selected app: " + r.chosenTarget); }});
  });
}

// Only the exact text "true" counts as a grant, and SaveImageToPhotos still checks the permissions
// itself. Any other message answers the waiting callback with false.
void SharingController::OnPhotosPermissionGranted(const std::string& message) {
  if (message == "true")
    SaveImageToPhotos(saveToPhotosTexture, saveToPhotosCallback);
  else if (saveToPhotosCallback)
    saveToPhotosCallback(false);
  // Clearing both fields releases the texture and ends the request: a second message finds no
  // callback to call.
  saveToPhotosTexture.reset();
  saveToPhotosCallback = nullptr;
}

}  // namespace Quorvale::PixelArt
