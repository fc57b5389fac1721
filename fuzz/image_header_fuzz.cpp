// Pictures the player picks: any bytes as an image file. The header's size, when one is read, is
// positive; a small picture is decoded and boxed down to a random bound, and what comes out fits it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/CameraCapture.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {
// One file a process, removed at exit (the name outlives every static, so the exit handler can read it).
const std::string& File() {
  static const std::string* path = [] {
    auto* p = new std::string(
        (std::filesystem::temp_directory_path() / ("fuzz-image-header-" + std::to_string(getpid()))).string());
    std::atexit([] { std::filesystem::remove(File()); });
    return p;
  }();
  return *path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hubfuzz::Quiet();
  {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  int w = 0, h = 0;
  if (!engine::ReadImageHeaderSize(File(), w, h)) return 0;
  if (w <= 0 || h <= 0) std::abort();
  // Decoding is the libraries' work; only pictures small enough to be quick are decoded.
  if (static_cast<long long>(w) * h > 1 << 16) return 0;
  const int bound = 1 + (size > 0 ? data[size - 1] % 64 : 0);
  engine::DecodedImage img;
  if (!engine::DecodeImageBounded(File(), bound, img)) return 0;
  if (img.width < 1 || img.height < 1 || img.width > std::max(bound, 1) || img.height > std::max(bound, 1) ||
      img.pixels.size() != static_cast<std::size_t>(img.width) * img.height)
    std::abort();
  return 0;
}
