#pragma once
// The mixer: a fixed set of voices over SDL2_mixer's channels, or, without a device, the same voices
// timed by the frame clock so that headless runs behave like real ones. Every play is recorded.
//
// Voice policy: there are kMaxVoices voices. When all are busy, a new sound takes the voice of the
// oldest PlayOneShot sound; a source's own voice (Play), looped or not, is never taken. When no
// one-shot voice can be taken, the new sound is dropped and counted.
//
// Threads: the mixer's finished callback runs on the audio thread and only raises a flag per
// channel; everything else runs on the main thread, and Update() reads the flags once a frame.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

struct PlayRecord {
  std::string clip;    // the clip's resource path
  std::string source;  // the source's object name
  bool loop = false;
  bool oneShot = false;
  bool dropped = false;  // every voice was busy and none could be taken
  float volume = 0;      // what it started at, mute included
  double time = 0;       // game time (Time::timeAsDouble) when it was asked for
  long long frame = 0;
};

struct VoiceInfo {
  std::string clip;
  const AudioSource* source = nullptr;
  int voice = 0;  // also the mixer channel when a device is open
  bool loop = false;
  bool oneShot = false;
  bool paused = false;
  bool audible = false;  // decoded and handed to the mixer (false headless and for placeholders)
  float volume = 0;      // applied on the voice: source volume x one-shot scale, 0 when muted
};

class Audio {
 public:
  static constexpr int kMaxVoices = 32;
  // Decoded sounds that no source nor voice holds are let go after this long unplayed.
  static constexpr double kIdleChunkSeconds = 10;
  static constexpr std::size_t kMaxRecordedPlays = 10000;

  // With a device: opens 44.1 kHz, 16-bit, stereo and kMaxVoices channels; a device that cannot be
  // opened is logged and the run goes on without one. Without: nothing sounds, all is recorded.
  // Starts afresh: voices, the play log and the counters are cleared. Answers whether a device is open.
  static bool Init(bool withDevice);
  // Stops every voice and closes the device. Sources keep working, headless.
  static void Shutdown();
  static bool hasDevice();
  // Once a frame on the main thread: ends finished voices, applies volume and mute changes.
  static void Update();

  static void SetMasterMute(bool mute);
  static bool masterMute();

  // Oldest first; the oldest half is dropped when kMaxRecordedPlays is passed.
  static const std::vector<PlayRecord>& Plays();
  static void ClearPlays();
  static int ActiveVoices();
  static std::vector<VoiceInfo> Voices();
  // Sounds that took a busy one-shot voice, and sounds dropped for want of a voice, since Init.
  static long long StolenVoices();
  static long long DroppedVoices();

 private:
  friend class AudioSource;
  // Source side; main thread only.
  static void Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop, bool oneShot,
                    float volumeScale);
  static void StopSource(const AudioSource* source, bool ownVoiceOnly);
  static void PauseSource(const AudioSource* source, bool paused);
  static bool SourcePlaying(const AudioSource* source);
  static double SourceTime(const AudioSource* source);
  static void RefreshSource(const AudioSource* source);
};

}  // namespace engine
