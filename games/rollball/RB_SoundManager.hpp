#pragma once
// The game's sound effects, loaded one clip a frame when the manager starts; every sound obeys the
// hub's sound-effects switch.
#include <array>
#include <memory>

#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Quorvale::RollBall {

class RB_SoundManager : public engine::SingletonComponent<RB_SoundManager> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  Clip slide, button, ballroll, ballstart, victory, suff;
  std::array<Clip, 3> bells{};
  Clip win;
  engine::AudioSource* sfx = nullptr;
  engine::AudioSource* ball = nullptr;

  void Start() override;
  void LoadSound();

  void ButtonSoundClicked();
  void SlideSound();
  void BellSound(int index);
  void StartBallSoundEffect();
  void PlayRollBall();
  void PlaySoundWin();
  void StopRollBall();

 private:
  engine::Sequence Loading();
  void Play(engine::AudioSource* source, const Clip& clip);
  engine::SequenceHandle loading_;
};

}  // namespace Quorvale::RollBall
