// The picker's chooser of our own: what it lists of a folder, thumbnails decoded bounded and broken
// files marked, a tap on a thumbnail answering its path, Cancel, the back key and a closed scene
// answering nothing, an unreadable folder answering an error; the Pictures folder from user-dirs.dirs;
// and images refused by their header's size before they are decoded.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/MainThread.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/device/ImageChooser.hpp"
#include "tests/engine/ui/UiFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The colour is a packed pixel in SDL's RGBA32 layout, where red is the first byte in memory. On a
// little-endian machine 0xff0000ff is therefore opaque red and 0xff00ff00 opaque green. The save
// is checked with EXPECT, which does not return, so the surface is freed even when saving fails.
void WritePng(const fs::path& p, int w, int h, Uint32 rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, rgba);
  EXPECT_EQ(IMG_SavePNG(s, p.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// Writes in binary mode so the hand-made image headers reach the disk byte for byte, zeros and
// line ends included. Without text it leaves an empty file, and an existing file is overwritten.
void Touch(const fs::path& p, const std::string& text = "") { std::ofstream(p, std::ios::binary) << text; }

// Drives the real chooser through ImagePicker with injected taps and frames. The picker's settings
// and the main thread's queue outlive a test, so both are cleared before and after it.
class ImageChooserTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ImagePicker::Reset();
    MainThread::Clear();
    // The folder must exist before Open(), since the picker refuses to be pointed at one that does
    // not.
    fs::create_directories(pics_);
  }
  void TearDown() override {
    ImagePicker::Reset();
    MainThread::Clear();
    UiFixture::TearDown();
  }
  Component asker_;  // what the answers are bound to
  // Opens the chooser through the picker, as a game does; `answers` collects what it hears.
  void Open() {
    // Both setters return an empty string when they accept the value and a reason otherwise.
    ASSERT_TRUE(ImagePicker::SetAnswer("choose").empty());
    ASSERT_TRUE(ImagePicker::SetPicturesFolder(pics_.string()).empty());
    ImagePicker::Show("Creator", "OnDeviceImagePicked", "",
                      {asker_, [this](const std::string& m) { answers.push_back(m); }});
  }
  // Frames until the worker has decoded every thumbnail (it runs on its own thread).
  void UntilThumbnails() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ImageChooser::Current() && ImageChooser::Current()->pendingThumbnails() > 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    ASSERT_NE(ImageChooser::Current(), nullptr);
    ASSERT_EQ(ImageChooser::Current()->pendingThumbnails(), 0);
    // One more frame after the last thumbnail, so the scene is up to date before a test looks at
    // it or taps.
    Step();
  }
  // The pointer leads into the chooser's own list, so it must not be used after the chooser has
  // closed. Returns null when no tile has that file name.
  const ImageChooser::Tile* TileOf(const std::string& name) {
    for (const auto& t : ImageChooser::Current()->tiles())
      if (fs::path(t.path).filename() == name) return &t;
    return nullptr;
  }
  // Taps the middle of the object's rectangle on the screen, so the tap takes the same way as a
  // finger and a button that is not interactable can ignore it.
  void TapObject(const std::string& name) {
    SceneObject* o = SceneManager::Find(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(o->GetComponent<RectTransform>()->ScreenRect().center());
  }
  hubtest::TempDir dir_{"image-chooser"};
  // Built from dir_, so it must stay declared after it: members are initialised in the order of
  // declaration.
  fs::path pics_ = dir_.path() / "Pictures";
  std::vector<std::string> answers;
};

