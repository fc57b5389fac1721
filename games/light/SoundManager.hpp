#pragma once
// The light game's sounds, under the game's own switch (PuzzleManager::sound), not the hub's.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle {

class SoundManager : public engine::SingletonComponent<SoundManager> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  engine::AudioSource* bg = nullptr;
  engine::AudioSource* sfx = nullptr;
  Clip button, slide, tick, win, lose, beforelose;
  std::vector<Clip> timeCounts;
  int timeC = 0;
  // The game's own sound switch (the template wires PuzzleManager::sound); unset, the sounds play.
  std::function<bool()> gameSound;

  // Loads the clips under "sounds/light/".
  void LoadClips();
  void PlaySound(const Clip& sound);
  void ButtonSound() { PlaySound(button); }
  void SlideSound() { PlaySound(slide); }
  void TickSound() { PlaySound(tick); }
  void WinSound() { PlaySound(win); }
  void LoseSound() { PlaySound(lose); }
  void BeforeLose() { PlaySound(beforelose); }
  void ClockSound();

  void Awake() override;
};

}  // namespace Quorvale::Brenlow::Puzzle
