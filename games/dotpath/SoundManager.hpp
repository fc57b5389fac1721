#pragma once
// The game's sounds: the click, the dot and the win effects while the hub's sound switch is on, and
// the background music.
#include <functional>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Trazel {

class SoundManager : public engine::SingletonComponent<SoundManager> {
 public:
  engine::AudioSource* ads = nullptr;  // effects, on this object
  engine::AudioSource* backgroundAudioSource = nullptr;
  std::shared_ptr<engine::AudioClip> SelectedSound, Touch, Win, Music;
  // The music switch's own state and icon (the template wires the game manager's SetMusic).
  std::function<void()> musicSwitched;

  void ClickSound();
  void TouchSound();
  void WinGameSound();
  void ButtonMusicOnOff();
  void PlayBackgroundMusic();
  void PauseBackgroundMusic();
  void StopBackgroundMusic();

  void Awake() override;
  static void ResetStatics() { ResetInstance(); }

 private:
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Trazel
