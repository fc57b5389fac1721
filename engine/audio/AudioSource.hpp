#pragma once
// A sound emitter on a scene object: its own voice for `clip` (Play) and any number of overlapping
// one-shots. Disabling or destroying the source stops all of them.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;        // read when Play starts the clip
  bool mute = false;        // silences the playing voices but keeps them running
  float volume = 1.f;       // 0..1
  float pitch = 1.f;        // kept for the data; the mixer plays every clip at its own pitch
  bool playOnAwake = true;  // plays `clip` each time the source becomes enabled

  AudioSource() = default;
  ~AudioSource() override;

  // (Re)starts `clip` on the source's own voice. Nothing without a clip or on a disabled source.
  void Play();
  // Plays `oneShot` once over whatever the source plays, at volume x volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
  // Stops the own voice and the one-shots.
  void Stop();
  void Pause();
  void UnPause();
  // True while any of its voices plays (not while paused).
  bool isPlaying() const;
  // Seconds into the own voice's clip; 0 when it is not playing.
  float time() const;

  // Field changes reach playing voices at the next Audio::Update; these apply at once.
  void SetMute(bool muted);
  void SetVolume(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A child of `parent` named `name` holding a source that plays only when told (not on awake): one
// channel of a sound manager.
AudioSource& CreateSoundChannel(SceneObject& parent, const std::string& name);

}  // namespace engine
