#pragma once
// The game's sound player: the clips load one a frame after it starts; each plays only while the
// hub's sound effects are on.
#include <array>
#include <memory>

#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Quorvale::ChainsNumber {

class CN_SoundManager : public engine::SingletonComponent<CN_SoundManager> {
 public:
  std::shared_ptr<engine::AudioClip> slide, button, win, background;
  std::array<std::shared_ptr<engine::AudioClip>, 3> bells;
  engine::AudioSource* sfx = nullptr;
  engine::AudioSource* Bg = nullptr;  // carried; nothing plays on it

  void Start() override;
  void LoadSound();
  void ButtonSoundClicked();
  void SlideSound();
  void BellSound(int index);

 private:
  engine::Sequence Loading();
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  engine::SequenceHandle loading_;
};

}  // namespace Quorvale::ChainsNumber
