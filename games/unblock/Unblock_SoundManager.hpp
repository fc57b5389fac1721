#pragma once
// The game's sounds: the slide of a car, the button click, the three bells of the win stars and the
// background music, under the hub's switches.
#include <array>
#include <memory>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::Unblock {

class Unblock_SoundManager : public engine::SingletonComponent<Unblock_SoundManager, engine::LatestOrFound> {
 public:
  engine::AudioSource* sfxAudio = nullptr;
  engine::AudioSource* bgAudio = nullptr;
  std::shared_ptr<engine::AudioClip> slide, background, win, button;
  std::array<std::shared_ptr<engine::AudioClip>, 3> bells;

  static void ResetStatics() { ResetInstance(); }

  void Start() override;

  void ButtonSound();
  void SlideSound();
  void BellSound(int index);

 private:
  void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Quorvale::Unblock
