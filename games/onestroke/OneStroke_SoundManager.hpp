#pragma once
// The game's three sounds: a step of the stroke, the win and a button click. They play only while the
// hub's sound switch is on.
#include <memory>

#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_SoundManager : public engine::SingletonComponent<OneStroke_SoundManager> {
 public:
  engine::AudioSource* sfxSound = nullptr;
  engine::AudioSource* audioClip = nullptr;
  std::shared_ptr<engine::AudioClip> slideClip, winClip, buttonClip;

  static void SlideSound();
  static void WinSound();
  static void ButtonClickSound();
  // Loads the clips one a frame, as at start.
  void LoadData();

  void Start() override { LoadData(); }

 private:
  engine::Sequence LoadClips();
  static void Play(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Quorvale::OneStroke
