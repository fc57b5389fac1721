#pragma once
// A texture with pixels in memory (RGBA, row 0 at the top), uploaded to the renderer when changed.
// A picture loaded from a file lets its pixels go once uploaded and reads the file again if they are
// asked for (and then keeps them); the renderer's own copy is then the only one in memory. An SVG
// picture is not rasterised until its pixels are first wanted: one drawn only through a copy at
// another size never is at its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Texture2D : public std::enable_shared_from_this<Texture2D> {
 private:
  struct NoPixels {};

 public:
  Texture2D(int width, int height);
  // A texture whose pixels are read from its reload file when first wanted (a key only this class has).
  Texture2D(int width, int height, NoPixels);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixel access; (0,0) is the lower-left pixel, as the games count.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  std::uint32_t GetPixelRGBA(int x, int y) const;
  void SetPixelRGBA(int x, int y, std::uint32_t rgba);
  void Fill(Color c);
  // Marks the pixels changed so that the next draw uploads them.
  void Apply() {
    ++version_;
    wholeVersion_ = version_;
    changes_.clear();
  }
  // Marks only the pixels of a region changed (x, y from the lower left, as SetPixel counts): a frame
  // drawn in part draws again only where the region shows, not the whole picture.
  void Apply(int x, int y, int w, int h);
  // Texels [x0, x1) x [y0, y1), rows from the top as pixels() lies.
  struct Region {
    int x0, y0, x1, y1;
  };
  // The regions changed since `version` (none when nothing changed) when every change since was of a
  // region and is still known; false when the whole picture may have changed.
  bool ChangedSince(unsigned version, std::vector<Region>& out) const;
  // Changes only with Apply() of the whole picture: what a draw shows, but for the regions changed.
  unsigned wholeVersion() const { return wholeVersion_; }
  bool filterPoint = false;  // nearest-neighbour sampling, for pixel art

  // Top row first, 0xAABBGGRR.
  const std::vector<std::uint32_t>& pixels() const {
    if (released_) Restore();
    keepPixels_ = true;
    return pixels_;
  }
  // Changed pixels are the texture's own: they are kept from then on.
  std::vector<std::uint32_t>& mutablePixels() {
    if (released_) Restore();
    reloadFile_.clear();
    naturalSvg_ = false;
    std::vector<std::uint32_t>().swap(packed_);
    return pixels_;
  }
  unsigned version() const { return version_; }
  // Unique to this texture for the whole run (an address can be reused by a later texture).
  std::uint64_t serial() const { return serial_; }

  // The file the pixels can be read from again (a PNG, or an SVG rasterised at this texture's size).
  void SetReloadFile(std::string file) { reloadFile_ = std::move(file); }
  const std::string& reloadFile() const { return reloadFile_; }
  // Pixels that only the renderer reads (copies it made itself): let go once uploaded, never restored.
  void SetUploadOnly() { uploadOnly_ = true; }
  // After an upload (or when only a copy is drawn): lets the pixels go when they can be had again or
  // are not wanted.
  void ReleaseUploadedPixels();
  bool pixelsInMemory() const { return !released_; }
  // Packed: its pixels are also held run-length encoded, when that is under half their size (flat
  // interface art), so that they and the renderer's copy can both go while it is not drawn and be had
  // again at once, without reading or rasterising anything. False when they pack no smaller, or are
  // not in memory.
  bool PackPixels();
  // The same for pixels held elsewhere (a copy only the renderer holds, read back from it), as
  // pixels() lays them; false when they pack no smaller or are not of its size.
  bool PackPixels(const std::vector<std::uint32_t>& pixels);
  bool packed() const { return !packed_.empty(); }
  // Whether its pixels can be read without a file: in memory or packed.
  bool pixelsAtHand() const { return !released_ || !packed_.empty(); }
  // A packed texture lets its pixels in memory go (kept for being read or not), and with `uploaded` its
  // uploaded copy too: they are unpacked again when next read or drawn. Nothing for one not packed.
  void LetGoToPacked(bool uploaded);
  std::size_t packedBytes() const { return packed_.size() * sizeof(std::uint32_t); }
  // The packed runs (a count, then its pixel), for an upload straight from them.
  const std::vector<std::uint32_t>& packedRuns() const { return packed_; }
  // The renderer's read of the pixels for an upload (or for making a copy): none when an upload-only
  // texture has let them go. Read this way, pixels that can be had again are let go after the upload.
  const std::vector<std::uint32_t>* pixelsForUpload() const;

  // PNG files and bytes. Decoding failures answer none and log why.
  static std::shared_ptr<Texture2D> LoadFile(const std::string& file);
  static std::shared_ptr<Texture2D> LoadFromMemory(const std::vector<std::uint8_t>& bytes);
  // SVG rasterised at its own size times `scale`.
  static std::shared_ptr<Texture2D> LoadSvg(const std::string& file, float scale = 1.f);
  // SVG rasterised at exactly width x height (already known to be a size it can be drawn at); with a
  // part (cutW and cutH above 0), only that part of it is kept.
  static std::shared_ptr<Texture2D> LoadSvgSized(const std::string& file, int width, int height, int cutX = 0,
                                                 int cutY = 0, int cutW = 0, int cutH = 0);
  // SVG at its own size, rasterised when its pixels are first read or uploaded. Only the declared size
  // is read now; a file that declares none, or too large a one, answers none and logs why.
  static std::shared_ptr<Texture2D> LoadSvgDeferred(const std::string& file);
  // A picture whose pixels only the renderer holds (it makes its copy itself): none in memory, and
  // none to upload.
  static std::shared_ptr<Texture2D> RendererOnly(int width, int height);
  // SVG rasterisations made so far in this process (each at one size), for tests and timings.
  static std::uint64_t rasterisations();
  bool SavePng(const std::string& file) const;
  std::vector<std::uint8_t> EncodeToPNG() const;
  // The same picture in grey (luminance), for the greyscale material.
  std::shared_ptr<Texture2D> Greyscale() const;
  // A visible placeholder for missing art: a magenta and black checkerboard.
  static std::shared_ptr<Texture2D> Placeholder();

  // Renderer side: the uploaded texture and the version it shows.
  void* gpuHandle = nullptr;
  unsigned gpuVersion = ~0u;
  unsigned long long gpuGeneration = 0;  // the renderer binding it was uploaded under
  bool gpuOpaque = false;                // every uploaded pixel is opaque
  bool gpuUniform = false;               // every uploaded pixel is the same (stretching changes nothing)
  std::uint32_t gpuUniformPixel = 0;     // that pixel, 0xAABBGGRR
  bool gpuStretched = false;             // once drawn stretched by the renderer itself (no scaled copy)

 private:
  int width_, height_;
  void Restore() const;
  mutable std::vector<std::uint32_t> pixels_;
  std::vector<std::uint32_t> packed_;  // runs: a count, then its pixel
  unsigned version_ = 0;
  unsigned wholeVersion_ = 0;
  // The regions changed since wholeVersion_ (a few; older ones are forgotten), by the version each made.
  struct Change {
    unsigned version;
    Region texels;
  };
  std::vector<Change> changes_;
  unsigned knownFrom_ = 0;  // the changes since this version are all in changes_
  std::uint64_t serial_;
  mutable std::string reloadFile_;  // cleared when it cannot be read
  mutable bool released_ = false;
  mutable bool keepPixels_ = false;  // someone read them: reading the file each time would be slow
  bool uploadOnly_ = false;
  bool naturalSvg_ = false;  // an SVG at its own size: read again as it was first rasterised
};

}  // namespace engine