TEST_F(ImageChooserTest, ListsTheImagesNewestFirstAndLeavesTheRestOut) {
  // Taken once, so that the ages below are measured from the same moment and files of equal age
  // get exactly equal times.
  const auto now = fs::file_time_type::clock::now();
  struct File {
    std::string name;
    int ageSeconds;
    bool listed;
  };
  // The two files of equal age are given with b before a, so the expected order shows that ties
  // are settled by name. The files to be left out are the newest, and would come first if they
  // were let in.
  const File files[] = {{"old.png", 300, true},    {"new.JPG", 10, true},     {"mid.jpeg", 100, true},
                        {"same-b.png", 200, true}, {"same-a.png", 200, true}, {"notes.txt", 1, false},
                        {".hidden.png", 1, false}, {"picture.svg", 1, false}, {"noextension", 1, false}};
  for (const File& f : files) {
    // One letter is no picture, yet the file is listed: the choice is made by name, and contents
    // matter only when the thumbnail is decoded.
    Touch(pics_ / f.name, "x");
    fs::last_write_time(pics_ / f.name, now - std::chrono::seconds(f.ageSeconds));
  }
  fs::create_directories(pics_ / "folder.png");  // a folder named like an image
  const auto l = ImageChooser::List(pics_.string());
  EXPECT_TRUE(l.error.empty()) << l.error;
  EXPECT_FALSE(l.missing);
  std::vector<std::string> names;
  for (const auto& p : l.files) names.push_back(fs::path(p).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"new.JPG", "mid.jpeg", "same-a.png", "same-b.png", "old.png"}));
  EXPECT_EQ(l.total, 5u);

  // A folder of more than the chooser shows: the newest, and the count of all.
  const fs::path many = dir_.path() / "many";
  fs::create_directories(many);
  const std::size_t n = ImageChooser::kMaxEntries + 5;
  for (std::size_t i = 0; i < n; ++i) {
    const fs::path p = many / ("p" + std::to_string(1000 + i) + ".png");
    Touch(p);
    // The age shrinks as i grows: the first file is n seconds old and the last one second, so the
    // last one must head the list.
    fs::last_write_time(p, now - std::chrono::seconds(static_cast<long>(n - i)));
  }
  const auto big = ImageChooser::List(many.string());
  // The total counts the five files beyond the limit, while the list itself stops at the limit.
  EXPECT_EQ(big.total, n);
  ASSERT_EQ(big.files.size(), ImageChooser::kMaxEntries);
  EXPECT_EQ(fs::path(big.files.front()).filename(), "p" + std::to_string(1000 + n - 1) + ".png");

  // A folder that does not exist is marked missing without an error, whereas a file in its place
  // is an error.
  const auto missing = ImageChooser::List((dir_.path() / "nothing").string());
  EXPECT_TRUE(missing.missing);
  EXPECT_TRUE(missing.error.empty());
  EXPECT_TRUE(missing.files.empty());
  Touch(dir_.path() / "file");
  EXPECT_EQ(ImageChooser::List((dir_.path() / "file").string()).error, "not a folder");
}

TEST_F(ImageChooserTest, ATappedThumbnailAnswersItsPathAndABrokenOneCannotBeChosen) {
  WritePng(pics_ / "red.png", 768, 384, 0xff0000ffu);  // four-pixel boxes to 192 x 96
  WritePng(pics_ / "small.png", 20, 30, 0xff00ff00u);
  Touch(pics_ / "broken.jpg", "not a picture at all");
  Touch(pics_ / "notes.txt", "left out");
  Open();
  Step();
  ASSERT_NE(ImageChooser::Current(), nullptr);
  EXPECT_TRUE(answers.empty());
  // Three tiles for four files: the broken picture gets one because its name fits, and the text
  // file gets none.
  ASSERT_EQ(ImageChooser::Current()->tiles().size(), 3u);
  EXPECT_EQ(SceneManager::Find("ImageChooser/Grid/Content/photo_notes.txt", true), nullptr);
  UntilThumbnails();

  const auto* red = TileOf("red.png");
  const auto* small = TileOf("small.png");
  const auto* broken = TileOf("broken.jpg");
  ASSERT_TRUE(red && small && broken);
  EXPECT_EQ(red->state, ImageChooser::TileState::Ready);
  ASSERT_NE(red->thumb->sprite, nullptr);
  ASSERT_NE(red->thumb->sprite->texture, nullptr);
  EXPECT_EQ(red->thumb->sprite->texture->width(), ImageChooser::kThumbnailSide) << "decoded bounded";
  // The source is twice as wide as it is high, and the thumbnail keeps that shape.
  EXPECT_EQ(red->thumb->sprite->texture->height(), ImageChooser::kThumbnailSide / 2);
  EXPECT_GT(red->thumb->sprite->texture->GetPixel(5, 5).r, 0.9f);
  EXPECT_EQ(small->thumb->sprite->texture->width(), 20) << "a small picture is not enlarged";
  // A file that fails to decode keeps its tile with the reason, but its button is switched off, so
  // the tap further down has no effect.
  EXPECT_EQ(broken->state, ImageChooser::TileState::Broken);
  EXPECT_NE(broken->why.find("cannot decode"), std::string::npos) << broken->why;
  EXPECT_FALSE(broken->button->interactable);
  ASSERT_NE(SceneManager::Find("ImageChooser/Grid/Content/photo_broken.jpg/Broken"), nullptr);

  // The broken one: no answer, the chooser stays.
  TapObject("ImageChooser/Grid/Content/photo_broken.jpg");
  Step(2);
  EXPECT_TRUE(answers.empty());
  ASSERT_NE(ImageChooser::Current(), nullptr);

  TapObject("ImageChooser/Grid/Content/photo_red.png");
  EXPECT_TRUE(answers.empty()) << "the answer comes on a later frame";
  Step(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (pics_ / "red.png").string());
  EXPECT_EQ(ImageChooser::Current(), nullptr);
  EXPECT_EQ(SceneManager::Find("ImageChooser"), nullptr);
  // Further frames, to show that the answer is not delivered a second time.
  Step(5);
  EXPECT_EQ(answers.size(), 1u) << "once";
}

