#pragma once
// The camera feed and the image picker. Desktop stand-ins: the cameras show a moving test pattern (or
// the images of a folder, one after another), each with a name and a rotation angle, set by
// --camera devices=N,rotation=R,folder=DIR; the picker answers with the file of --pick-image, an
// empty text for "cancel" and an "ERROR..." text for "error", on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class CameraCapture {
 public:
  struct Device {
    std::string name;
  };
  // The device's cameras (two unless set otherwise).
  static std::vector<Device> devices();
  // "devices=N,rotation=R,folder=DIR": any of the three; a bad entry gives the reason.
  static std::string Configure(const std::string& spec);
  static void Reset();
  static int rotationSetting();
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
  // thread at the next frame. `proposedPath` is where a platform picker would put the photo.
  static void Show(const std::string& objectName, const std::string& methodName, const std::string& proposedPath,
                   std::function<void(const std::string&)> answer);
  // FILE, "cancel" or "error"; none: cancel when headless.
  static std::string SetAnswer(const std::string& spec);
  static int shown();
  static void Reset();
};

// Reads an image file (PNG, JPEG, ...) and scales it down so neither side exceeds maxSide; none when
// it cannot be read, with the reason.
std::shared_ptr<Texture2D> LoadImageBounded(const std::string& path, int maxSide, std::string* why = nullptr);

}  // namespace engine
