#pragma once
// Reads a sound file's format and length from its own bytes, without an audio device, so that a
// headless run knows how long every clip plays.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct ClipFormat {
  int frequency = 0;  // sample frames per second
  int channels = 0;
  long long frames = 0;  // sample frames in the whole clip
  double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

class ClipHeader {
 public:
  // WAV or Ogg (Vorbis or Opus), told apart by the file's first bytes. None for anything else.
  static std::optional<ClipFormat> Read(const std::filesystem::path& file);
  // A RIFF/WAVE file with a fmt and a data chunk; a data chunk longer than the file is cut to it.
  static std::optional<ClipFormat> ParseWav(std::string_view bytes);
  // The first page's identification header gives the rate; the last page's granule position the
  // length.
  static std::optional<ClipFormat> ParseOgg(std::string_view bytes);
};

}  // namespace engine
