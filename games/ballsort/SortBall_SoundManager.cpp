/*
 * Plays short effects through two audio sources, all gated by one static flag that is mirrored in
 * the store. Awake reads the flag and then starts a sequence that loads the clips over several
 * frames. Playing goes through PlayOn, which does nothing while a clip is still null, so a tap
 * during loading is silent instead of failing.
 */
#include "games/ballsort/SortBall_SoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Store.hpp"

namespace Quorvale::SortBall {

// Memory and store are written together, so the switch acts at once and is found again by the next
// Awake.
void SortBall_SoundManager::MUSIC(bool on) {
  _music = on;
  engine::Store::SetInt(SFX_KEY, on ? 1 : 0);
}

void SortBall_SoundManager::Awake() {
  SetInstance();
  // With no stored value, 1 is written first, so the sound starts switched on. Any stored number
  // other than 1 then reads as off.
  if (!engine::Store::HasKey(SFX_KEY)) engine::Store::SetInt(SFX_KEY, 1);
  _music = engine::Store::GetInt(SFX_KEY) == 1;
  LoadSound();
}

void SortBall_SoundManager::LoadSound() { Run(LoadClips()); }

engine::Sequence SortBall_SoundManager::LoadClips() {
  // One clip a frame, so entering the game does not stall on the files.
  buttonClip = engine::AudioClip::Load("sounds/ballsort/button");
  co_await engine::NextFrame{};
  tapClip = engine::AudioClip::Load("sounds/ballsort/slide");
  co_await engine::NextFrame{};
  winTubeClip = engine::AudioClip::Load("sounds/ballsort/tubeWin");
  co_await engine::NextFrame{};
  winGameClip = engine::AudioClip::Load("sounds/ballsort/winGame");
  co_await engine::NextFrame{};
  rewardedSound = engine::AudioClip::Load("sounds/ballsort/rewarded");
}

void SortBall_SoundManager::PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (_music && clip && source) source->PlayOneShot(clip);
}

void SortBall_SoundManager::OnClickButtonSound() { PlayOn(sfxAudio, buttonClip); }
void SortBall_SoundManager::OnClickTubeSound() { PlayOn(sfxAudio, tapClip); }
void SortBall_SoundManager::OnWinTubeSound() { PlayOn(effectAudio, winTubeClip); }
void SortBall_SoundManager::OnWinGameSound() { PlayOn(effectAudio, winGameClip); }
void SortBall_SoundManager::RewardedSoundOn() {
  // The guard repeats the conditions of PlayOn, so a running effect is cut off only when the
  // reward sound will really take its place.
  if (sfxAudio && _music && rewardedSound) sfxAudio->Stop();
  PlayOn(sfxAudio, rewardedSound);
}

}  // namespace Quorvale::SortBall
