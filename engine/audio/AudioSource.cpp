/*
 * Forwards a scene object's sound calls to Audio, which owns the voices and finds them by the
 * source's address. The source itself holds only settings, so playing state and position are asked
 * of Audio each time.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

// Voices keep a raw pointer to their source, so they must end before it does.
AudioSource::~AudioSource() { Audio::StopSource(this, false); }

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  // Passing true spares the one-shots, which go on sounding over the restarted clip.
  Audio::StopSource(this, true);
  Audio::Start(*this, clip, loop, false, 1.f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  Audio::Start(*this, oneShot, false, true, volumeScale);
}

void AudioSource::Stop() { Audio::StopSource(this, false); }
void AudioSource::Pause() { Audio::PauseSource(this, true); }
void AudioSource::UnPause() { Audio::PauseSource(this, false); }
bool AudioSource::isPlaying() const { return Audio::SourcePlaying(this); }
float AudioSource::time() const { return static_cast<float>(Audio::SourceTime(this)); }

void AudioSource::SetMute(bool muted) {
  mute = muted;
  Audio::RefreshSource(this);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.f, 1.f);
  Audio::RefreshSource(this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Audio::StopSource(this, false); }

AudioSource& CreateSoundChannel(SceneObject& parent, const std::string& name) {
  auto& source = SceneObject::Create(name, parent).AddComponent<AudioSource>();
  // No clip is set yet, so being enabled inside AddComponent plays nothing; this keeps later
  // enables quiet too.
  source.playOnAwake = false;
  return source;
}

}  // namespace engine