// Each way of leaving without a choice must give exactly one empty answer, so that a game waiting
// for the picker is not left hanging.
TEST_F(ImageChooserTest, CancelTheBackKeyAClosedSceneAndASecondChooserAnswerNothingOnce) {
  WritePng(pics_ / "a.png", 64, 64, 0xffff0000u);
  enum class How { Cancel, BackKey, AnotherChooser, SceneUnloaded };
  for (How how : {How::Cancel, How::BackKey, How::AnotherChooser, How::SceneUnloaded}) {
    const int c = static_cast<int>(how);
    answers.clear();
    Open();
    Step();
    ASSERT_NE(ImageChooser::Current(), nullptr) << c;
    switch (how) {
      case How::Cancel:
        TapObject("ImageChooser/Header/CancelButton");
        break;
      case How::BackKey:
        Input::InjectKey(Key::Escape);
        // The injected key is handled in a frame, so one has to run.
        Step();
        break;
      case How::AnotherChooser:
        // Opening again closes the first chooser, which answers with an empty string, and leaves
        // the second one open with its own answer still to come.
        Open();
        break;
      case How::SceneUnloaded:
        // The chooser goes down with the scene and must still answer. The answer can arrive
        // because asker_ belongs to the fixture and not to the unloaded scene.
        SceneManager::UnloadAll();
        break;
    }
    Step(3);
    // Stops the test here if nothing was heard, since the next line reads the first answer.
    ASSERT_GE(answers.size(), 1u) << c;
    EXPECT_EQ(answers[0], "") << c;
    if (how == How::AnotherChooser) {
      EXPECT_EQ(answers.size(), 1u) << "the second is still open";
      ASSERT_NE(ImageChooser::Current(), nullptr);
      ImageChooser::Current()->Cancel();
      Step(2);
      EXPECT_EQ(answers.size(), 2u);
    } else {
      EXPECT_EQ(answers.size(), 1u) << c;
    }
    EXPECT_EQ(ImageChooser::Current(), nullptr) << c;
    EXPECT_EQ(SceneManager::Find("ImageChooser"), nullptr) << c;
  }
}
TEST_F(ImageChooserTest, AnEmptyFolderSaysWhereToPutPicturesAndAnUnreadableOneAnswersAnError) {
  Open();
  Step();
  ASSERT_NE(ImageChooser::Current(), nullptr);
  EXPECT_TRUE(ImageChooser::Current()->tiles().empty());
  ASSERT_NE(SceneManager::Find("ImageChooser/Empty/Hint"), nullptr);
  // The hint shows the folder's path, so the user knows where to put the pictures.
  EXPECT_NE(SceneManager::Find("ImageChooser/Empty/Hint")->GetComponent<Text>()->text.find(pics_.string()),
            std::string::npos);
  TapObject("ImageChooser/Header/CancelButton");
  Step(2);
  ASSERT_EQ(answers, std::vector<std::string>{""});

  // A file where the folder should be: an error with the reason, and nothing opens.
  answers.clear();
  // The folder is replaced by a file of the same name. Show() is then called directly, with the
  // answer mode and folder still set from Open() above.
  fs::remove_all(pics_);
  Touch(pics_);
  ImagePicker::Show("Creator", "OnDeviceImagePicked", "",
                    {asker_, [this](const std::string& m) { answers.push_back(m); }});
  EXPECT_EQ(ImageChooser::Current(), nullptr);
  Step(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].rfind("ERROR", 0), 0u) << answers[0];
  EXPECT_NE(answers[0].find(pics_.string() + ": not a folder"), std::string::npos) << answers[0];
  EXPECT_EQ(SceneManager::Find("ImageChooser"), nullptr);
}

