#pragma once
// The camera feed and the image picker. Desktop stand-ins: the cameras show a moving test pattern (or
// the images of a folder, one after another), each with a name and a rotation angle, set by
// --camera devices=N,rotation=R,folder=DIR; the picker answers with the file of --pick-image, an
// empty text for "cancel" and an "ERROR..." text for "error", on the main thread; with a window and no
// --pick-image it opens the chooser of our own over the Pictures folder (ImageChooser).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bound.hpp"

namespace engine {

class Texture2D;

class CameraCapture {
 public:
  struct Device {
    std::string name;
  };
  // The device's cameras (two unless set otherwise).
  static std::vector<Device> devices();
  // "devices=N,rotation=R,folder=DIR": any of the three, each once; a bad entry gives the reason.
  static std::string Configure(const std::string& spec);
  static void Reset();
  static int rotationSetting();
  static const std::string& folderSetting();
  static int startedCount();  // feeds started since Reset, for tests

  explicit CameraCapture(std::string deviceName = "", int requestedFps = 24);
  const std::string& deviceName() const { return device_; }
  void SetDeviceName(std::string name) { device_ = std::move(name); }
  int requestedFPS() const { return fps_; }
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Advances the feed to `seconds` of game time; true when a new frame arrived.
  bool Update(double seconds);
  bool didUpdateThisFrame() const { return updated_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int videoRotationAngle() const;
  // Pixel (x, y), y from the bottom, 0xAABBGGRR.
  std::uint32_t GetPixel(int x, int y) const;
  int frameNumber() const { return frame_; }

 private:
  void MakeFrame();
  std::string device_;
  int fps_ = 24;
  bool playing_ = false, updated_ = false;
  double lastFrameAt_ = -1;
  int frame_ = 0;
  int width_ = 640, height_ = 480;
  std::vector<std::uint32_t> pixels_;  // bottom row first
};

class ImagePicker {
 public:
  // Opens the picker; the answer (a path, "" or "ERROR...") comes through `answer` on the main
  // thread, while the component it is bound to lives. `proposedPath` is where a platform picker would put the photo.
  // With an answer set it is given at the next frame; otherwise the chooser over the Pictures folder opens when there
  // is a window (or when told to "choose"), and a headless run without a window hears "" (nothing picked).
  static void Show(const std::string& objectName, const std::string& methodName, const std::string& proposedPath,
                   Bound<void(const std::string&)> answer);
  // FILE, "cancel", "error" or "choose" (the chooser even headless).
  static std::string SetAnswer(const std::string& spec);
  // Whether an unset answer opens the chooser: the program says so when it opens a window.
  static void SetChooserByDefault(bool on);
  // The folder the chooser lists: the one set (--pictures-dir), else the user's Pictures folder.
  static std::string SetPicturesFolder(const std::string& folder);
  static std::string PicturesFolder();
  static int shown();
  static void Reset();
};

// The user's Pictures folder: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), else $HOME/Pictures.
std::string UserPicturesFolder();
// XDG_PICTURES_DIR read from the text of a user-dirs.dirs file: "$HOME/..." or an absolute path;
// empty when the file does not set it (or sets it to the home folder itself, which means none).
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home);

// Pixels of a decoded image, top row first, 0xAABBGGRR.
struct DecodedImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};
// Images above this many pixels are refused before decoding (a few bytes of PNG can claim gigabytes).
constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;
// Reads an image file (PNG, JPEG, ...) and scales it down by whole boxes so neither side exceeds
// maxSide; false when it cannot be read or is too large, with the reason. Safe on any thread.
bool DecodeImageBounded(const std::string& path, int maxSide, DecodedImage& out, std::string* why = nullptr);
// The same as a texture (on the main thread); none when it cannot be read, with the reason.
std::shared_ptr<Texture2D> LoadImageBounded(const std::string& path, int maxSide, std::string* why = nullptr);
// Why a PNG or JPEG file is not whole (a PNG must run chunk by chunk to IEND, a JPEG past its scan
// to the end marker); empty when it is, and for other files.
std::string ImageCutShort(const std::string& path);
// The size a PNG or JPEG file's header gives; false for other files and unreadable headers.
bool ReadImageHeaderSize(const std::string& path, int& width, int& height);

}  // namespace engine
