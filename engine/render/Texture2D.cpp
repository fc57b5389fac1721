#include "engine/render/Texture2D.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/render/ImageBytes.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SvgSize.hpp"

namespace engine {
namespace {

std::uint32_t Pack(Color c) {
  return static_cast<std::uint32_t>(c.R8()) | (static_cast<std::uint32_t>(c.G8()) << 8) |
         (static_cast<std::uint32_t>(c.B8()) << 16) | (static_cast<std::uint32_t>(c.A8()) << 24);
}

Color Unpack(std::uint32_t p) {
  return Color::RGBA8(static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>((p >> 16) & 0xff),
                      static_cast<int>(p >> 24));
}

// Pixels as runs of one colour (a count and a pixel each); none once the runs would pass `limit` words.
std::optional<std::vector<std::uint32_t>> EncodeRuns(const std::uint32_t* px, std::size_t n, std::size_t limit) {
  std::vector<std::uint32_t> runs;
  for (std::size_t i = 0; i < n;) {
    const std::uint32_t p = px[i];
    std::size_t j = i + 1;
    while (j < n && px[j] == p) ++j;
    if (runs.size() + 2 > limit) return std::nullopt;
    runs.push_back(static_cast<std::uint32_t>(j - i));
    runs.push_back(p);
    i = j;
  }
  runs.shrink_to_fit();
  return runs;
}

// The n pixels the runs lay out into `out` (transparent past their end).
void DecodeRuns(const std::vector<std::uint32_t>& runs, std::vector<std::uint32_t>& out, std::size_t n) {
  out.clear();
  out.reserve(n);
  for (std::size_t i = 0; i + 1 < runs.size(); i += 2) out.insert(out.end(), runs[i], runs[i + 1]);
  out.resize(n, 0u);
}

// A large surface taken whole, as runs, when it has few: flat interface art comes to a fifth of its
// pixels. None for a small one, a part or one with many (a gradient), given up as soon as they pass a
// quarter of its pixels.
std::optional<std::vector<std::uint32_t>> RunsOfWhole(SDL_Surface* s, int x, int y, int w, int h) {
  constexpr std::size_t kLarge = 256 * 1024;  // pixels
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (x != 0 || y != 0 || w != s->w || h != s->h || n < kLarge || s->pitch != w * 4) return std::nullopt;
  return EncodeRuns(static_cast<const std::uint32_t*>(s->pixels), n, n / 4);
}

// The surface's pixels (width x height from x, y when given; where the surface ends first, its last
// row and column are repeated); the surface is freed.
std::shared_ptr<Texture2D> FromSurface(SDL_Surface* src, int width = 0, int height = 0, int x = 0, int y = 0) {
  if (!src) return nullptr;
  // Already in the texture's layout (the SVG rasteriser's own): no converted copy.
  SDL_Surface* s =
      src->format->format == SDL_PIXELFORMAT_RGBA32 ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (s != src) SDL_FreeSurface(src);
  if (!s) return nullptr;
  x = std::clamp(x, 0, s->w - 1);
  y = std::clamp(y, 0, s->h - 1);
  const int w = width > 0 ? width : s->w - x, h = height > 0 ? height : s->h - y;
  const int shown = std::min(w, s->w - x);
  SDL_LockSurface(s);
  if (auto runs = RunsOfWhole(s, x, y, w, h)) {
    // Its surface goes before its pixels are laid out from the runs: the two are not held at once.
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    auto tex = std::make_shared<Texture2D>(w, h);
    DecodeRuns(*runs, tex->mutablePixels(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return tex;
  }
  auto tex = std::make_shared<Texture2D>(w, h);
  auto& px = tex->mutablePixels();
  for (int r = 0; r < h; ++r) {
    const int from = std::min(y + r, s->h - 1);
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + from * s->pitch) + x;
    auto out = px.begin() + static_cast<std::ptrdiff_t>(r) * w;
    std::fill(std::copy(row, row + shown, out), out + w, row[shown - 1]);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return tex;
}

SDL_Surface* ToSurface(const Texture2D& t) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t.width(), t.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < t.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    std::copy(t.pixels().begin() + static_cast<std::ptrdiff_t>(y) * t.width(),
              t.pixels().begin() + static_cast<std::ptrdiff_t>(y + 1) * t.width(), row);
  }
  SDL_UnlockSurface(s);
  return s;
}

// An SDL_RWops that appends to a byte vector, for encoding to memory.
struct VecSink {
  std::vector<std::uint8_t>* bytes;
  Sint64 pos = 0;
};
VecSink& SinkOf(SDL_RWops* rw) { return *static_cast<VecSink*>(rw->hidden.unknown.data1); }
Sint64 VecSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).bytes->size()); }
Sint64 VecSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  VecSink& k = SinkOf(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? k.pos : static_cast<Sint64>(k.bytes->size());
  k.pos = std::max<Sint64>(0, base + offset);
  return k.pos;
}
size_t VecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t VecWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
  VecSink& k = SinkOf(rw);
  size_t n = size * num;
  if (static_cast<size_t>(k.pos) + n > k.bytes->size()) k.bytes->resize(static_cast<size_t>(k.pos) + n);
  std::memcpy(k.bytes->data() + k.pos, data, n);
  k.pos += static_cast<Sint64>(n);
  return num;
}
int VecClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

