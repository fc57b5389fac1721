#pragma once
// The picture creator behind the "create" menu: a live grey preview of the camera or of a picked
// photo, the picture's size from a slider, and on confirm the colours reduced on a worker thread, the
// result written as the player's own picture file and opened at once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SingletonComponent.hpp"
#include "games/pixel/rules/PaletteItem.hpp"

namespace engine {
class CameraCapture;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Texture2D;
}  // namespace engine

namespace Quorvale::PixelArt {

class CreatePictureWorker;

class CreatePictureController : public engine::SingletonComponent<CreatePictureController> {
 public:
  enum class State { None = 0, Capturing = 1, Previewing = 2, Processing = 3 };

  int minSize = 50, maxSize = 100;
  int maxColorPaletteSize = 50;
  float minColorPaletteDiff = 0.1f;
  engine::RectTransform* cameraImageParent = nullptr;
  engine::Image* cameraImage = nullptr;
  engine::Slider* difficultySlider = nullptr;
  engine::SceneObject* switchCameraButton = nullptr;
  engine::SceneObject *capturingContainer = nullptr, *previewContainer = nullptr, *processingContainer = nullptr;
  int deviceIndex = 0;
  std::unique_ptr<engine::CameraCapture> webCamTexture;
  int textureSize = 0;
  std::vector<Rgb> textureColors;  // x + y * textureSize, y from the bottom
  std::shared_ptr<engine::Texture2D> displayTexture;
  int prevPictureSize = 0;
  bool updateDisplayTexture = false;
  std::shared_ptr<CreatePictureWorker> worker;
  State state = State::None;
  // Makes the quantiser job; tests put a failing one in its place.
  static inline std::function<std::shared_ptr<CreatePictureWorker>()> makeWorker;

  CreatePictureController();
  ~CreatePictureController() override;

  static std::string CreatePictureFolder();
  static std::string CreatePictureIdFilePath();
  static std::string AndroidDeviceImagePath();
  int PictureSize() const;
  // Every "*.csv" of the player's folder: (path, text), in the folder's order; none without the folder.
  static std::vector<std::pair<std::string, std::string>> GetUserCreatedPictureContents();
  // The number the next picture takes: above next_id.txt and above every custom_<n>.csv on disk.
  static int NextPictureNumber();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartCapturing();
  void StopCapturing();
  void SwitchCamera();
  void GetDeviceImage();
  void Preview();
  void Process();
  void OnDeviceImagePicked(const std::string& message);
  void SetState(State newState);
  static int GetIndex(int x, int y, int size) { return x + y * size; }
  // Writes the picture file and the counter; the file's text, or "" when it could not be written.
  std::string SaveToFile(const std::vector<PaletteItem>& paletteItems, int xPixels, int yPixels);

 private:
  void TakeCameraColours();
  void RedrawPreview();
  void FinishJob();
  std::vector<Rgb> Sample(int n) const;
  std::chrono::steady_clock::time_point processStarted_;
  bool waitedForJob_ = false;  // headless: the frame after a job starts waits for it once
};

}  // namespace Quorvale::PixelArt
