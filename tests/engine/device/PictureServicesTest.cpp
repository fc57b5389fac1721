// The picture services of the device layer: JPEG decoding through SDL_image (also bounded in size),
// the camera stand-in's feed and settings, the picker's answers, the gallery and share-target copies,
// and reading the drawn screen at the end of a frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Paths.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/device/MediaServices.hpp"
#include "engine/frame/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "tests/engine/ui/UiFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The camera, picker, gallery and share settings are static, so the fixture resets the engine on
// both sides of a test and no setting leaks into the next one.
class PictureServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the data directory inside this test's own folder, the copies the services write can be
    // looked up below dir_, as in dir_/outbox/instagram.
    Paths::SetDataDir(dir_.path());
    ResetEngineState();
  }
  void TearDown() override {
    ResetEngineState();
    FrameLoop::ClearHooks();
  }
  Component asker_;  // what the answers are bound to
  // A w x h JPEG: the left half red, the right half blue.
  fs::path Jpeg(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The pitch is in bytes, so pitch / 4 steps whole pixels and stays right when rows are padded.
    // RGBA32 stores the bytes as R, G, B, A: on a little-endian machine 0xff0000ff lies in memory
    // as ff 00 00 ff, opaque red, and 0xffff0000 as 00 00 ff ff, opaque blue.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = x < w / 2 ? 0xff0000ffu : 0xffff0000u;
    const fs::path p = dir_.path() / ("p" + std::to_string(w) + "x" + std::to_string(h) + ".jpg");
    // An EXPECT, because ASSERT macros return without a value and this function returns a path.
    EXPECT_EQ(IMG_SaveJPG(s, p.string().c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return p;
  }
  hubtest::TempDir dir_{"picture-services"};
};

TEST_F(PictureServices, JpegDecodesFullAndBoundedWithItsColours) {
  const fs::path p = Jpeg(300, 200);
  auto full = Texture2D::LoadFile(p.string());
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->width(), 300);
  EXPECT_EQ(full->height(), 200);
  struct Case {
    int maxSide, w, h;
  };
  // The longer side, 300, is held to maxSide and the other side follows in proportion. A bound of
  // 2048 does not enlarge the picture, and 100 gives 200 * 100 / 300 = 66.7, cut down to 66.
  for (const Case& c : {Case{2048, 300, 200}, Case{300, 300, 200}, Case{150, 150, 100}, Case{100, 100, 66}}) {
    std::string why;
    auto t = LoadImageBounded(p.string(), c.maxSide, &why);
    ASSERT_NE(t, nullptr) << why;
    EXPECT_EQ(t->width(), c.w) << c.maxSide;
    EXPECT_EQ(t->height(), c.h) << c.maxSide;
    // Both samples lie far from the colour edge, where scaling and JPEG compression mix red with
    // blue: at width 300 they are x = 37 and x = 262, with the edge at 150.
    const Color left = t->GetPixel(t->width() / 8, t->height() / 2), right = t->GetPixel(t->width() * 7 / 8, 0);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.b, 0.1f);
    EXPECT_GT(right.b, 0.9f);
    EXPECT_LT(right.r, 0.1f);
  }
  // A photograph.
  const std::string rocket = std::string(HUB_TEST_RESOURCES) + "/../tests/data/photos/rocket.jpg";
  auto photo = Texture2D::LoadFile(rocket);
  ASSERT_NE(photo, nullptr);
  auto small = LoadImageBounded(rocket, 256);
  ASSERT_NE(small, nullptr);
  EXPECT_LE(std::max(small->width(), small->height()), 256);
  // More than half the bound, so that shrinking much further than asked also fails.
  EXPECT_GT(std::max(small->width(), small->height()), 128);
  EXPECT_NEAR(static_cast<double>(small->width()) / small->height(),
              static_cast<double>(photo->width()) / photo->height(), 0.02);
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the decoder opens it.
  std::ofstream(dir_.path() / "bad.jpg") << "no picture";
  std::string why;
  EXPECT_EQ(LoadImageBounded((dir_.path() / "bad.jpg").string(), 100, &why), nullptr);
  EXPECT_NE(why.find("cannot decode"), std::string::npos);
  // A directory is a path that exists but is no file, and its reason differs from that of a file
  // whose bytes are no picture.
  EXPECT_EQ(LoadImageBounded(dir_.path().string(), 100, &why), nullptr);
  EXPECT_NE(why.find("not a readable file"), std::string::npos);
}