namespace {
std::atomic<std::uint64_t> gRasterisations{0};

// Every SVG rasterisation goes through here, so that it is counted.
SDL_Surface* RasteriseSvg(const std::string& text, int width, int height) {
  gRasterisations.fetch_add(1, std::memory_order_relaxed);
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return s;
}

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u),
      serial_(NextSerial()) {}

Texture2D::Texture2D(int width, int height, NoPixels)
    : width_(std::max(1, width)), height_(std::max(1, height)), serial_(NextSerial()), released_(true) {}

Texture2D::~Texture2D() {
  // A texture of a renderer that is gone was freed with it.
  if (gpuHandle && gpuGeneration == Renderer::generation()) SDL_DestroyTexture(static_cast<SDL_Texture*>(gpuHandle));
}

Color Texture2D::GetPixel(int x, int y) const { return Unpack(GetPixelRGBA(x, y)); }
void Texture2D::SetPixel(int x, int y, Color c) { SetPixelRGBA(x, y, Pack(c)); }

std::uint32_t Texture2D::GetPixelRGBA(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels()[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)];
}

void Texture2D::SetPixelRGBA(int x, int y, std::uint32_t rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  mutablePixels()[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)] = rgba;
}

void Texture2D::Apply(int x, int y, int w, int h) {
  constexpr std::size_t kKept = 16;
  const int x0 = std::clamp(x, 0, width_), x1 = std::clamp(x + w, 0, width_);
  const int y0 = std::clamp(height_ - (y + h), 0, height_), y1 = std::clamp(height_ - y, 0, height_);
  ++version_;
  if (changes_.empty()) knownFrom_ = version_ - 1;
  changes_.push_back({version_, {x0, y0, x1, y1}});
  if (changes_.size() > kKept) {
    knownFrom_ = changes_.front().version;
    changes_.erase(changes_.begin());
  }
}

bool Texture2D::ChangedSince(unsigned version, std::vector<Region>& out) const {
  out.clear();
  if (version == version_) return true;
  if (changes_.empty() || version < knownFrom_ || version > version_) return false;
  for (const Change& c : changes_)
    if (c.version > version && c.texels.x1 > c.texels.x0 && c.texels.y1 > c.texels.y0) out.push_back(c.texels);
  return true;
}

void Texture2D::Fill(Color c) {
  auto& px = mutablePixels();
  std::fill(px.begin(), px.end(), Pack(c));
}

bool Texture2D::PackPixels() {
  if (!packed_.empty()) return true;
  if (released_ || pixels_.empty()) return false;
  return PackPixels(pixels_);
}

bool Texture2D::PackPixels(const std::vector<std::uint32_t>& pixels) {
  if (!packed_.empty()) return true;
  if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) return false;
  // Given up as soon as the runs pass half the pixels' size: a picture with few runs is worth it.
  auto runs = EncodeRuns(pixels.data(), pixels.size(), pixels.size() / 2);
  if (!runs) return false;
  packed_ = std::move(*runs);
  return true;
}

void Texture2D::LetGoToPacked(bool uploaded) {
  if (packed_.empty()) return;
  if (!released_) {
    std::vector<std::uint32_t>().swap(pixels_);
    released_ = true;
  }
  if (!uploaded) return;
  if (gpuHandle && gpuGeneration == Renderer::generation()) SDL_DestroyTexture(static_cast<SDL_Texture*>(gpuHandle));
  gpuHandle = nullptr;
  gpuVersion = ~0u;
}