TEST_F(ImageChooserTest, ThePicturesFolderComesFromUserDirsOrTheHomeFolder) {
  struct Case {
    std::string text, want;
  };
  // An empty result means the text names no usable folder. $HOME is replaced only as a whole name,
  // so $HOMEWORK does not count, escaped quotes are unescaped, a relative path is refused, and of
  // two entries the last one holds.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/u/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder itself: none
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", ""},
      {"#XDG_PICTURES_DIR=\"$HOME/Off\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/Last\"\n", "/home/u/Last"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesDirFromUserDirs(c.text, "/home/u"), c.want) << c.text;

  // Through the environment, as the program reads it; restored after.
  const char* oldHome = std::getenv("HOME");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied before the variables are changed, because setenv() may invalidate what getenv()
  // returned. The old pointers serve afterwards only to tell an unset variable from an empty one.
  const std::string savedHome = oldHome ? oldHome : "", savedConfig = oldConfig ? oldConfig : "";
  const fs::path home = dir_.path() / "home", config = dir_.path() / "config";
  fs::create_directories(config);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // Without the file the answer is Pictures under the home folder, even though that folder was
  // never created here.
  EXPECT_EQ(UserPicturesFolder(), (home / "Pictures").string()) << "no user-dirs.dirs";
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  EXPECT_EQ(UserPicturesFolder(), (home / "Fotos").string());
  EXPECT_EQ(ImagePicker::PicturesFolder(), (home / "Fotos").string()) << "unless one is set";
  EXPECT_FALSE(ImagePicker::SetPicturesFolder((dir_.path() / "none").string()).empty());
  // A variable that was not set before is removed again rather than left empty.
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
  oldConfig ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ImageChooserTest, LongNamesKeepTheirEndAndWholeCharacters) {
  struct Case {
    std::string name, want;
  };
  // The limit of 20 counts characters, not bytes: 12 from the start, the ellipsis as one, and 7
  // from the end, which keeps the extension in view. The Vietnamese name has 24 characters and is
  // cut the same way.
  const Case cases[] = {
      {"short.png", "short.png"},
      {"a rather long holiday photo.jpg",
       "a rather lon\xE2\x80\xA6"
       "oto.jpg"},
      // Vietnamese letters are two or three bytes each: none is cut.
      {"\xE1\xBA\xA3nh k\xE1\xBB\xB7 ni\xE1\xBB\x87m \xC4\x91\xE1\xBA\xB9p nh\xE1\xBA\xA5t.png",
       "\xE1\xBA\xA3nh k\xE1\xBB\xB7 ni\xE1\xBB\x87m \xE2\x80\xA6"
       "h\xE1\xBA\xA5t.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageChooser::ShortName(c.name, 20), c.want) << c.name;
}

TEST_F(ImageChooserTest, ImagesAreMeasuredByTheirHeaderAndHugeOnesAreRefusedBeforeDecoding) {
  WritePng(dir_.path() / "real.png", 123, 45, 0xff0000ffu);
  int w = 0, h = 0;
  ASSERT_TRUE(ReadImageHeaderSize((dir_.path() / "real.png").string(), w, h));
  EXPECT_EQ(w, 123);
  EXPECT_EQ(h, 45);
  const std::string rocket = std::string(HUB_TEST_RESOURCES) + "/../tests/data/photos/rocket.jpg";
  // A real photo, opened with a bound it does not reach, so the decoded size must equal the size
  // read from the header.
  auto decoded = LoadImageBounded(rocket, 4096);
  ASSERT_NE(decoded, nullptr);
  ASSERT_TRUE(ReadImageHeaderSize(rocket, w, h));
  EXPECT_EQ(w, decoded->width());
  EXPECT_EQ(h, decoded->height());

  // A PNG of a few bytes that claims 30000 x 30000 pixels (3.6 GB decoded).
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0\0\0\0\0", 33);
  Touch(dir_.path() / "huge.png", png);
  ASSERT_TRUE(ReadImageHeaderSize((dir_.path() / "huge.png").string(), w, h));
  EXPECT_EQ(w, 30000);
  // A JPEG whose frame header claims 65535 x 65535, after an application segment.
  std::string jpeg("\xff\xd8\xff\xe0\0\x06JFIF\xff\xc0\0\x11\x08\xff\xff\xff\xff\x03", 20);
  Touch(dir_.path() / "huge.jpg", jpeg);
  ASSERT_TRUE(ReadImageHeaderSize((dir_.path() / "huge.jpg").string(), w, h));
  EXPECT_EQ(h, 65535);
  for (const char* name : {"huge.png", "huge.jpg"}) {
    std::string why;
    // The small bound of 256 does not help these files: the size claimed in the header is judged
    // before any scaling.
    EXPECT_EQ(LoadImageBounded((dir_.path() / name).string(), 256, &why), nullptr) << name;
    EXPECT_NE(why.find("too large to open"), std::string::npos) << why;
  }
  // Headers that say nothing: no size, and decoding decides.
  for (const std::string& bytes :
       {std::string("\xff\xd8\xff\xda", 4), std::string("\x89PN", 3), std::string("GIF89a")}) {
    // These are a JPEG that reaches its scan marker without a frame header, a PNG signature cut
    // short, and a bare GIF signature.
    Touch(dir_.path() / "odd", bytes);
    EXPECT_FALSE(ReadImageHeaderSize((dir_.path() / "odd").string(), w, h));
  }
}

}  // namespace
}  // namespace engine
