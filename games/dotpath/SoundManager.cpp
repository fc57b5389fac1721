/*
 * Loads the clips on waking and plays them through two sources. Effects pass through PlayOnce,
 * which reads the hub's sound switch at each call, while the music has its own source and follows
 * the hub's music switch. A missing source makes these calls do nothing.
 */
#include "games/dotpath/SoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Trazel {
using namespace engine;
using Quorvale::GM_Utils;

void SoundManager::Awake() {
  SingletonComponent::Awake();
  if (!ads) ads = object().GetComponent<AudioSource>();
  SelectedSound = AudioClip::Load("sounds/Trazel/select");
  Touch = AudioClip::Load("sounds/Trazel/touch");
  Win = AudioClip::Load("sounds/Trazel/win");
  Music = AudioClip::Load("sounds/Trazel/music");
  // A clip already assigned to the music source is kept.
  if (backgroundAudioSource && !backgroundAudioSource->clip) backgroundAudioSource->clip = Music;
}

void SoundManager::PlayOnce(const std::shared_ptr<AudioClip>& clip) {
  if (GM_Utils::sfx && ads && clip) ads->PlayOneShot(clip);
}

void SoundManager::ClickSound() { PlayOnce(SelectedSound); }
void SoundManager::TouchSound() { PlayOnce(Touch); }
void SoundManager::WinGameSound() { PlayOnce(Win); }

void SoundManager::ButtonMusicOnOff() {
  // The callback is optional and runs before the hub's switch is read, so a change it made there
  // would count in the same press.
  if (musicSwitched) musicSwitched();
  // The icon and the stored switch follow the button; the music itself follows the hub's switch.
  if (GM_Utils::music)
    PlayBackgroundMusic();
  else
    PauseBackgroundMusic();
}

void SoundManager::PlayBackgroundMusic() {
  if (!backgroundAudioSource) return;
  if (backgroundAudioSource->isPlaying())
    backgroundAudioSource->UnPause();
  else
    backgroundAudioSource->Play();
}

void SoundManager::PauseBackgroundMusic() {
  if (backgroundAudioSource) backgroundAudioSource->Pause();
}

void SoundManager::StopBackgroundMusic() {
  if (backgroundAudioSource) backgroundAudioSource->Stop();
}

}  // namespace Trazel
