// The picture creator through the whole hub: the camera's test pattern captured and previewed at the
// slider's size, confirmed into custom_1 on the colouring screen (no interstitial), a photo picked and
// cropped, the picker's empty and failed answers, a failing job that writes nothing, and numbering
// that never reuses a picture's file.
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/app/FrameLoop.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/device/ImageChooser.hpp"
#include "engine/device/MediaServices.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "games/pixel/CreatePictureController.hpp"
#include "games/pixel/rules/CreatePictureWorker.hpp"
#include "tests/games/pixel/game/PixelMenusFixture.hpp"

namespace Quorvale::PixelArt {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::string s;
  std::getline(in, s);
  return s;
}

class FailingWorker : public CreatePictureWorker {
 protected:
  void DoWork() override { throw std::runtime_error("injected"); }
};

// A job that runs until it is told to stop.
class EndlessWorker : public CreatePictureWorker {
 protected:
  void DoWork() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

// A job that takes a while on the wall clock before its real work (a loaded machine).
class SlowWorker : public CreatePictureWorker {
 protected:
  void Begin() override { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }
};

class PixelCreator : public PixelMenusFixture {
 protected:
  void SetUp() override {
    PixelMenusFixture::SetUp();
    BootToMenu();
    Enter();
    ADSManager::Instance()->TimePerFullAds = 1;  // any interstitial asked would show
    Seconds(1.5f);
    Tap("nav_create");
    Seconds(0.5f);
    ASSERT_EQ(Ui().ActiveMenuId(), "create");
  }
  CreatePictureController& C() { return *CreatePictureController::Instance(); }
  // Frames until the job is done (its thread runs on its own).
  void UntilDone() {
    // The job's thread runs on its own; a slow machine (a sanitiser build) gets half a minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (C().state == CreatePictureController::State::Processing && std::chrono::steady_clock::now() < deadline) {
      if (C().worker && !C().worker->Stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    ASSERT_NE(C().state, CreatePictureController::State::Processing);
  }
  fs::path Folder() { return dir_ / "CustomPictures"; }
  // A photo of our own: w x h, red in the bottom 200 rows, blue in the top 200, green between.
  fs::path MakePhoto(int w, int h, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int fromBottom = h - 1 - y;
        Uint32 c = fromBottom < 200 ? 0xff0000ffu : fromBottom >= h - 200 ? 0xffff0000u : 0xff00c000u;
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
      }
    const fs::path p = dir_ / name;
    EXPECT_EQ(IMG_SaveJPG(s, p.string().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return p;
  }
};

TEST_F(PixelCreator, TheCameraPatternBecomesAPictureThatOpensAtOnce) {
  CreatePictureController& c = C();
  EXPECT_TRUE(Find("SwitchCameraButton") == nullptr) << "inside the capture panel, hidden until capturing";
  Tap("CaptureButton");
  EXPECT_EQ(c.state, CreatePictureController::State::Capturing);
  EXPECT_FLOAT_EQ(c.difficultySlider->value(), 0.5f);
  Frames(3);
  EXPECT_EQ(c.textureSize, 480);
  ASSERT_NE(c.displayTexture, nullptr);
  EXPECT_EQ(c.displayTexture->width(), 75);
  const int frame = c.webCamTexture->frameNumber();
  Seconds(0.5f);
  EXPECT_GT(c.webCamTexture->frameNumber(), frame) << "the preview follows the feed";
  ASSERT_NE(Find("SwitchCameraButton"), nullptr);
  Tap("SwitchCameraButton");
  EXPECT_EQ(c.deviceIndex, 1);
  EXPECT_EQ(c.webCamTexture->deviceName(), engine::CameraCapture::devices()[1].name);
  Tap("ShotButton");
  EXPECT_EQ(c.state, CreatePictureController::State::Previewing);
  EXPECT_FALSE(c.webCamTexture->isPlaying());
  {  // A touch at 30 % of the slider's track.
    const auto r = c.difficultySlider->object().GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vec2 at{r.x + 0.3f * r.width, r.y + r.height / 2};
    engine::Input::InjectPress(at);
    Frames(1);
    engine::Input::InjectRelease(at);
    Frames(1);
  }
  EXPECT_NEAR(c.difficultySlider->value(), 0.3f, 0.02f);
  c.difficultySlider->SetValue(0.3f);
  Frames(1);
  EXPECT_EQ(c.PictureSize(), 65);
  EXPECT_EQ(c.displayTexture->width(), 65);
  // The preview is grey; the picture keeps the colours.
  const engine::Color g = c.displayTexture->GetPixel(10, 40);
  EXPECT_NEAR(g.r, g.g, 1e-6f);

  const int shown = CountHistory("show interstitial");
  // The confirm button's handler, twice with no frame between (a tap takes frames, in which the job may
  // already end): one job.
  c.Process();
  auto job = c.worker;
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(c.state, CreatePictureController::State::Processing);
  EXPECT_EQ(Find("ConfirmButton"), nullptr) << "the processing panel replaces it";
  c.Process();
  EXPECT_EQ(c.worker, job);
  UntilDone();
  EXPECT_EQ(c.state, CreatePictureController::State::None);
  ASSERT_NE(Game().ActivePictureInfo, nullptr);
  EXPECT_EQ(Game().ActivePictureInfo->Id(), "custom_1");
  EXPECT_EQ(Game().ActivePictureInfo->XCells(), 65);
  EXPECT_EQ(Switcher().CurrentScreenId(), "game");
  EXPECT_EQ(CountHistory("show interstitial"), shown);
  EXPECT_TRUE(fs::exists(Folder() / "custom_1.csv"));
  EXPECT_EQ(Read(Folder() / "next_id.txt"), "2");
  // Written to the save file at once.
  std::ifstream save(dir_ / "save.json");
  std::stringstream text;
  text << save.rdbuf();
  EXPECT_NE(text.str().find("custom_1"), std::string::npos);

  // Back from colouring while the creator is active: the works, with the new picture in progress.
  Seconds(0.5f);
  Tap("BackButton");
  Seconds(0.5f);
  EXPECT_EQ(Ui().ActiveMenuId(), "my_works");
  Frames(2);
  EXPECT_NE(Find("item_custom_1"), nullptr);
}

TEST_F(PixelCreator, APickedPhotoIsCroppedAndThePickersOtherAnswersCaptureAgain) {
  CreatePictureController& c = C();
  const fs::path photo = MakePhoto(1200, 1600, "photo.jpg");
  engine::ImagePicker::SetAnswer(photo.string());
  Tap("PhotoButton");
  Frames(2);
  ASSERT_EQ(c.state, CreatePictureController::State::Previewing);
  EXPECT_EQ(c.textureSize, 1200);
  // The centred square starts 200 rows up: neither the red bottom nor the blue top is in it.
  for (int y : {16, 599, 1183}) {
    const Rgb& px = c.textureColors[static_cast<size_t>(CreatePictureController::GetIndex(600, y, 1200))];
    EXPECT_LT(px.r, 0.2f) << y;
    EXPECT_GT(px.g, 0.6f) << y;
    EXPECT_LT(px.b, 0.2f) << y;
  }
  EXPECT_EQ(c.displayTexture->width(), 75);

  // A real photo (rocket.jpg, 427 x 640 or so): its centred square, as decoded.
  const std::string rocket = std::string(HUB_TEST_RESOURCES) + "/../tests/data/photos/rocket.jpg";
  auto decoded = engine::LoadImageBounded(rocket, 2048);
  ASSERT_NE(decoded, nullptr);
  engine::ImagePicker::SetAnswer(rocket);
  Tap("PhotoButton");
  Frames(2);
  ASSERT_EQ(c.state, CreatePictureController::State::Previewing);
  const int w = decoded->width(), h = decoded->height(), side = std::min(w, h);
  EXPECT_EQ(c.textureSize, side);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{side - 1, side - 1}, std::pair{side / 3, side / 2}}) {
    const std::uint32_t want = decoded->GetPixelRGBA((w - side) / 2 + x, (h - side) / 2 + y);
    const Rgb& got = c.textureColors[static_cast<size_t>(CreatePictureController::GetIndex(x, y, side))];
    EXPECT_NEAR(got.g * 255, (want >> 8) & 0xff, 0.5) << x << "," << y;
  }

