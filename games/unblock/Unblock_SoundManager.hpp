#pragma once
// The game's sounds: the slide of a car, the button click, the three bells of the win stars and the
// background music, under the hub's switches.
#include <array>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::Unblock {

class Unblock_SoundManager : public engine::Behaviour {
 public:
  engine::AudioSource* sfxAudio = nullptr;
  engine::AudioSource* bgAudio = nullptr;
  std::shared_ptr<engine::AudioClip> slide, background, win, button;
  std::array<std::shared_ptr<engine::AudioClip>, 3> bells;

  static Unblock_SoundManager* Instance();
  static void ResetStatics() { instance_.Reset(); }

  void Start() override;
  void OnDestroy() override { instance_.Forget(this); }

  void ButtonSound();
  void SlideSound();
  void BellSound(int index);

 private:
  void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);
  static inline engine::SceneInstance<Unblock_SoundManager> instance_;
};

}  // namespace Quorvale::Unblock
