/*
 * Turns a camera feed or a picked photo into a square buffer of colours, textureColors, which both
 * the grey preview and the colour-reducing job sample down to the slider's size. Update is the
 * pump: it takes new camera frames, redraws when a flag asks for it, and polls the worker until it
 * has stopped. Process starts the job from a buffer that is already filled, and FinishJob, run
 * from Update, writes the result, adds it to the game and opens it. The state decides which panel
 * shows and which calls are accepted.
 */
#include "games/pixel/CreatePictureController.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/SaveStatus.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/Popup.hpp"
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/SharingController.hpp"
#include "games/pixel/rules/CreatePictureWorker.hpp"
#include "games/pixel/rules/TextureUtilities.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::PixelArt {
using namespace engine;
namespace fs = std::filesystem;

namespace {
// Red is the lowest byte, then green, then blue; the top byte is ignored. 0xff0080ff gives r = 1,
// g = 128/255 and b = 0.
Rgb FromRgba(std::uint32_t p) {
  return {static_cast<float>(p & 0xff) / 255.f, static_cast<float>((p >> 8) & 0xff) / 255.f,
          static_cast<float>((p >> 16) & 0xff) / 255.f};
}

// The number of "custom_<n>.csv", or 0 for any other name.
int CustomNumber(const std::string& file) {
  const std::string prefix = "custom_", suffix = ".csv";
  // At least one character must stand between prefix and suffix, which also keeps the two from
  // overlapping in a short name.
  if (file.size() <= prefix.size() + suffix.size() || file.rfind(prefix, 0) != 0 || !file.ends_with(suffix)) return 0;
  const std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
  // Nine digits keep n inside an int: 999999999 fits, while ten digits could overflow.
  if (digits.empty() || digits.size() > 9) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // custom_0.csv yields 0 as well, so callers treat it like a name that does not match.
  return n;
}
}  // namespace

// Defined here, where CameraCapture is a complete type; the unique_ptr in the header sees a
// forward declaration, which is not enough to delete it.
CreatePictureController::CreatePictureController() = default;
CreatePictureController::~CreatePictureController() = default;

std::string CreatePictureController::CreatePictureFolder() { return Paths::DataDir().string() + "/CustomPictures"; }
std::string CreatePictureController::CreatePictureIdFilePath() { return CreatePictureFolder() + "/next_id.txt"; }
std::string CreatePictureController::AndroidDeviceImagePath() {
  return Paths::DataDir().string() + "/device_image.png";
}

int CreatePictureController::PictureSize() const {
  const float v = difficultySlider ? std::clamp(difficultySlider->value(), 0.f, 1.f) : 0.5f;
  return static_cast<int>(static_cast<float>(minSize) + v * static_cast<float>(maxSize - minSize));
}

std::vector<std::pair<std::string, std::string>> CreatePictureController::GetUserCreatedPictureContents() {
  std::vector<std::pair<std::string, std::string>> out;
  std::error_code ec;
  if (!fs::is_directory(CreatePictureFolder(), ec)) return out;
  // With the error_code, a folder that cannot be opened gives an end iterator instead of an
  // exception, so the loop does not run.
  for (const auto& e : fs::directory_iterator(CreatePictureFolder(), ec)) {
    if (!e.is_regular_file(ec) || e.path().extension() != ".csv") continue;
    std::string text;
    if (ReadRegularFileLogged(e.path(), FileCaps::kPlayer, text)) out.emplace_back(e.path().string(), std::move(text));
  }
  return out;
}

int CreatePictureController::NextPictureNumber() {
  int n = 1;
  std::string text;
  if (ReadRegularFileLogged(CreatePictureIdFilePath(), FileCaps::kText, text) && !text.empty()) {
    text = text.substr(0, text.find('\n'));
    // Wrapping the first line as a picture name lets CustomNumber do the digit and length checks:
    // "12" gives 12, while "12x" gives 0 and n stays 1.
    const int stored = CustomNumber("custom_" + text + ".csv");
    if (stored > 0) n = stored;
  }
  // A lost or damaged counter never overwrites a picture: the number is above every file on disk.
  std::error_code ec;
  if (fs::is_directory(CreatePictureFolder(), ec))
    for (const auto& e : fs::directory_iterator(CreatePictureFolder(), ec))
      n = std::max(n, CustomNumber(e.path().filename().string()) + 1);
  // With a stored 4 and custom_7.csv on disk the answer is 8. A name that does not match adds 0 +
  // 1, which cannot raise n.
  return n;
}

