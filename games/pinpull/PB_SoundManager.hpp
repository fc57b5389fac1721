#pragma once
// The game's sound effects; silent while the hub's sound switch is off.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "games/pinpull/SingletonComponent.hpp"

namespace Quorvale::PinPull {

class PB_SoundManager : public SingletonComponent<PB_SoundManager> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  Clip _pin, _button, _explosion, _yumming, _changeToGoodCandy, _angry, _dropCandyToMouth, _frozen, winPig, lose, winUI,
      getSkin;
  std::vector<Clip> _spawnCandy;
  engine::Ref<engine::AudioSource> sfx, background, sfx1, sfx2, ui;

  // Loads the clips from resources/sounds/pinpull/ and makes the sources when none are set.
  void Awake() override;

  void ButtonClickedSound();
  void PinClickedSound();
  void ChangeGoodCandySound();
  void SpawnCandySoundRandom();
  void ExplosionSound();
  void CandyReceiveSound();
  void FrozenSound();
  void AngrySound();
  void PlayWin();
  void WinUISound();
  void PlayLose();
  void GetSkin();
  void YummingSound();
  void StopYummingSound();
  void StopAudio();

  static constexpr const char* kFolder = "sounds/pinpull/";

 private:
  static void Shot(const engine::Ref<engine::AudioSource>& source, const Clip& clip);
  engine::Ref<engine::AudioSource> MakeSource(const std::string& name);
};

}  // namespace Quorvale::PinPull
