#pragma once
// 16-bit mono PCM WAV files: what the game's audio loads.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/sfxgen/Synth.hpp"

namespace sfx {

// Writes the sound as 16-bit mono PCM, clamping samples to -1..1. False with a reason on failure.
bool WriteWav(const std::filesystem::path& file, const Sound& sound, std::string* error = nullptr);

// What a WAV file's header says, and its samples (as -1..1) when it is 16-bit PCM.
struct WavFile {
  int format = 0;  // 1 = PCM
  int channels = 0;
  int rate = 0;
  int bitsPerSample = 0;
  std::size_t frames = 0;
  Sound sound;
};

// None when the file is missing or not a RIFF/WAVE file with a fmt and a data chunk.
std::optional<WavFile> ReadWav(const std::filesystem::path& file);

}  // namespace sfx
