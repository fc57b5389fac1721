/*
 * Loads three clips over successive frames and plays them on request through static calls, which
 * do nothing when no manager exists. The win has its own audio source; the slide and button sounds
 * share the other.
 */
#include "games/onestroke/OneStroke_SoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_SoundManager::LoadData() { Run(LoadClips()); }

Sequence OneStroke_SoundManager::LoadClips() {
  slideClip = AudioClip::Load("sounds/onestroke/slide");
  co_await NextFrame{};
  winClip = AudioClip::Load("sounds/onestroke/win");
  co_await NextFrame{};
  buttonClip = AudioClip::Load("sounds/onestroke/button");
}

void OneStroke_SoundManager::Play(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  // A clip is null until its turn in LoadClips, so a sound asked for too early is skipped, not
  // queued.
  if (GM_Utils::sfx && source && clip) source->PlayOneShot(clip);
}

void OneStroke_SoundManager::SlideSound() {
  if (auto* s = Exists() ? Instance() : nullptr) Play(s->sfxSound, s->slideClip);
}
void OneStroke_SoundManager::WinSound() {
  if (auto* s = Exists() ? Instance() : nullptr) Play(s->audioClip, s->winClip);
}
void OneStroke_SoundManager::ButtonClickSound() {
  if (auto* s = Exists() ? Instance() : nullptr) Play(s->sfxSound, s->buttonClip);
}

}  // namespace Quorvale::OneStroke