void CreatePictureController::Start() {
  if (switchCameraButton) switchCameraButton->SetActive(CameraCapture::devices().size() > 1);
}

void CreatePictureController::OnDestroy() {
  // The job's thread is joined before its results go; a result nobody waits for is dropped.
  if (worker) worker->StopAndJoin();
  worker.reset();
  if (webCamTexture) webCamTexture->Stop();
  SingletonComponent::OnDestroy();
}

void CreatePictureController::SetState(State newState) {
  state = newState;
  // None leaves the three containers as they were, so after StopCapturing the capturing panel is
  // still active.
  if (newState == State::None) return;
  if (capturingContainer) capturingContainer->SetActive(newState == State::Capturing);
  if (previewContainer) previewContainer->SetActive(newState == State::Previewing);
  if (processingContainer) processingContainer->SetActive(newState == State::Processing);
}

void CreatePictureController::StartCapturing() {
  if (state == State::Processing) return;
  const auto devices = CameraCapture::devices();
  if (devices.empty()) {
    Log::Error("[CreatePictureController] No camera on this device");
    return;
  }
  // The capture object is made on the first start and kept; a later start reuses it rather than
  // going back to devices[0].
  if (!webCamTexture) webCamTexture = std::make_unique<CameraCapture>(devices[0].name, 24);
  if (webCamTexture->isPlaying()) return;
  if (difficultySlider) difficultySlider->SetValue(0.5f);
  // Dropping the texture makes RedrawPreview build a new one, and with it set the sprite and
  // enable cameraImage again.
  displayTexture.reset();
  webCamTexture->Play();
  SetState(State::Capturing);
}

void CreatePictureController::StopCapturing() {
  // Nothing happens when the feed is not playing, so a frozen preview keeps its state when
  // GetDeviceImage calls this.
  if (webCamTexture && webCamTexture->isPlaying()) {
    webCamTexture->Stop();
    SetState(State::None);
  }
}

void CreatePictureController::SwitchCamera() {
  const auto devices = CameraCapture::devices();
  if (!webCamTexture || !webCamTexture->isPlaying() || devices.size() < 2) return;
  // Toggles between devices 0 and 1; the size check above guarantees that both exist.
  deviceIndex = (deviceIndex + 1) % 2;
  webCamTexture->Stop();
  webCamTexture->SetDeviceName(devices[static_cast<size_t>(deviceIndex)].name);
  webCamTexture->Play();
}

// Freezes the shot by stopping the feed: textureColors keeps the last frame TakeCameraColours
// copied, and Update samples it again when the slider changes the size.
void CreatePictureController::Preview() {
  if (webCamTexture && webCamTexture->isPlaying()) {
    webCamTexture->Stop();
    SetState(State::Previewing);
  }
}

void CreatePictureController::GetDeviceImage() {
  if (!NativePlugin::HasReadExternalStoragePermission()) {
    if (PopupController::Exists()) PopupController::Instance()->Show("permissions_popup", {std::string("Storage")});
    return;
  }
  // The picker may answer when this controller is gone; the Ref then tests false and the answer is
  // dropped.
  Ref<CreatePictureController> self(this);
  ImagePicker::Show(object().name(), "OnDeviceImagePicked", AndroidDeviceImagePath(),
                    {*this, [self](const std::string& m) {
                       if (self) self->OnDeviceImagePicked(m);
                     }});
  StopCapturing();
}

// The message is a path on success, starts with ERROR on failure and may be empty. The last two
// cases, like a photo that will not load, go back to the live camera.
void CreatePictureController::OnDeviceImagePicked(const std::string& message) {
  // An answer that arrives during a job is ignored; otherwise the state would leave Processing and
  // Update would stop polling the worker.
  if (state == State::Processing) return;
  if (message.rfind("ERROR", 0) == 0) {
    Log::Error("[CreatePictureController] Error when trying to get device image: " + message);
    StartCapturing();
    return;
  }
  if (message.empty()) {
    StartCapturing();
    return;
  }
  std::string why;
  // Photos are read at most 2048 pixels a side: the preview and the picture need far fewer.
  auto photo = LoadImageBounded(message, 2048, &why);
  if (!photo) {
    Log::Error("[CreatePictureController] Error when trying to get device image: " + why);
    StartCapturing();
    return;
  }
  const int w = photo->width(), h = photo->height();
  // The largest centred square is kept: a photo of 2000 by 1500 gives s = 1500, x0 = 250 and y0 =
  // 0.
  const int s = std::min(w, h);
  const int x0 = (w - s) / 2, y0 = (h - s) / 2;
  textureSize = s;
  textureColors.assign(static_cast<size_t>(s) * s, Rgb{});
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x)
      textureColors[static_cast<size_t>(GetIndex(x, y, s))] = FromRgba(photo->GetPixelRGBA(x0 + x, y0 + y));
  if (webCamTexture) webCamTexture->Stop();
  SetState(State::Previewing);
  updateDisplayTexture = true;
}