  struct Case {
    std::string answer;
  };
  std::ofstream(dir_ / "broken.jpg") << "not a picture";
  for (const Case& k : {Case{"cancel"}, Case{"error"}, Case{(dir_ / "broken.jpg").string()},
                        Case{(dir_ / "missing.png").string()}, Case{dir_.string()}}) {
    c.StopCapturing();
    c.SetState(CreatePictureController::State::Previewing);
    engine::ImagePicker::SetAnswer(k.answer);
    Tap("PhotoButton");
    Frames(2);
    EXPECT_EQ(c.state, CreatePictureController::State::Capturing) << k.answer;
    EXPECT_TRUE(c.webCamTexture->isPlaying()) << k.answer;
  }
  // Without the storage permission no picker opens.
  const int opened = engine::ImagePicker::shown();
  engine::Permissions::Set(engine::Permissions::Kind::Storage, false);
  Tap("PhotoButton");
  EXPECT_EQ(engine::ImagePicker::shown(), opened);
  ASSERT_NE(Find("permissions_popup"), nullptr);
  EXPECT_EQ(TextOf("permissions_popup/Panel/Message"), PermissionsPopup::Message("Storage"));
}

TEST_F(PixelCreator, APhotoCutShortIsRefusedNamingTheFileAndCaptureGoesOn) {
  CreatePictureController& c = C();
  // Whole pictures, then copies cut short: at half, and just before the end of each format.
  const fs::path jpeg = MakePhoto(400, 400, "whole.jpg");
  const fs::path png = dir_ / "whole.png";
  {
    SDL_Surface* s = IMG_Load(jpeg.string().c_str());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, png.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  auto cut = [&](const fs::path& from, std::uintmax_t keep, const std::string& name) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir_ / name, std::ios::binary) << bytes.substr(0, keep);
    return dir_ / name;
  };
  const auto jpegSize = fs::file_size(jpeg), pngSize = fs::file_size(png);
  for (const fs::path& bad : {cut(jpeg, jpegSize / 2, "half.jpg"), cut(jpeg, jpegSize - 2, "noend.jpg"),
                              cut(png, pngSize / 2, "half.png"), cut(png, pngSize - 12, "noend.png")}) {
    SCOPED_TRACE(bad.filename().string());
    c.StopCapturing();
    c.SetState(CreatePictureController::State::Previewing);
    engine::ImagePicker::SetAnswer(bad.string());
    engine::Log::StartCapture();
    Tap("PhotoButton");
    Frames(2);
    auto lines = engine::Log::StopCapture();
    EXPECT_EQ(c.state, CreatePictureController::State::Capturing);
    EXPECT_TRUE(c.webCamTexture->isPlaying());
    bool named = false;
    for (const auto& l : lines)
      named |= l.level == engine::LogLevel::Error && l.text.find("cut short: " + bad.string()) != std::string::npos;
    EXPECT_TRUE(named);
  }
  // The whole files are still taken.
  for (const fs::path& good : {jpeg, png}) {
    c.StopCapturing();
    engine::ImagePicker::SetAnswer(good.string());
    Tap("PhotoButton");
    Frames(2);
    EXPECT_EQ(c.state, CreatePictureController::State::Previewing) << good;
    EXPECT_EQ(c.textureSize, 400) << good;
  }
}

