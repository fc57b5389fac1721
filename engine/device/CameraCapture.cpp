/*
 * Simulates a device's camera and image picker, and reads picture files within size bounds.
 * CameraCapture::Update makes frames at the requested rate, from a folder's images or from a drawn
 * pattern, while ImagePicker::Show answers with a preset text or opens the chooser. Their settings
 * are process-wide variables, so a change of folder or rotation also reaches captures already
 * playing. Folder images pass through LoadImageBounded and DecodeImageBounded, which read the file
 * once and run the header check, the completeness check and the decoder on those same bytes.
 */
#include "engine/device/CameraCapture.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/SpecText.hpp"
#include "engine/device/ImageChooser.hpp"
#include "engine/render/ImageBytes.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Configure changes the next three values and Reset restores these defaults; the counters further
// down only record use.
int gDevices = 2;
int gRotation = 0;
std::string gFolder;
// Folder images that could not be read, each reported once.
std::set<std::string> gReportedFolderImages;
int gStarted = 0;
std::string gAnswer;  // empty: not set
bool gChooserByDefault = false;
std::string gPicturesFolder;
int gShown = 0;

bool WholeNumber(const std::string& s, int& out) {
  // Six digits at most keep the value at 999999 or below, so the sum cannot overflow an int. Signs
  // and spaces are refused, and out is written only on success.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

std::vector<std::string> FolderImages() {
  std::vector<std::string> files;
  std::error_code ec;
  if (gFolder.empty() || !fs::is_directory(gFolder, ec)) return files;
  for (const auto& e : fs::directory_iterator(gFolder, ec)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file(ec) && (ext == ".png" || ext == ".jpg" || ext == ".jpeg")) files.push_back(e.path().string());
  }
  // A directory is listed in no particular order; sorting by path makes the sequence of images
  // repeatable. The extension test is case-sensitive, so ".PNG" is passed over.
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

std::vector<CameraCapture::Device> CameraCapture::devices() {
  std::vector<Device> d;
  // With three devices the names are "Back Camera", "Front Camera" and "Camera 2". The number is
  // the index, counted from 0.
  for (int i = 0; i < gDevices; ++i)
    d.push_back({i == 0 ? "Back Camera" : i == 1 ? "Front Camera" : "Camera " + std::to_string(i)});
  return d;
}

// Answers an empty text on success and otherwise the reason for the refusal.
std::string CameraCapture::Configure(const std::string& spec) {
  if (spec.empty()) return "takes devices=N,rotation=R,folder=DIR";
  // Read whole before anything is set: a refused text changes nothing.
  int devices = gDevices, rotation = gRotation;
  std::string folder = gFolder;
  std::string why;
  const auto settings = SpecText::Settings(spec, why);
  if (!settings) return why;
  for (const auto& [name, value] : *settings) {
    int n = 0;
    if (name == "devices") {
      if (!WholeNumber(value, n) || n > 8) return "devices takes 0 to 8, not \"" + value + "\"";
      devices = n;
    } else if (name == "rotation") {
      if (!WholeNumber(value, n) || n >= 360) return "rotation takes 0 to 359 degrees, not \"" + value + "\"";
      rotation = n;
    } else if (name == "folder") {
      std::error_code ec;
      if (!fs::is_directory(value, ec)) return "no folder \"" + value + "\"";
      folder = value;
    } else {
      return "unknown entry \"" + name + "\" (devices, rotation, folder)";
    }
  }
  // Reached only when each entry was accepted, so the three settings change together.
  gDevices = devices;
  gRotation = rotation;
  gFolder = folder;
  return {};
}

// Clears the camera's settings and count only. Captures that are playing go on, and the picker has
// its own Reset.
void CameraCapture::Reset() {
  gDevices = 2;
  gRotation = 0;
  gFolder.clear();
  gStarted = 0;
  gReportedFolderImages.clear();
}

int CameraCapture::rotationSetting() { return gRotation; }
const std::string& CameraCapture::folderSetting() { return gFolder; }
int CameraCapture::startedCount() { return gStarted; }

CameraCapture::CameraCapture(std::string deviceName, int requestedFps)
    : device_(std::move(deviceName)), fps_(std::max(1, requestedFps)) {
  // An empty name means the first device; with devices=0 it stays empty.
  if (device_.empty() && !devices().empty()) device_ = devices()[0].name;
}

void CameraCapture::Play() {
  if (playing_) return;
  playing_ = true;
  // A negative time marks that no frame was made since the start, so the next Update makes one at
  // once. frame_ is not reset, so the pictures carry on where they stopped.
  lastFrameAt_ = -1;
  ++gStarted;
}

void CameraCapture::Stop() { playing_ = false; }

int CameraCapture::videoRotationAngle() const { return gRotation; }

bool CameraCapture::Update(double seconds) {
  updated_ = false;
  if (!playing_) return false;
  // At 10 frames a second, a frame at 0.0 is followed by none at 0.05 and one at 0.12. The next is
  // due at 0.22, counted from the actual time, so late frames are not made up.
  if (lastFrameAt_ >= 0 && seconds - lastFrameAt_ < 1.0 / fps_) return false;
  lastFrameAt_ = seconds;
  MakeFrame();
  ++frame_;
  updated_ = true;
  return true;
}

// Gives opaque black before the first frame and the nearest edge pixel for coordinates outside the
// picture.
std::uint32_t CameraCapture::GetPixel(int x, int y) const {
  if (pixels_.empty()) return 0xff000000u;
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void CameraCapture::MakeFrame() {
  const auto files = FolderImages();
  if (!files.empty()) {
    // The whole-number division keeps one image for fps_ frames, about a second. At 30 frames a
    // second with two files, frames 0 to 29 show the first, 30 to 59 the second, and 60 the first
    // again.
    const std::string& file = files[static_cast<size_t>(frame_ / fps_) % files.size()];
    std::string why;
    auto img = LoadImageBounded(file, 1024, &why);
    // insert tells whether the file is new to the set, so a bad image is logged once rather than
    // with each frame.
    if (!img && gReportedFolderImages.insert(file).second)
      Log::Error("Camera folder image refused: " + why + "; the test pattern shows in its place");
    if (img) {
      width_ = img->width();
      height_ = img->height();
      pixels_.resize(static_cast<size_t>(width_) * height_);
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = img->GetPixelRGBA(x, y);
      return;
    }
  }
  // A test pattern: eight colour bars, a grey ramp at the bottom and a square that moves with the frames.
  width_ = 640;
  height_ = 480;
  pixels_.resize(static_cast<size_t>(width_) * height_);
  static const std::uint32_t bars[8] = {0xffffffffu, 0xff00ffffu, 0xffffff00u, 0xff00ff00u,
                                        0xffff00ffu, 0xff0000ffu, 0xffff0000u, 0xff202020u};
  const int sq = 96;
  // The square runs over 640 - 96 = 544 columns and then starts again: frame 77 is at 539, frame
  // 78 at 546 % 544 = 2. Its lower edge swings between 80 and 200, so it does not cover the ramp
  // in the rows below 80.
  const int sx = (frame_ * 7) % (width_ - sq), sy = 140 + static_cast<int>(60 * std::sin(frame_ * 0.2));
  // Any device but the first counts as front and gets the bars in reverse order, which lets the
  // two be told apart on screen.
  const bool front = device_ != (devices().empty() ? "" : devices()[0].name);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      std::uint32_t c;
      if (y < 80) {
        // Runs from 0 at the left column to 255 at the right one, since 639 * 255 / 639 = 255.
        const auto v = static_cast<std::uint32_t>(x * 255 / (width_ - 1));
        c = 0xff000000u | (v << 16) | (v << 8) | v;
      } else {
        // Each bar is 80 columns wide: column 80 gives bar 1, or bar 6 on a front camera, and
        // column 639 gives bar 7 or 0.
        c = bars[(front ? 7 - x * 8 / width_ : x * 8 / width_)];
      }
      if (x >= sx && x < sx + sq && y >= sy && y < sy + sq) c = 0xff3d2c8du;
      pixels_[static_cast<size_t>(y) * width_ + x] = c;
    }
}

void ImagePicker::Show(const std::string& objectName, const std::string& methodName, const std::string& proposedPath,
                       Bound<void(const std::string&)> answer) {
  ++gShown;
  // A preset answer wins over the default, so "cancel" still cancels when the chooser is on by
  // default.
  if (gAnswer == "choose" || (gAnswer.empty() && gChooserByDefault)) {
    Log::Info("Image picker for " + objectName + "." + methodName + ": the chooser over " + PicturesFolder());
    ImageChooser::Open(PicturesFolder(), std::move(answer));
    return;
  }
  std::string message;
  // An empty message is how the callback learns that nothing was picked.
  if (gAnswer.empty() || gAnswer == "cancel") {
    message = "";
  } else if (gAnswer == "error") {
    message = "ERROR: the picker failed";
  } else {
    message = gAnswer;
  }
  Log::Info("Image picker for " + objectName + "." + methodName + " (" + proposedPath + "): \"" + message + "\"");
  // The answer is posted, not called here, so Show returns before the callback runs. Both values
  // are copied into the task because the locals are gone by then.
  if (answer) MainThread::Post([answer, message]() mutable { answer(message); });
}

std::string ImagePicker::SetAnswer(const std::string& spec) {
  if (spec.empty()) return "takes FILE, cancel, error or choose";
  // Any text besides the three words is taken as the file's path and reaches the callback as it
  // stands.
  gAnswer = spec;
  return {};
}

void ImagePicker::SetChooserByDefault(bool on) { gChooserByDefault = on; }

std::string ImagePicker::SetPicturesFolder(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return "no folder \"" + folder + "\"";
  gPicturesFolder = folder;
  return {};
}

std::string ImagePicker::PicturesFolder() { return gPicturesFolder.empty() ? UserPicturesFolder() : gPicturesFolder; }

int ImagePicker::shown() { return gShown; }

void ImagePicker::Reset() {
  gAnswer.clear();
  gChooserByDefault = false;
  gPicturesFolder.clear();
  gShown = 0;
  ImageChooser::CloseAll();
}

// Reads the pictures entry from the text of a user-dirs.dirs file. With home "/home/u", the line
// XDG_PICTURES_DIR="$HOME/Pics/" gives "/home/u/Pics". Later entries replace earlier ones, and a
// malformed line is skipped without undoing what was found.
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string line, found;
  while (std::getline(in, line)) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] == '#') continue;
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.compare(at, key.size(), key) != 0) continue;
    at += key.size();
    if (at >= line.size() || line[at] != '"') continue;
    std::string value;
    bool closed = false;
    for (size_t i = at + 1; i < line.size(); ++i) {
      // A backslash takes the next character literally, so an escaped quote does not end the
      // value.
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) continue;
    // $HOME must be the whole value or be followed by a slash; "$HOMES/x" is not a match and, not
    // being absolute, is ignored.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      std::string rest = value.substr(5);
      while (!rest.empty() && rest.back() == '/') rest.pop_back();
      found = rest.empty() ? "" : home + rest;  // the home folder itself turns the entry off
    } else if (!value.empty() && value[0] == '/') {
      found = value;
    }
  }
  return found;
}