void Texture2D::ReleaseUploadedPixels() {
  if (released_) return;
  if (!packed_.empty() && !keepPixels_) {
    std::vector<std::uint32_t>().swap(pixels_);
    released_ = true;
    return;
  }
  if (keepPixels_ || (reloadFile_.empty() && !uploadOnly_)) return;
  std::vector<std::uint32_t>().swap(pixels_);
  released_ = true;
}

const std::vector<std::uint32_t>* Texture2D::pixelsForUpload() const {
  if (released_ && uploadOnly_ && packed_.empty()) return nullptr;
  if (released_) Restore();
  return &pixels_;
}

void Texture2D::Restore() const {
  released_ = false;
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (!packed_.empty()) {
    DecodeRuns(packed_, pixels_, n);
    return;
  }
  std::shared_ptr<Texture2D> again;
  if (!reloadFile_.empty()) {
    const bool svg = reloadFile_.size() > 4 && reloadFile_.compare(reloadFile_.size() - 4, 4, ".svg") == 0;
    // At its own size the rasteriser is asked as on a first load.
    again = !svg ? LoadFile(reloadFile_) : naturalSvg_ ? LoadSvg(reloadFile_) : nullptr;
    if (svg && (!again || again->width_ != width_ || again->height_ != height_))
      again = LoadSvgSized(reloadFile_, width_, height_);
  }
  if (again && again->width_ == width_ && again->height_ == height_) {
    pixels_ = std::move(again->pixels_);
  } else {
    Log::Error("Cannot read the pixels of \"" + reloadFile_ + "\"; they read as transparent");
    pixels_.assign(n, 0u);
    // Kept as they are: the file is not read again at every upload.
    reloadFile_.clear();
  }
}

std::shared_ptr<Texture2D> Texture2D::RendererOnly(int width, int height) {
  auto t = std::make_shared<Texture2D>(width, height, NoPixels{});
  t->uploadOnly_ = true;
  return t;
}

std::uint64_t Texture2D::rasterisations() { return gRasterisations.load(std::memory_order_relaxed); }

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& file) {
  std::string bytes, why;
  if (ReadRegularFile(file, FileCaps::kPicture, bytes, why) != FileRead::Ok) {
    Log::Error("Cannot read image \"" + file + "\": it " + why);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The extension is the loader's hint, as when it opens the file itself.
  const auto dot = file.find_last_of("./");
  const std::string type = dot != std::string::npos && file[dot] == '.' ? file.substr(dot + 1) : "";
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, type.c_str()) : nullptr;
  if (!s) {
    Log::Error("Cannot read image \"" + file + "\": " + IMG_GetError());
    return nullptr;
  }
  // Drawn as far as it decodes, but said (once a file: a released texture reads it again): the decoder
  // makes up what a picture cut short is missing.
  if (const std::string cut = ImageCutShortBytes(bytes); !cut.empty()) {
    static std::mutex reportedMutex;
    static std::set<std::string> reported;
    std::lock_guard lock(reportedMutex);
    if (reported.insert(file).second) Log::Error("Image \"" + file + "\" is cut short: " + cut);
  }
  return FromSurface(s);
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) {
    Log::Error(std::string("Cannot decode image bytes: ") + IMG_GetError());
    return nullptr;
  }
  return FromSurface(s);
}

