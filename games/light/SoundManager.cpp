/*
 * Loads the game's clips on Awake and plays them as one-shots on a single source. Every sound
 * passes through PlaySound, where the switch is applied.
 */
#include "games/light/SoundManager.hpp"

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"

namespace Quorvale::Brenlow::Puzzle {
using namespace engine;

void SoundManager::Awake() {
  SingletonComponent::Awake();
  LoadClips();
}

void SoundManager::LoadClips() {
  const std::string dir = "sounds/light/";
  button = AudioClip::Load(dir + "button");
  slide = AudioClip::Load(dir + "slide");
  tick = AudioClip::Load(dir + "tick");
  win = AudioClip::Load(dir + "win");
  lose = AudioClip::Load(dir + "lose");
  beforelose = AudioClip::Load(dir + "beforelose");
  // Emptied first, so loading again does not double the clock clips.
  timeCounts.clear();
  for (int i = 1; i <= 2; ++i) timeCounts.push_back(AudioClip::Load(dir + "clock" + std::to_string(i)));
}

void SoundManager::PlaySound(const Clip& sound) {
  if (sound && sfx && (!gameSound || gameSound())) sfx->PlayOneShot(sound);
}

void SoundManager::ClockSound() {
  if (timeCounts.empty()) return;
  // timeC is public, so an index out of range restarts at the first clip. With two clips it runs
  // 0, 1, 0, and moves on even when sound is off.
  if (timeC < 0 || timeC >= static_cast<int>(timeCounts.size())) timeC = 0;
  PlaySound(timeCounts[static_cast<std::size_t>(timeC)]);
  timeC = (timeC + 1) % static_cast<int>(timeCounts.size());
}

}  // namespace Quorvale::Brenlow::Puzzle
