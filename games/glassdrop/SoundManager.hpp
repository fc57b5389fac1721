#pragma once
// Every sound of the glass game. The first manager survives scene loads; later copies destroy
// themselves. Effects follow the hub's switch, except the two glass animation sounds, which follow
// the game's own one; idle-only sounds are dropped while the effect source still plays.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace Quorvale::Shardrop {

class SoundManager : public engine::SingletonComponent<SoundManager, engine::KeepFirst> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  static constexpr const char* kFolder = "sounds/glassdrop/";

  engine::Ref<engine::AudioSource> adsMusic, adsSound, effectSound;
  Clip glassChamThanh, glassBiDanhBay, soundClick, BongVaCham, LyVaCham, LyVo, woodCollider, StickManVuiVe,
      StickManTucGian, Win, Lose, BlinkStar, CollectCoin, bongVo, backgroundMusic, backgroundInGameMusic;
  bool Sound = true, Music = true;

  void Awake() override;
  void Start() override;

  void GlassInGroundUI();
  void GlassBiDanhBay();
  void Sound_BongVo();
  void Sound_BongVaCham();
  void Sound_LyVaCham();
  void Sound_LyVo();
  void Sound_GoVaCham();
  void SoundClickElement();
  void Sound_WinGame();
  void Sound_LoseGame();
  void Sound_BlinkStar();
  void Sound_CollectCoin();
  void Sound_StickManHappy();
  void Sound_StickManAngry();

  void PlaybackgroundGame();
  void PlayBackgroundMenu();
  void Stop();
  void OnOffMusic();
  void OnOffSound();
  void Save();

  std::string TypeName() const override { return "Shardrop.SoundManager"; }

 private:
  void Shot(engine::AudioSource* source, const Clip& clip, bool onlyWhenIdle);
  void PlayMusic(const Clip& clip);
  bool duplicate_ = false;
};

}  // namespace Quorvale::Shardrop