// The user's own setting comes first, then "Pictures" in the home folder. A variable that is set
// but empty counts as not set.
std::string UserPicturesFolder() {
  const char* homeEnv = std::getenv("HOME");
  const std::string home = homeEnv && *homeEnv ? homeEnv : ".";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path dirs = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::string text;
  if (ReadRegularFileLogged(dirs, FileCaps::kText, text)) {
    std::string dir = PicturesDirFromUserDirs(text, home);
    if (!dir.empty()) return dir;
  }
  return (fs::path(home) / "Pictures").string();
}

namespace {
// The size a PNG's or a JPEG's header declares, from the file's bytes.
bool HeaderSizeOf(std::string_view d, int& width, int& height) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.data());
  // Answers EOF past the end, which lets the marker loops below run off the data and stop without
  // a length test of their own.
  const auto byte = [&](std::size_t i) { return i < d.size() ? static_cast<int>(b[i]) : EOF; };
  if (d.size() < 2) return false;
  if (b[0] == 0x89 && b[1] == 'P') {
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and
    // height (4 each).
    if (d.size() < 24) return false;
    if (std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t w = BigEndian(b + 16, 4), h = BigEndian(b + 20, 4);
    // Larger values would not fit the int results.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (b[0] != 0xff || b[1] != 0xd8) return false;
  // JPEG: segments up to the first frame header, which holds the size.
  std::size_t at = 2;
  for (int segments = 0; segments < 4096; ++segments) {
    // Each segment opens with 0xff, and more 0xff bytes may pad it before the marker code.
    int c = byte(at++);
    if (c != 0xff) return false;
    while (c == 0xff) c = byte(at++);
    if (c == EOF || c == 0xd9 || c == 0xda) return false;  // the end, or the scan before any frame
    if (c == 0x01 || (c >= 0xd0 && c <= 0xd7)) continue;   // markers without a length
    if (at + 2 > d.size()) return false;
    const std::uint32_t length = BigEndian(b + at, 2);
    at += 2;
    if (length < 2) return false;
    // Codes 0xc0 to 0xcf are frame headers except these three, which carry tables or are reserved
    // and hold no size.
    const bool frame = c >= 0xc0 && c <= 0xcf && c != 0xc4 && c != 0xc8 && c != 0xcc;
    if (frame) {
      // The length counts its own two bytes, one of precision and two each for height and width,
      // so 7 is the least that holds the size. Height comes before width.
      if (length < 7 || at + 5 > d.size()) return false;
      const std::uint32_t h = BigEndian(b + at + 1, 2), w = BigEndian(b + at + 3, 2);
      if (w == 0 || h == 0) return false;
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      return true;
    }
    // The length includes its own two bytes, already passed: a length of 16 leaves 14 to skip.
    at += length - 2;
  }
  return false;
}
}  // namespace