void CreatePictureController::TakeCameraColours() {
  CameraCapture& feed = *webCamTexture;
  const int s = std::min(feed.width(), feed.height());
  // Rounds the reported angle to a quarter turn, so 88 becomes 90 and 44 becomes 0.
  const int r = static_cast<int>(std::lround(feed.videoRotationAngle() / 90.0)) * 90;
  const int n = s - 1;
  textureSize = s;
  textureColors.resize(static_cast<size_t>(s) * s);
  for (int Y = 0; Y < s; ++Y)
    for (int X = 0; X < s; ++X) {
      // (fx, fy) is the feed pixel that lands on (X, Y). With n = 9 and a turn of 90, the corner
      // (0, 0) is read from (9, 0).
      int fx = X, fy = Y;
      if (r == 90) {
        fx = n - Y;
        fy = X;
      } else if (r == 180) {
        fx = n - X;
        fy = n - Y;
      } else if (r == 270) {
        fx = Y;
        fy = n - X;
      }
      textureColors[static_cast<size_t>(GetIndex(X, Y, s))] = FromRgba(feed.GetPixel(fx, fy));
    }
}

// Gives each output cell the single colour at its centre, without averaging. Both n and
// textureSize must be above zero, and textureColors must hold the full square.
std::vector<Rgb> CreatePictureController::Sample(int n) const {
  std::vector<Rgb> out(static_cast<size_t>(n) * n);
  const double step = static_cast<double>(textureSize) / n;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // With textureSize 480 and n = 50 the step is 9.6: cell 0 reads pixel 4 and cell 49 reads
      // pixel 475. The min holds the index inside the buffer.
      const int sx = std::min(textureSize - 1, static_cast<int>(std::floor(step / 2 + step * i)));
      const int sy = std::min(textureSize - 1, static_cast<int>(std::floor(step / 2 + step * j)));
      out[static_cast<size_t>(GetIndex(i, j, n))] = textureColors[static_cast<size_t>(GetIndex(sx, sy, textureSize))];
    }
  return out;
}

void CreatePictureController::RedrawPreview() {
  const int n = PictureSize();
  if (textureSize <= 0 || textureColors.empty()) return;
  // A new texture is needed only for a new size; otherwise the pixels are overwritten and the
  // sprite already on cameraImage shows them after Apply.
  if (!displayTexture || displayTexture->width() != n) {
    displayTexture = std::make_shared<Texture2D>(n, n);
    displayTexture->filterPoint = true;
    if (cameraImage) {
      cameraImage->sprite = Sprites::FromTexture(displayTexture, "paint_creator_preview");
      cameraImage->enabled = true;
    }
  }
  const auto colours = Sample(n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const Rgb& c = colours[static_cast<size_t>(GetIndex(i, j, n))];
      // The Rec. 601 luma weights add up to 1, so white stays white and the grey follows perceived
      // brightness.
      const float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      displayTexture->SetPixel(i, j, Color(g, g, g, 1));
    }
  displayTexture->Apply();
}

void CreatePictureController::Update() {
  // The state is tested last, so a playing feed is still advanced outside Capturing while its
  // frame is left alone.
  if (webCamTexture && webCamTexture->isPlaying() && webCamTexture->Update(Time::timeAsDouble()) &&
      state == State::Capturing) {
    TakeCameraColours();
    updateDisplayTexture = true;
  }
  // While capturing, the next frame redraws anyway; a frozen preview has to notice a moved slider
  // by itself.
  if (state == State::Previewing && PictureSize() != prevPictureSize) updateDisplayTexture = true;
  prevPictureSize = PictureSize();
  if (updateDisplayTexture) {
    updateDisplayTexture = false;
    RedrawPreview();
  }
  // The image stays a square on the parent's shorter side, because the buffer it shows is square;
  // a changed layout is picked up on the next frame.
  if (cameraImageParent && cameraImage) {
    const Vec2 p = cameraImageParent->size();
    const float side = std::min(p.x, p.y);
    cameraImage->rectTransform().sizeDelta = {side, side};
  }
  if (state == State::Processing && worker) {
    // Headless runs follow the frames: the job gets its result in the frame after it started (given a
    // few seconds of the wall clock once), so that a script or a replay sees the same frames however
    // loaded the machine is. A window shows the processing panel while the thread works.
    if (!waitedForJob_ && Clock::followsFrames()) worker->WaitStopped(std::chrono::seconds(5));
    waitedForJob_ = true;
    if (worker->Stopped()) FinishJob();
  }
}

