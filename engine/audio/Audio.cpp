#include "engine/audio/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

// The sound libraries below SDL print many lines of their own when a machine has no sound device; while
// the device opens they go nowhere (unless debug messages are asked for), and one warning says what happened.
class QuietStderr {
 public:
  QuietStderr() {
    if (Log::PrintLevel() <= LogLevel::Debug) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

struct Voice {
  bool used = false;
  unsigned long long order = 0;     // start order, so the oldest one-shot is known
  std::shared_ptr<AudioClip> clip;  // held so that its samples outlive the playing
  const AudioSource* source = nullptr;
  bool loop = false;
  bool oneShot = false;
  bool paused = false;
  bool mixing = false;  // a mixer channel plays it; otherwise it is timed by the clock
  float scale = 1;
  float applied = -1;  // the volume last set on the channel
  double start = 0;    // clock reading at the start, moved on by the time spent paused
  double pausedAt = 0;
};

struct State {
  bool device = false;
  bool sdlAudio = false;
  unsigned generation = 0;  // of the open device; 0 while none is open
  unsigned long long updates = 0;
  bool masterMute = false;
  std::chrono::steady_clock::time_point epoch;
  std::array<Voice, Audio::kMaxVoices> voices;
  std::vector<PlayRecord> plays;
  unsigned long long nextOrder = 1;
  long long stolen = 0;
  long long dropped = 0;
  ~State();
};

// Sources destroyed during static teardown, after the state, must find it gone rather than dead.
bool gStateAlive = false;

State& S() {
  static State state;
  gStateAlive = true;
  return state;
}

State::~State() { gStateAlive = false; }

std::array<std::atomic<bool>, Audio::kMaxVoices> gFinished{};

// Audio thread: a flag and nothing else.
void SDLCALL OnChannelFinished(int channel) {
  if (channel >= 0 && channel < Audio::kMaxVoices) gFinished[channel].store(true, std::memory_order_release);
}

// Device voices follow the wall clock as the mixer does; headless ones follow the frame loop's
// unscaled clock, so a fixed-step run is exact and a paused game does not stretch a sound.
double Now() {
  const State& s = S();
  if (s.device) return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.epoch).count();
  return Time::unscaledTimeAsDouble();
}

float EffectiveVolume(const Voice& v) {
  if (S().masterMute || !v.source || v.source->mute) return 0.f;
  return std::clamp(std::clamp(v.source->volume, 0.f, 1.f) * std::max(v.scale, 0.f), 0.f, 1.f);
}

void ApplyVolume(int index, Voice& v) {
  const float volume = EffectiveVolume(v);
  if (volume == v.applied) return;
  v.applied = volume;
  if (v.mixing) Mix_Volume(index, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void Halt(int index) {
  Voice& v = S().voices[index];
  if (v.mixing) {
    Mix_HaltChannel(index);
    // Halting runs the finished callback at once; that flag is about this voice, not the next.
    gFinished[index].store(false, std::memory_order_relaxed);
  }
  v = Voice{};
}

bool Finished(int index, const Voice& v, double now) {
  if (v.mixing) return gFinished[index].exchange(false, std::memory_order_acquire);
  if (v.loop || v.paused) return false;
  return now - v.start >= v.clip->lengthAsDouble();
}

// Ends the voices that have played out. Main thread.
void Reap() {
  State& s = S();
  const double now = Now();
  for (int i = 0; i < Audio::kMaxVoices; ++i) {
    Voice& v = s.voices[i];
    if (!v.used) {
      gFinished[i].store(false, std::memory_order_relaxed);
    } else if (Finished(i, v, now)) {
      v = Voice{};
    }
  }
}

// A free voice, or the oldest one-shot's, or -1.
int TakeVoice() {
  State& s = S();
  int oldest = -1;
  for (int i = 0; i < Audio::kMaxVoices; ++i) {
    const Voice& v = s.voices[i];
    if (!v.used) return i;
    if (v.oneShot && (oldest < 0 || v.order < s.voices[oldest].order)) oldest = i;
  }
  if (oldest >= 0) {
    Halt(oldest);
    ++s.stolen;
  }
  return oldest;
}

void Record(PlayRecord record) {
  State& s = S();
  if (s.plays.size() >= Audio::kMaxRecordedPlays)
    s.plays.erase(s.plays.begin(), s.plays.begin() + static_cast<std::ptrdiff_t>(s.plays.size() / 2));
  s.plays.push_back(std::move(record));
}

void StopEverything() {
  for (int i = 0; i < Audio::kMaxVoices; ++i) Halt(i);
}

}  // namespace

bool Audio::Init(bool withDevice) {
  Shutdown();
  State& s = S();
  s.plays.clear();
  s.stolen = s.dropped = 0;
  s.masterMute = false;
  if (!withDevice) return false;

  bool opened = false;
  std::string failure;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = std::string("Audio: no audio device, running silent: ") + SDL_GetError();
    } else {
      s.sdlAudio = true;
      Mix_Init(MIX_INIT_OGG);
      if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
        failure = std::string("Audio: cannot open the mixer, running silent: ") + Mix_GetError();
      else
        opened = true;
    }
  }
  if (!opened) {
    Log::Warning(failure);
    Shutdown();
    return false;
  }
  Mix_AllocateChannels(kMaxVoices);
  for (auto& flag : gFinished) flag.store(false);
  Mix_ChannelFinished(OnChannelFinished);
  static unsigned generations = 0;
  s.generation = ++generations;
  s.device = true;
  s.epoch = std::chrono::steady_clock::now();
  return true;
}

