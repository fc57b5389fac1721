#pragma once
// A texture with pixels kept in memory (RGBA, row 0 at the top), uploaded to the renderer when changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Texture2D {
 public:
  Texture2D(int width, int height);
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
  void Apply() { ++version_; }
  bool filterPoint = false;  // nearest-neighbour sampling, for pixel art

  const std::vector<std::uint32_t>& pixels() const { return pixels_; }  // top row first, 0xAABBGGRR
  std::vector<std::uint32_t>& mutablePixels() { return pixels_; }
  unsigned version() const { return version_; }

  // PNG files and bytes. Decoding failures answer none and log why.
  static std::shared_ptr<Texture2D> LoadFile(const std::string& file);
  static std::shared_ptr<Texture2D> LoadFromMemory(const std::vector<std::uint8_t>& bytes);
  // SVG rasterised at its own size times `scale`.
  static std::shared_ptr<Texture2D> LoadSvg(const std::string& file, float scale = 1.f);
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

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
  unsigned version_ = 0;
};

}  // namespace engine
