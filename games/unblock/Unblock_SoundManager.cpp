/*
 * Loads the clips in Start and plays effects through one shared helper that checks the hub's
 * switch on every call. The music switch is read here only once, in Start.
 */
#include "games/unblock/Unblock_SoundManager.hpp"

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Unblock {
using namespace engine;

void Unblock_SoundManager::Start() {
  SetInstance();  // the latest to start is the one played
  slide = AudioClip::Load("sounds/unblock/slide");
  background = AudioClip::Load("sounds/unblock/background");
  win = AudioClip::Load("sounds/unblock/win");
  button = AudioClip::Load("sounds/unblock/button");
  // The files count from 1 and the array from 0, so bells[0] holds bell1.
  for (size_t i = 0; i < bells.size(); ++i) bells[i] = AudioClip::Load("sounds/unblock/bell" + std::to_string(i + 1));
  if (GM_Utils::music && bgAudio) {
    bgAudio->clip = background;
    bgAudio->Play();
  }
}

void Unblock_SoundManager::PlaySfx(const std::shared_ptr<AudioClip>& clip) {
  if (GM_Utils::sfx && sfxAudio && clip) sfxAudio->PlayOneShot(clip);
}

void Unblock_SoundManager::ButtonSound() { PlaySfx(button); }
void Unblock_SoundManager::SlideSound() { PlaySfx(slide); }
void Unblock_SoundManager::BellSound(int index) {
  // Valid indices are 0 to 2; a further star would pop silently.
  if (index >= 0 && static_cast<size_t>(index) < bells.size()) PlaySfx(bells[static_cast<size_t>(index)]);
}

}  // namespace Quorvale::Unblock