namespace {
// The file's text and its declared size, when it can be rasterised at `scale` (and at its own size);
// otherwise none, and the reason is logged.
std::optional<SvgSize> ReadSvg(const std::string& file, double scale, std::string& text) {
  std::string why;
  if (ReadRegularFile(file, FileCaps::kPicture, text, why) != FileRead::Ok) {
    Log::Error("Cannot read image \"" + file + "\": it " + why);
    return std::nullopt;
  }
  // The rasteriser allocates the declared size at once: a huge declaration must be refused first.
  const std::optional<SvgSize> declared = SvgSize::Declared(text);
  if (!declared) {
    Log::Error("Cannot read image \"" + file + "\": it declares no size (width and height, or a viewBox)");
    return std::nullopt;
  }
  const double largest = std::max(1.0, scale);
  if (!declared->Fits(largest)) {
    Log::Error("Refused image \"" + file + "\": " + std::to_string(static_cast<long long>(declared->width * largest)) +
               " x " + std::to_string(static_cast<long long>(declared->height * largest)) +
               " pixels is past the limit of " + std::to_string(static_cast<int>(SvgSize::kMaxSide)) + " a side");
    return std::nullopt;
  }
  return declared;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadSvgDeferred(const std::string& file) {
  std::string text;
  const std::optional<SvgSize> declared = ReadSvg(file, 1.0, text);
  if (!declared) return nullptr;
  if (declared->proportional) {
    // Its size is known only once rasterised.
    auto t = LoadSvg(file);
    if (t) t->SetReloadFile(file);
    return t;
  }
  // The rasteriser rounds a fractional declared size up.
  auto t = std::make_shared<Texture2D>(static_cast<int>(std::ceil(declared->width)),
                                       static_cast<int>(std::ceil(declared->height)), NoPixels{});
  t->reloadFile_ = file;
  t->naturalSvg_ = true;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadSvg(const std::string& file, float scale) {
  std::string text;
  // It is rasterised at its own size first, then at the scaled one.
  if (!ReadSvg(file, static_cast<double>(scale), text)) return nullptr;
  SDL_Surface* natural = RasteriseSvg(text, 0, 0);
  if (!natural) {
    Log::Error("Cannot read image \"" + file + "\": " + IMG_GetError());
    return nullptr;
  }
  if (scale == 1.f) return FromSurface(natural);
  int w = std::max(1, static_cast<int>(natural->w * scale + 0.5f));
  int h = std::max(1, static_cast<int>(natural->h * scale + 0.5f));
  SDL_FreeSurface(natural);
  return FromSurface(RasteriseSvg(text, w, h));
}

std::shared_ptr<Texture2D> Texture2D::LoadSvgSized(const std::string& file, int width, int height, int cutX, int cutY,
                                                   int cutW, int cutH) {
  if (width <= 0 || height <= 0 || width > SvgSize::kMaxSide || height > SvgSize::kMaxSide) return nullptr;
  std::string text;
  if (!ReadRegularFileLogged(file, FileCaps::kPicture, text)) return nullptr;
  SDL_Surface* sized = RasteriseSvg(text, width, height);
  if (!sized) return nullptr;
  // The rasteriser keeps the picture's proportions and rounds the scaled sides up, so a side can come
  // out one pixel long (48 x 30 asked of a 320 x 200 picture gives 48 x 31): that pixel, all but empty,
  // is cut off; or, asked a pixel past them, one short (1440 x 2401 of a 1200 x 2000 backdrop gives
  // 1440 x 2400): its edge is repeated, not the picture read at its own size and scaled up. Other
  // proportions are not this picture at that size.
  if (sized->w < width - 1 || sized->h < height - 1 || sized->w > width + 1 || sized->h > height + 1) {
    SDL_FreeSurface(sized);
    return nullptr;
  }
  if (cutW > 0 && cutH > 0 && cutX >= 0 && cutY >= 0 && cutX + cutW <= width && cutY + cutH <= height)
    return FromSurface(sized, cutW, cutH, cutX, cutY);
  return FromSurface(sized, width, height);
}

bool Texture2D::SavePng(const std::string& file) const {
  SDL_Surface* s = ToSurface(*this);
  if (!s) return false;
  int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) Log::Error("Cannot write \"" + file + "\": " + IMG_GetError());
  return rc == 0;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  SDL_Surface* s = ToSurface(*this);
  if (!s) return out;
  SDL_RWops* rw = SDL_AllocRW();
  rw->size = VecSize;
  rw->seek = VecSeek;
  rw->read = VecRead;
  rw->write = VecWrite;
  rw->close = VecClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  VecSink sink{&out};
  rw->hidden.unknown.data1 = &sink;
  IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  return out;
}

std::shared_ptr<Texture2D> Texture2D::Greyscale() const {
  auto g = std::make_shared<Texture2D>(width_, height_);
  auto& dst = g->mutablePixels();
  const auto& src = pixels();
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::uint32_t p = src[i];
    float r = static_cast<float>(p & 0xff), gr = static_cast<float>((p >> 8) & 0xff),
          b = static_cast<float>((p >> 16) & 0xff);
    auto l = static_cast<std::uint32_t>(std::clamp(0.299f * r + 0.587f * gr + 0.114f * b, 0.f, 255.f));
    dst[i] = l | (l << 8) | (l << 16) | (p & 0xff000000u);
  }
  g->filterPoint = filterPoint;
  return g;
}

std::shared_ptr<Texture2D> Texture2D::Placeholder() {
  auto t = std::make_shared<Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) t->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Color(1, 0, 1, 1) : Color(0, 0, 0, 1));
  t->filterPoint = true;
  return t;
}

}  // namespace engine
