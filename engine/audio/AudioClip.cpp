/*
 * Loads sounds by resource path into a shared cache and decodes their samples only when a device
 * first plays them. Load reads just the header, which is enough for length and format; Chunk
 * decodes later and tags the result with the device's generation. The release functions drop
 * samples but keep the clips, which can then be decoded again.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL_mixer.h>

#include <mutex>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/RegularFile.hpp"

namespace engine {
namespace {

// The references are strong, so a use count of 1 means that only the cache holds the clip.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioClip::AudioClip(Key, std::string path, std::filesystem::path file, ClipFormat format, bool placeholder)
    : path_(std::move(path)), file_(std::move(file)), format_(format), placeholder_(placeholder) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  Cache& cache = TheCache();
  const std::string key(resourcePath);
  {
    // The lock is let go before the file is looked up and read, so slow disk access does not hold
    // up other threads.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
  }

  std::optional<std::filesystem::path> file = Paths::FindResource(resourcePath, {".wav", ".ogg"});
  std::optional<ClipFormat> format;
  if (!file) {
    Log::Error("Audio: no sound at the resource path '" + key + "' (.wav or .ogg)");
  } else if (!(format = ClipHeader::Read(*file))) {
    Log::Error("Audio: the sound '" + key + "' is not a readable WAV or Ogg file: " + file->string());
  }
  // A failed load is cached too, so a sound file added later goes unnoticed until ClearCache.
  auto clip = std::make_shared<AudioClip>(Key{}, key, format ? *file : std::filesystem::path{},
                                          format.value_or(ClipFormat{}), !format);

  std::lock_guard lock(cache.mutex);
  // Another thread may have loaded it meanwhile; the first one stays, so clips keep one identity.
  return cache.clips.emplace(key, std::move(clip)).first->second;
}

void AudioClip::ClearCache() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.clips.clear();
}

std::string AudioClip::name() const {
  const auto slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

Mix_Chunk* AudioClip::Chunk(unsigned deviceGeneration, double now) {
  if (placeholder_ || deviceGeneration == 0) return nullptr;
  // Idle time counts from the latest start. A clip still sounding after that is kept by its
  // voice's reference.
  lastPlayed_ = now;
  if (chunk_ && chunkGeneration_ == deviceGeneration) return chunk_.get();
  // Decoded for an earlier device, whose format may differ.
  chunk_.reset();
  // A failure is remembered for the clip's lifetime, so a broken file is not read again on each
  // play.
  if (decodeFailed_) return nullptr;
  // SDL_RWFromConstMem does not copy, so this must outlive the load below. The 1 passed there
  // makes SDL_mixer close the stream itself.
  std::string bytes;
  if (!ReadRegularFileLogged(file_, FileCaps::kSound, bytes)) {
    decodeFailed_ = true;
    return nullptr;
  }
  // The chunk holds the decoded samples; the file's bytes may go once it is made.
  if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
    chunk_.reset(Mix_LoadWAV_RW(rw, 1));
  if (!chunk_) {
    decodeFailed_ = true;
    Log::Error("Audio: cannot decode the sound '" + path_ + "': " + Mix_GetError());
    return nullptr;
  }
  chunkGeneration_ = deviceGeneration;
  return chunk_.get();
}

// Audio::Shutdown calls this after halting its voices and before closing the mixer, so no channel
// is still reading the samples.
void AudioClip::ReleaseAllChunks() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  for (auto& [path, clip] : cache.clips) clip->chunk_.reset();
}

// With idleSeconds 10, a clip last started at 50 qualifies once now passes 60. The lock keeps Load
// from handing out a new reference between the count and the release.
void AudioClip::ReleaseIdleChunks(double now, double idleSeconds) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  for (auto& [path, clip] : cache.clips)
    if (clip->chunk_ && clip.use_count() == 1 && now - clip->lastPlayed_ > idleSeconds) clip->chunk_.reset();
}

}  // namespace engine
