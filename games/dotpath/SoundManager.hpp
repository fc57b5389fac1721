#pragma once
// The game's sounds: the click, the dot and the win effects while the hub's sound switch is on, and
// the background music.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Trazel {

class SoundManager : public engine::Behaviour {
 public:
  // The stored instance, else the one in the scene.
  static SoundManager* ins();

  engine::AudioSource* ads = nullptr;  // effects, on this object
  engine::AudioSource* backgroundAudioSource = nullptr;
  std::shared_ptr<engine::AudioClip> SelectedSound, Touch, Win, Music;

  void ClickSound();
  void TouchSound();
  void WinGameSound();
  void ButtonMusicOnOff();
  void PlayBackgroundMusic();
  void PauseBackgroundMusic();
  void StopBackgroundMusic();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void ResetStatics() { instance_ = nullptr; }

 private:
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
  static inline engine::Ref<SoundManager> instance_;
};

}  // namespace Trazel
