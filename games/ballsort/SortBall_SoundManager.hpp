#pragma once
// The game's sounds, behind its own switch "Sort ball sfx" (the hub's sound flags do not gate them).
#include <memory>

#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_SoundManager : public engine::SingletonComponent<SortBall_SoundManager, engine::LatestOnWake> {
 public:
  static constexpr const char* SFX_KEY = "Sort ball sfx";

  engine::AudioSource* sfxAudio = nullptr;
  engine::AudioSource* effectAudio = nullptr;
  std::shared_ptr<engine::AudioClip> buttonClip, tapClip, winTubeClip, winGameClip, rewardedSound;

  static bool MUSIC() { return _music; }
  static void MUSIC(bool on);

  void LoadSound();
  void OnClickButtonSound();
  void OnClickTubeSound();
  void OnWinTubeSound();
  void OnWinGameSound();
  void RewardedSoundOn();

  void Awake() override;

 private:
  static inline bool _music = true;
  engine::Sequence LoadClips();
  void PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Quorvale::SortBall