TEST_F(PictureServices, TheCameraFeedDeliversFramesAtItsRateAndMoves) {
  EXPECT_EQ(CameraCapture::devices().size(), 2u);
  struct Case {
    std::string spec;
    bool ok;
  };
  // Configure returns an empty string when it accepts a value and a message when it refuses one.
  // The reset before each case keeps an earlier value from affecting the next.
  for (const Case& c :
       {Case{"devices=1", true}, Case{"rotation=90,devices=3", true}, Case{"rotation=360", false},
        Case{"devices=x", false}, Case{"folder=/no/such/folder", false}, Case{"zoom=2", false}, Case{"", false}}) {
    CameraCapture::Reset();
    EXPECT_EQ(CameraCapture::Configure(c.spec).empty(), c.ok) << c.spec;
  }
  CameraCapture::Reset();
  ASSERT_TRUE(CameraCapture::Configure("devices=1,rotation=270").empty());
  EXPECT_EQ(CameraCapture::devices().size(), 1u);
  CameraCapture cam("", 24);
  // An empty device name selects the first device.
  EXPECT_EQ(cam.deviceName(), CameraCapture::devices()[0].name);
  EXPECT_FALSE(cam.Update(0));
  cam.Play();
  // The first update after Play delivers at once, even at time 0. The next frame is due 1/24 s =
  // 0.042 s later, so 0.02 gives nothing and 0.05 gives a frame.
  EXPECT_TRUE(cam.Update(0));
  EXPECT_EQ(cam.videoRotationAngle(), 270);
  EXPECT_FALSE(cam.Update(0.02));  // before 1/24 s
  EXPECT_TRUE(cam.Update(0.05));
  EXPECT_TRUE(cam.didUpdateThisFrame());
  // The square moves: some pixel differs between two frames apart.
  std::vector<std::uint32_t> before;
  // Keeps every fourth pixel of row 200, so before[k] belongs to x = 4k, and the loop below pairs
  // them the same way after ten more updates.
  for (int x = 0; x < cam.width(); x += 4) before.push_back(cam.GetPixel(x, 200));
  for (int i = 1; i <= 10; ++i) cam.Update(0.05 + i * 0.05);
  int changed = 0;
  for (int x = 0, k = 0; x < cam.width(); x += 4, ++k)
    changed += cam.GetPixel(x, 200) != before[static_cast<size_t>(k)];
  EXPECT_GT(changed, 0);
  cam.Stop();
  EXPECT_FALSE(cam.Update(10));
  // A folder of pictures replaces the pattern.
  CameraCapture::Reset();
  fs::create_directories(dir_.path() / "cam");
  // The folder holds this one picture, so the 64 x 48 size expected below can come from nowhere
  // else.
  fs::copy_file(Jpeg(64, 48), dir_.path() / "cam" / "a.jpg");
  ASSERT_TRUE(CameraCapture::Configure("folder=" + (dir_.path() / "cam").string()).empty());
  CameraCapture fromFolder;
  fromFolder.Play();
  ASSERT_TRUE(fromFolder.Update(0));
  EXPECT_EQ(fromFolder.width(), 64);
  EXPECT_EQ(fromFolder.height(), 48);
}

