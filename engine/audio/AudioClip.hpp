#pragma once
// A sound by resource path ("sounds/hub/click" -> resources/sounds/hub/click.wav or .ogg), loaded
// once and shared. A clip that cannot be found or read is a silent placeholder: playing it is still
// recorded, so game code never has to test for it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/ClipHeader.hpp"

struct Mix_Chunk;

namespace engine {

class AudioClip {
  struct Key {};  // only Load makes clips

 public:
  // The cached clip for the path; the first failed load logs one error naming the path.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // Forgets every cached clip (clips still held elsewhere live on); for tests.
  static void ClearCache();

  AudioClip(Key, std::string path, std::filesystem::path file, ClipFormat format, bool placeholder);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The resource path it was loaded by.
  const std::string& path() const { return path_; }
  // The last part of the path, "click" for "sounds/hub/click".
  std::string name() const;
  // Seconds, from the file's own header; 0 for a placeholder.
  float length() const { return static_cast<float>(format_.length()); }
  double lengthAsDouble() const { return format_.length(); }
  int frequency() const { return format_.frequency; }
  int channels() const { return format_.channels; }
  long long samples() const { return format_.frames; }
  bool isPlaceholder() const { return placeholder_; }
  // Whether its samples are decoded for the device (they are on first play with a device).
  bool decoded() const { return chunk_ != nullptr; }

  // Lets the decoded samples go of clips that nothing but the cache holds (no source, no voice) and
  // that were not played over the last `idleSeconds` of the audio clock (`now`): the sounds of a scene
  // that was left. They are decoded again if played again. The mixer calls it now and then.
  static void ReleaseIdleChunks(double now, double idleSeconds);

 private:
  friend class Audio;
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  // The decoded samples for the open device, decoded on first use; none when there is no device
  // or the file cannot be decoded (logged once).
  Mix_Chunk* Chunk(unsigned deviceGeneration, double now);
  static void ReleaseAllChunks();

  std::string path_;
  std::filesystem::path file_;
  ClipFormat format_;
  bool placeholder_;
  bool decodeFailed_ = false;
  unsigned chunkGeneration_ = 0;
  double lastPlayed_ = 0;  // on the audio clock
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk_;
};

}  // namespace engine