bool ReadImageHeaderSize(const std::string& path, int& width, int& height) {
  std::string bytes;
  return ReadRegularFileLogged(path, FileCaps::kPicture, bytes) && HeaderSizeOf(bytes, width, height);
}

// An empty answer also covers a file that could not be read, so it does not by itself show that
// the picture is whole.
std::string ImageCutShort(const std::string& path) {
  std::string bytes;
  if (!ReadRegularFileLogged(path, FileCaps::kPicture, bytes)) return {};
  return ImageCutShortBytes(bytes);
}

bool DecodeImageBounded(const std::string& path, int maxSide, DecodedImage& out, std::string* why) {
  std::string bytes, error;
  if (ReadRegularFile(path, FileCaps::kPicture, bytes, error) != FileRead::Ok) {
    if (why) *why = "not a readable file: " + path + " " + error;
    return false;
  }
  // The header's size is checked before decoding: a small file can claim a picture of gigabytes.
  int headerW = 0, headerH = 0;
  // The product is taken in 64 bits because two int sides can overflow. When the header gives no
  // size, decoding goes ahead and the surface is measured afterwards.
  if (HeaderSizeOf(bytes, headerW, headerH) && static_cast<long long>(headerW) * headerH > kMaxImagePixels) {
    if (why)
      *why =
          "too large to open: " + path + " is " + std::to_string(headerW) + " x " + std::to_string(headerH) + " pixels";
    return false;
  }
  // The decoders fill a picture cut short with grey, or leave its last rows out, without a word.
  if (const std::string cut = ImageCutShortBytes(bytes); !cut.empty()) {
    if (why) *why = "cut short: " + path + ": " + cut;
    return false;
  }
  // The extension is the loader's hint, as when it opens the file itself.
  const auto dot = path.find_last_of("./");
  const std::string type = dot != std::string::npos && path[dot] == '.' ? path.substr(dot + 1) : "";
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the loader close rw, on failure too. The stream reads from bytes without copying,
  // so bytes has to outlive this call.
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, type.c_str()) : nullptr;
  if (!s) {
    if (why) *why = std::string("cannot decode ") + path + ": " + IMG_GetError();
    return false;
  }
  if (static_cast<long long>(s->w) * s->h > kMaxImagePixels) {
    if (why) *why = "too large to open: " + path;
    SDL_FreeSurface(s);
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    if (why) *why = "cannot convert " + path;
    return false;
  }
  const int w = rgba->w, h = rgba->h;
  const int longest = std::max(w, h);
  // Rounds up so that the longer side ends within maxSide: 4000 x 3000 with 1024 gives k = 5023 /
  // 1024 = 4 and a picture of 1000 x 750. A maxSide of 0 or less turns shrinking off.
  const int k = longest > maxSide && maxSide > 0 ? (longest + maxSide - 1) / maxSide : 1;  // box of k x k
  const int ow = std::max(1, w / k), oh = std::max(1, h / k);
  out.width = ow;
  out.height = oh;
  out.pixels.assign(static_cast<size_t>(ow) * oh, 0);  // top row first, as the surface
  SDL_LockSurface(rgba);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k && y * k + dy < h; ++dy) {
        // pitch is in bytes and may include padding, so the row is found through a byte pointer
        // before it is read as pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                                 static_cast<size_t>(y * k + dy) * rgba->pitch);
        for (int dx = 0; dx < k && x * k + dx < w; ++dx) {
          const std::uint32_t p = row[x * k + dx];
          // The four channels are summed apart, since adding packed pixels would carry from one
          // channel into the next.
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
        }
      }
      std::uint32_t px = 0;
      for (int c = 0; c < 4; ++c) px |= (sum[c] / static_cast<std::uint32_t>(k * k)) << (8 * c);
      out.pixels[static_cast<size_t>(y) * ow + x] = px;
    }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Answers null with the reason in why when decoding fails. The pixels are moved, not copied, and
// Apply comes after they are in place.
std::shared_ptr<Texture2D> LoadImageBounded(const std::string& path, int maxSide, std::string* why) {
  DecodedImage img;
  if (!DecodeImageBounded(path, maxSide, img, why)) return nullptr;
  auto tex = std::make_shared<Texture2D>(img.width, img.height);
  tex->mutablePixels() = std::move(img.pixels);
  tex->Apply();
  return tex;
}

}  // namespace engine