TEST_F(PixelCreator, TheChooserOverThePicturesFolderGivesTheTappedPhotoOrNothing) {
  CreatePictureController& c = C();
  const fs::path pics = dir_ / "Pictures";
  fs::create_directories(pics);
  const std::string rocket = std::string(HUB_TEST_RESOURCES) + "/../tests/data/photos/rocket.jpg";
  fs::copy_file(rocket, pics / "rocket.jpg");
  std::ofstream(pics / "broken.jpg") << "not a picture";
  std::ofstream(pics / "notes.txt") << "not listed";
  ASSERT_TRUE(engine::ImagePicker::SetAnswer("choose").empty());
  ASSERT_TRUE(engine::ImagePicker::SetPicturesFolder(pics.string()).empty());
  auto open = [&] {
    Tap("PhotoButton");
    Frames(2);
    ASSERT_NE(engine::ImageChooser::Current(), nullptr);
    ASSERT_NE(Find("photo_rocket.jpg"), nullptr);
  };
  open();
  EXPECT_EQ(Find("photo_notes.txt"), nullptr);
  EXPECT_NE(Find("photo_broken.jpg"), nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (engine::ImageChooser::Current()->pendingThumbnails() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  Frames(1);
  // The chooser covers the game: a tap where the works' button is changes nothing below.
  {
    engine::SceneObject& chooser = engine::ImageChooser::Current()->object();
    chooser.SetActive(false);
    const engine::Vec2 at = Find("nav_my_works")->GetComponent<engine::RectTransform>()->ScreenRect().center();
    chooser.SetActive(true);
    engine::Input::InjectPress(at);
    Frames(1);
    engine::Input::InjectRelease(at);
    Seconds(0.5f);
    EXPECT_EQ(Ui().ActiveMenuId(), "create");
  }
  Tap("photo_broken.jpg");
  Frames(2);
  EXPECT_NE(engine::ImageChooser::Current(), nullptr) << "a file that does not decode cannot be chosen";
  Tap("photo_rocket.jpg");
  Frames(2);
  EXPECT_EQ(engine::ImageChooser::Current(), nullptr);
  ASSERT_EQ(c.state, CreatePictureController::State::Previewing);
  auto decoded = engine::LoadImageBounded(rocket, 2048);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(c.textureSize, std::min(decoded->width(), decoded->height()));

  // Cancel and the back key: nothing picked, capturing again, still on the creator.
  for (bool backKey : {false, true}) {
    c.StopCapturing();
    c.SetState(CreatePictureController::State::Previewing);
    open();
    if (backKey) {
      engine::Input::InjectKey(engine::Key::Escape);
      Frames(1);
    } else {
      Tap("CancelButton");
    }
    Frames(2);
    EXPECT_EQ(engine::ImageChooser::Current(), nullptr) << backKey;
    EXPECT_EQ(c.state, CreatePictureController::State::Capturing) << backKey;
    EXPECT_TRUE(c.webCamTexture->isPlaying()) << backKey;
    EXPECT_EQ(Ui().ActiveMenuId(), "create") << backKey;
  }
}

TEST_F(PixelCreator, AFailedJobWritesNothingAndNumbersStayAboveEveryFile) {
  CreatePictureController& c = C();
  Tap("CaptureButton");
  Frames(2);
  CreatePictureController::makeWorker = [] { return std::make_shared<FailingWorker>(); };
  Tap("ShotButton");
  Tap("ConfirmButton");
  UntilDone();
  EXPECT_EQ(c.state, CreatePictureController::State::Previewing);
  EXPECT_FALSE(fs::exists(Folder() / "custom_1.csv"));
  EXPECT_FALSE(fs::exists(Folder() / "next_id.txt"));
  CreatePictureController::makeWorker = nullptr;

  auto make = [&] {
    Tap("ConfirmButton");
    UntilDone();
    ASSERT_EQ(c.state, CreatePictureController::State::None);
    Seconds(0.5f);
    Tap("BackButton");
    Seconds(0.5f);
    Tap("nav_create");
    Seconds(0.5f);
    Tap("CaptureButton");
    Frames(2);
    Tap("ShotButton");
  };
  make();
  make();
  EXPECT_TRUE(fs::exists(Folder() / "custom_2.csv"));
  EXPECT_EQ(Read(Folder() / "next_id.txt"), "3");
  fs::remove(Folder() / "next_id.txt");
  make();
  EXPECT_TRUE(fs::exists(Folder() / "custom_3.csv"));
  EXPECT_EQ(Read(Folder() / "next_id.txt"), "4");
  std::ofstream(Folder() / "next_id.txt") << "garbage";
  EXPECT_EQ(CreatePictureController::NextPictureNumber(), 4);

  // Home while a job runs: the thread is stopped and joined, nothing breaks.
  CreatePictureController::makeWorker = [] { return std::make_shared<EndlessWorker>(); };
  c.Process();
  ASSERT_EQ(c.state, CreatePictureController::State::Processing);
  Tap("HomeButton");
  Seconds(1.f);
  EXPECT_FALSE(CreatePictureController::Exists());
  ASSERT_NE(Find("HubMenu"), nullptr);
  CreatePictureController::makeWorker = nullptr;

  // Back in: a broken player picture is left out with its path logged; the works keep the others.
  std::ofstream(Folder() / "custom_9.csv") << "custom_9,garbage";
  Enter();
  EXPECT_EQ(CreatePictureController::NextPictureNumber(), 10);
  int custom = 0;
  for (PictureInformation* p : Game().PlayedPictureInfos) custom += p->Id().rfind("custom_", 0) == 0;
  EXPECT_EQ(custom, 3);
}

// Headless runs follow the frames: a job's picture opens in the frame after the job started, however
// long its thread takes on the wall clock, so that a script or a replay sees the same frames on a loaded
// machine as on a quiet one.
TEST_F(PixelCreator, AHeadlessJobEndsInTheFrameAfterItStartsHoweverSlowItsThread) {
  CreatePictureController& c = C();
  Tap("CaptureButton");
  Frames(2);
  Tap("ShotButton");
  CreatePictureController::makeWorker = [] { return std::make_shared<SlowWorker>(); };
  c.Process();
  ASSERT_EQ(c.state, CreatePictureController::State::Processing);
  Frames(1);
  CreatePictureController::makeWorker = nullptr;
  EXPECT_EQ(c.state, CreatePictureController::State::None);
  EXPECT_TRUE(fs::exists(Folder() / "custom_1.csv"));
}

TEST_F(PixelCreator, TheFeedsRotationDecidesWhichPixelEachSourceTexelTakes) {
  struct Case {
    int rotation;
    int fx(int X, int Y, int n) const {
      switch ((rotation + 45) / 90 * 90 % 360) {
        case 90:
          return n - Y;
        case 180:
          return n - X;
        case 270:
          return Y;
        default:
          return X;
      }
    }
    int fy(int X, int Y, int n) const {
      switch ((rotation + 45) / 90 * 90 % 360) {
        case 90:
          return X;
        case 180:
          return n - Y;
        case 270:
          return n - X;
        default:
          return Y;
      }
    }
  };
  CreatePictureController& c = C();
  for (const Case& k : {Case{0}, Case{90}, Case{180}, Case{270}, Case{100}, Case{30}}) {
    ASSERT_TRUE(engine::CameraCapture::Configure("rotation=" + std::to_string(k.rotation)).empty());
    c.StopCapturing();
    Tap("CaptureButton");
    Frames(1);
    c.Preview();  // the last frame stays as the source
    const int s = c.textureSize, n = s - 1;
    ASSERT_EQ(s, 480);
    for (auto [X, Y] : {std::pair{0, 0}, std::pair{10, 300}, std::pair{479, 5}, std::pair{200, 479}}) {
      const std::uint32_t want = c.webCamTexture->GetPixel(k.fx(X, Y, n), k.fy(X, Y, n));
      const Rgb& got = c.textureColors[static_cast<size_t>(CreatePictureController::GetIndex(X, Y, s))];
      EXPECT_NEAR(got.r * 255, want & 0xff, 0.5) << k.rotation << " " << X << "," << Y;
      EXPECT_NEAR(got.b * 255, (want >> 16) & 0xff, 0.5) << k.rotation << " " << X << "," << Y;
    }
  }
}

}  // namespace
}  // namespace Quorvale::PixelArt