TEST_F(PictureServices, PicturesCutShortAreRefusedAndAFolderCameraSaysSoOnce) {
  // A photograph, so that the picture data is most of each file.
  const fs::path jpeg = std::string(HUB_TEST_RESOURCES) + "/../tests/data/photos/rocket.jpg";
  const fs::path png = dir_.path() / "whole.png";
  {
    // The same photograph is written again as PNG, so both formats are cut with real picture data
    // in them.
    SDL_Surface* s = IMG_Load(jpeg.string().c_str());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, png.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  auto bytesOf = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string j = bytesOf(jpeg), p = bytesOf(png);
  struct Case {
    const char* name;
    std::string bytes;
    // This also picks the branch in the loop: an empty reason means that the file must decode.
    const char* why;  // part of the reason; empty: read
  };
  // The cuts follow the formats. A JPEG closes with a two-byte end marker, so dropping 2 bytes
  // removes just that. A PNG closes with an IEND chunk of 12 bytes (length 4, type 4, no data,
  // checksum 4), and its first 8 bytes are the signature alone.
  const Case cases[] = {
      {"whole.jpg", j, ""},
      {"whole.png", p, ""},
      {"trailing.jpg", j + "appended bytes", ""},  // data after the end marker is no harm
      {"half.jpg", j.substr(0, j.size() / 2), "ends before its end marker"},
      {"noend.jpg", j.substr(0, j.size() - 2), "ends before its end marker"},
      {"header.jpg", j.substr(0, 40), "ends before its image data"},
      {"half.png", p.substr(0, p.size() / 2), "ends before its IEND chunk"},
      {"noend.png", p.substr(0, p.size() - 12), "ends before its IEND chunk"},
      {"signature.png", p.substr(0, 8), "ends before its IEND chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own, because the whole.png case would otherwise be written over the
    // whole.png made above.
    const fs::path file = dir_.path() / "cases" / c.name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::string why;
    auto t = LoadImageBounded(file.string(), 100, &why);
    if (!*c.why) {
      ASSERT_NE(t, nullptr) << why;
      EXPECT_LE(std::max(t->width(), t->height()), 100);
      continue;
    }
    EXPECT_EQ(t, nullptr);
    EXPECT_NE(why.find("cut short: " + file.string()), std::string::npos) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // A camera over a folder whose only picture is cut: the pattern, and one message naming the file.
  CameraCapture::Reset();
  fs::create_directories(dir_.path() / "cam");
  std::ofstream(dir_.path() / "cam" / "a.png", std::ios::binary) << p.substr(0, p.size() / 2);
  ASSERT_TRUE(CameraCapture::Configure("folder=" + (dir_.path() / "cam").string()).empty());
  CameraCapture cam;
  cam.Play();
  // Capture begins after Configure and Play, so the one message counted below has to come from the
  // updates.
  Log::StartCapture();
  // Each of the five updates must still deliver a frame: a folder without a usable picture falls
  // back to the pattern and does not stop the camera.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(cam.Update(i * 0.1));
  auto lines = Log::StopCapture();
  EXPECT_EQ(cam.width(), 640);  // the pattern's size
  int told = 0;
  // Only error lines that name the cut file count, so unrelated log output cannot change the
  // result.
  for (const auto& l : lines)
    told += l.level == LogLevel::Error && l.text.find((dir_.path() / "cam" / "a.png").string()) != std::string::npos;
  EXPECT_EQ(told, 1);
  CameraCapture::Reset();
}

TEST_F(PictureServices, ThePickerAnswersOnTheMainThreadAtTheNextFrame) {
  struct Case {
    std::string setting, answer;
  };
  for (const Case& c : {Case{"cancel", ""}, Case{"error", "ERROR"}, Case{"/some/photo.jpg", "/some/photo.jpg"}}) {
    ImagePicker::SetAnswer(c.setting);
    // A marker that no answer uses. An empty string would not do, because that is what a cancelled
    // pick answers.
    std::string got = "<none>";
    ImagePicker::Show("Creator", "OnDeviceImagePicked", "/tmp/x.png",
                      {asker_, [&got](const std::string& m) { got = m; }});
    EXPECT_EQ(got, "<none>") << "not before the next frame";
    MainThread::RunPending();
    // Only the start is compared, since the error answer may go on after "ERROR". For the
    // cancelled pick this compares two empty strings whatever came, which is why the exact check
    // follows.
    EXPECT_EQ(got.substr(0, c.answer.size()), c.answer) << c.setting;
    if (c.answer.empty()) {
      EXPECT_EQ(got, "");
    }
  }
  // The cancelled and the failed pick count as shown too.
  EXPECT_EQ(ImagePicker::shown(), 3);
  EXPECT_FALSE(ImagePicker::SetAnswer("").empty());
}

// Found by the flag fuzzer: a value refused part way used to keep what came before the bad entry
// ("all" then "twitter++instagram" left no share target installed).
TEST_F(PictureServices, ARefusedDeviceFlagValueChangesNothing) {
  ASSERT_TRUE(ShareTargets::SetInstalled("all").empty());
  // The first entry is good and the second, between the two plus signs, is empty. Asking for
  // "anything" then tells "all" apart from a list that holds only twitter.
  EXPECT_FALSE(ShareTargets::SetInstalled("twitter++instagram").empty());
  EXPECT_TRUE(ShareTargets::Installed("twitter"));
  EXPECT_TRUE(ShareTargets::Installed("anything")) << "still all";
  // Target names are matched without regard to case: set as "Instagram", found as "instagram".
  ASSERT_TRUE(ShareTargets::SetInstalled("Instagram").empty());
  EXPECT_FALSE(ShareTargets::SetInstalled("twitter+").empty());
  EXPECT_TRUE(ShareTargets::Installed("instagram"));
  EXPECT_FALSE(ShareTargets::Installed("twitter"));

  ASSERT_TRUE(Permissions::Parse("storage=0").empty());
  // The bad entry comes last, after two good ones, so camera and photos would read as denied if
  // entries were applied while parsing. Storage was switched off first to show that an earlier
  // setting survives as well.
  EXPECT_FALSE(Permissions::Parse("camera=0,photos=0,storage=2").empty());
  EXPECT_TRUE(Permissions::Has(Permissions::Kind::Camera));
  EXPECT_TRUE(Permissions::Has(Permissions::Kind::Photos));
  EXPECT_FALSE(Permissions::Has(Permissions::Kind::Storage));
  EXPECT_FALSE(Permissions::Parse("camera=0,").empty());
  EXPECT_TRUE(Permissions::Has(Permissions::Kind::Camera));

  // Values that differ from the defaults, so a fall back to the defaults (two devices) would show
  // up just like a half-applied value. In the first bad case, devices=1 is valid by itself and
  // would leave one device instead of three.
  ASSERT_TRUE(CameraCapture::Configure("devices=3,rotation=90").empty());
  for (const char* bad : {"devices=1,rotation=360", "rotation=180,zoom=2", "devices=0,folder=/no/such/folder"}) {
    EXPECT_FALSE(CameraCapture::Configure(bad).empty()) << bad;
    EXPECT_EQ(CameraCapture::devices().size(), 3u) << bad;
    EXPECT_EQ(CameraCapture::rotationSetting(), 90) << bad;
    EXPECT_EQ(CameraCapture::folderSetting(), "") << bad;
  }
}

TEST_F(PictureServices, TheGalleryAndTheShareTargetsKeepCopies) {
  const fs::path p = Jpeg(40, 30);
  ASSERT_TRUE(Gallery::SaveImage(p.string(), "My picture", "painted"));
  // Same file, title and description on purpose: the gallery has to find a new name instead of
  // overwriting the first copy.
  ASSERT_TRUE(Gallery::SaveImage(p.string(), "My picture", "painted"));
  ASSERT_EQ(Gallery::saved().size(), 2u);
  EXPECT_NE(Gallery::saved()[0], Gallery::saved()[1]) << "a second save keeps the first";
  for (const auto& s : Gallery::saved()) EXPECT_TRUE(fs::exists(s));
  EXPECT_FALSE(Gallery::SaveImage((dir_.path() / "missing.png").string(), "x", ""));

  ASSERT_TRUE(ShareTargets::SetInstalled("instagram").empty());
  // A target that is not installed refuses the share and must not leave a folder behind in the
  // outbox, which is checked below.
  EXPECT_FALSE(ShareTargets::Share("twitter", "", p.string()));
  EXPECT_TRUE(ShareTargets::Share("instagram", "", p.string()));
  EXPECT_TRUE(fs::exists(dir_.path() / "outbox" / "instagram" / p.filename()));
  EXPECT_FALSE(fs::exists(dir_.path() / "outbox" / "twitter"));

  // The answer is queued for the main thread, so result keeps its initial value until RunPending.
  ShareResult result;
  ShareSheet::ShareFile(p.string(), "subject", "text", {asker_, [&result](const ShareResult& r) { result = r; }});
  EXPECT_FALSE(result.shared);
  MainThread::RunPending();
  EXPECT_TRUE(result.shared);
  EXPECT_EQ(result.result, "shared");
  EXPECT_TRUE(fs::exists(dir_.path() / "outbox" / "share" / p.filename()));
  // result still says shared from the first call, so reading false below proves that the failure
  // was answered as well.
  ShareSheet::ShareFile((dir_.path() / "missing.png").string(), "", "",
                        {asker_, [&result](const ShareResult& r) { result = r; }});
  MainThread::RunPending();
  EXPECT_FALSE(result.shared);
  EXPECT_EQ(result.result, "failed");
}

TEST_F(PictureServices, AFrameCaptureReadsTheScreenAtTheEndOfTheFrameEvenWhenNothingWasDrawn) {
  InstallDefaultSystems(false);
  std::shared_ptr<Texture2D> shot;
  int calls = 0;
  // The callback writes through references to shot and calls, so both must outlive the request.
  FrameCapture::Request([&](std::shared_ptr<Texture2D> t) {
    shot = std::move(t);
    ++calls;
  });
  FrameCapture::Process();  // no renderer: the answer is none, once
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shot, nullptr);
  ASSERT_TRUE(uitest::OffscreenTarget::Get().ok());
  // Gives the frame a target to be read from; without one the answer would be null, as in the
  // first request.
  uitest::OffscreenTarget::Get().Bind();
  FrameCapture::Request([&](std::shared_ptr<Texture2D> t) {
    shot = std::move(t);
    ++calls;
  });
  EXPECT_EQ(FrameCapture::pending(), 1);
  // Process is not called by hand this time: the frame loop itself answers the pending request.
  FrameLoop::Frame(1.f / 60, false);  // a frame that draws nothing itself
  EXPECT_EQ(calls, 2);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), uitest::OffscreenTarget::kWidth);
  EXPECT_EQ(shot->height(), uitest::OffscreenTarget::kHeight);
  // Alpha is in the top byte of the packed pixel.
  EXPECT_EQ(shot->GetPixelRGBA(0, 0) >> 24, 0xffu) << "opaque";
  EXPECT_EQ(FrameCapture::pending(), 0);
  // Leaves no render target bound for the tests that follow.
  Renderer::Unbind();
}

}  // namespace
}  // namespace engine