void CreatePictureController::Process() {
  // One job at a time, and only from a picture in view.
  if (worker || (state != State::Capturing && state != State::Previewing) || textureColors.empty()) return;
  if (webCamTexture) webCamTexture->Stop();
  const int n = PictureSize();
  worker = makeWorker ? makeWorker() : std::make_shared<CreatePictureWorker>();
  // The inputs are set before Start, since the thread may read them from then on. Sample returns a
  // copy, so the job does not share textureColors.
  worker->InTexture = Sample(n);
  worker->InTextureWidth = n;
  worker->InTextureHeight = n;
  worker->MaxPaletteSize = maxColorPaletteSize;
  worker->MinPaletteDiff = minColorPaletteDiff;
  processStarted_ = std::chrono::steady_clock::now();
  waitedForJob_ = false;
  worker->Start();
  SetState(State::Processing);
}

void CreatePictureController::FinishJob() {
  // Moving the job out empties worker first, so each return below leaves Process able to start
  // another.
  std::shared_ptr<CreatePictureWorker> job = std::move(worker);
  worker.reset();
  // Join comes before the results are read, so the thread has finished writing them.
  job->Join();
  const int n = job->InTextureWidth;
  std::string contents;
  // An empty palette skips the write and takes the same failure path as a file that could not be
  // written.
  if (!job->OutPaletteItems.empty()) contents = SaveToFile(job->OutPaletteItems, n, job->InTextureHeight);
  if (contents.empty()) {
    // Nothing was written: the player keeps the preview and may try again.
    Log::Error("[CreatePictureController] The picture could not be made");
    if (Toast::Instance()) Toast::Instance()->Show("The picture could not be made");
    SetState(State::Previewing);
    return;
  }
  if (!GameController::Exists()) return;
  GameController& gc = *GameController::Instance();
  PictureInformation* picture = gc.AddUserPicture(contents);
  if (!picture) {
    SetState(State::Previewing);
    return;
  }
  picture->InitProgress();
  gc.StartLevel(picture);
  gc.Save();  // the new picture is in the lists after a crash too
  if (ScreenTransitionController::Exists())
    ScreenTransitionController::Instance()->Show(ScreenTransitionController::GameScreenId, false, true, {}, "");
  SetState(State::None);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStarted_);
  Log::Debug("[CreatePictureController] " + picture->Id() + " (" + std::to_string(n) + " cells a side, " +
             std::to_string(picture->File().colors.size()) + " colours) made in " + std::to_string(ms.count()) + " ms");
}

std::string CreatePictureController::SaveToFile(const std::vector<PaletteItem>& paletteItems, int xPixels,
                                                int yPixels) {
  // Another hub holds the player's folder: its numbers and files are that hub's to write.
  if (SaveStatus::FolderHeldElsewhere()) {
    Log::Error("[CreatePictureController] not writing a picture: another hub is using this player's data");
    return {};
  }
  std::error_code ec;
  fs::create_directories(CreatePictureFolder(), ec);
  const int number = NextPictureNumber();
  const std::string id = "custom_" + std::to_string(number);
  const std::string contents = TextureUtilities::ExportTextureToFile(id, xPixels, yPixels, paletteItems,
                                                                     CreatePictureFolder(), id, -1, false, 0, false, 0);
  if (contents.empty()) {
    Log::Error("[CreatePictureController] could not write " + CreatePictureFolder() + "/" + id + ".csv");
    return {};
  }
  // A counter that fails to save is only logged: the picture is already on disk, and
  // NextPictureNumber counts past it from the folder next time.
  if (!Paths::WriteFileAtomic(CreatePictureIdFilePath(), std::to_string(number + 1)))
    Log::Error("[CreatePictureController] could not write " + CreatePictureIdFilePath());
  return contents;
}

}  // namespace Quorvale::PixelArt
