/*
 * Loads the sound clips in a sequence spread over frames and plays them as one-shots on sfx. A
 * request for a clip that has not loaded yet is dropped silently.
 */
#include "games/numberpath/CN_SoundManager.hpp"

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_SoundManager::Start() { LoadSound(); }

void CN_SoundManager::LoadSound() {
  // A repeated call stops the running load first, so two sequences do not fill the same clips.
  if (loading_) Stop(loading_);
  loading_ = Run(Loading());
}

Sequence CN_SoundManager::Loading() {
  slide = AudioClip::Load("sounds/numberschain/slide");
  co_await NextFrame{};
  button = AudioClip::Load("sounds/numberschain/button");
  for (size_t i = 0; i < bells.size(); ++i) {
    co_await NextFrame{};
    // File names count from 1 and the array from 0: bells[0] holds bell1.
    bells[i] = AudioClip::Load("sounds/numberschain/bell" + std::to_string(i + 1));
  }
}

void CN_SoundManager::Play(const std::shared_ptr<AudioClip>& clip) {
  if (clip && sfx && GM_Utils::sfx) sfx->PlayOneShot(clip);
}

void CN_SoundManager::ButtonSoundClicked() { Play(button); }
void CN_SoundManager::SlideSound() { Play(slide); }
void CN_SoundManager::BellSound(int index) {
  if (index >= 0 && static_cast<size_t>(index) < bells.size()) Play(bells[static_cast<size_t>(index)]);
}

}  // namespace Quorvale::ChainsNumber