void Audio::Shutdown() {
  State& s = S();
  StopEverything();
  if (s.device) {
    Mix_ChannelFinished(nullptr);
    AudioClip::ReleaseAllChunks();
    Mix_CloseAudio();
  }
  if (s.sdlAudio) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.sdlAudio = s.device = false;
  s.generation = 0;
  for (auto& flag : gFinished) flag.store(false);
}

bool Audio::hasDevice() { return S().device; }

void Audio::Update() {
  Reap();
  State& s = S();
  for (int i = 0; i < kMaxVoices; ++i)
    if (s.voices[i].used) ApplyVolume(i, s.voices[i]);
  // A decoded sound is several times its file (the device's rate, two channels): a session through
  // many games would otherwise hold every one it ever played.
  if (s.device && ++s.updates % 60 == 0) AudioClip::ReleaseIdleChunks(Now(), kIdleChunkSeconds);
}

void Audio::SetMasterMute(bool mute) {
  S().masterMute = mute;
  Update();
}

bool Audio::masterMute() { return S().masterMute; }

const std::vector<PlayRecord>& Audio::Plays() { return S().plays; }
void Audio::ClearPlays() { S().plays.clear(); }

int Audio::ActiveVoices() {
  Reap();
  const auto& voices = S().voices;
  return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.used; }));
}

std::vector<VoiceInfo> Audio::Voices() {
  Reap();
  std::vector<VoiceInfo> out;
  const State& s = S();
  for (int i = 0; i < kMaxVoices; ++i) {
    const Voice& v = s.voices[i];
    if (v.used) out.push_back({v.clip->path(), v.source, i, v.loop, v.oneShot, v.paused, v.mixing, v.applied});
  }
  return out;
}

long long Audio::StolenVoices() { return S().stolen; }
long long Audio::DroppedVoices() { return S().dropped; }

void Audio::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop, bool oneShot,
                  float volumeScale) {
  State& s = S();
  Reap();
  Voice voice;
  voice.used = true;
  voice.order = s.nextOrder++;
  voice.clip = clip;
  voice.source = &source;
  voice.loop = loop;
  voice.oneShot = oneShot;
  voice.scale = volumeScale;
  voice.start = Now();
  PlayRecord record{clip->path(),         source.object().name(), loop, oneShot, false, EffectiveVolume(voice),
                    Time::timeAsDouble(), Time::frameCount()};

  // A placeholder that ends the moment it starts needs no voice at all.
  if (!loop && clip->lengthAsDouble() <= 0) {
    Record(std::move(record));
    return;
  }
  const int index = TakeVoice();
  if (index < 0) {
    ++s.dropped;
    record.dropped = true;
    Record(std::move(record));
    return;
  }
  Record(std::move(record));

  Voice& v = s.voices[index];
  v = std::move(voice);
  if (Mix_Chunk* chunk = clip->Chunk(s.generation, Now())) {
    gFinished[index].store(false, std::memory_order_relaxed);
    v.mixing = true;
    ApplyVolume(index, v);  // before playing, so a muted source never blips
    if (Mix_PlayChannel(index, chunk, loop ? -1 : 0) != index) {
      v.mixing = false;  // timed by the clock instead, like a headless voice
      gFinished[index].store(false, std::memory_order_relaxed);
    }
  }
  ApplyVolume(index, v);
}

void Audio::StopSource(const AudioSource* source, bool ownVoiceOnly) {
  if (!gStateAlive) return;
  State& s = S();
  for (int i = 0; i < kMaxVoices; ++i) {
    const Voice& v = s.voices[i];
    if (v.used && v.source == source && (!ownVoiceOnly || !v.oneShot)) Halt(i);
  }
}

void Audio::PauseSource(const AudioSource* source, bool paused) {
  State& s = S();
  Reap();
  const double now = Now();
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = s.voices[i];
    if (!v.used || v.source != source || v.paused == paused) continue;
    v.paused = paused;
    if (paused) {
      v.pausedAt = now;
      if (v.mixing) Mix_Pause(i);
    } else {
      v.start += now - v.pausedAt;
      if (v.mixing) Mix_Resume(i);
    }
  }
}

bool Audio::SourcePlaying(const AudioSource* source) {
  Reap();
  const auto& voices = S().voices;
  return std::any_of(voices.begin(), voices.end(),
                     [&](const Voice& v) { return v.used && v.source == source && !v.paused; });
}

double Audio::SourceTime(const AudioSource* source) {
  Reap();
  for (const Voice& v : S().voices) {
    if (!v.used || v.source != source || v.oneShot) continue;
    const double length = v.clip->lengthAsDouble();
    const double elapsed = (v.paused ? v.pausedAt : Now()) - v.start;
    if (length <= 0) return 0;
    return v.loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
  }
  return 0;
}

void Audio::RefreshSource(const AudioSource* source) {
  State& s = S();
  for (int i = 0; i < kMaxVoices; ++i)
    if (s.voices[i].used && s.voices[i].source == source) ApplyVolume(i, s.voices[i]);
}

}  // namespace engine
