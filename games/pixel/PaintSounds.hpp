#pragma once
// The game's sound player: painted cell, click, wand, bomb and win on the effects source, and the
// music, each only while the game's copy of its switch is on.
#include <memory>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::PixelArt {

class PaintSounds : public engine::SingletonComponent<PaintSounds> {
 public:
  engine::AudioSource* sfxSound = nullptr;
  engine::AudioSource* backgroundSound = nullptr;
  std::shared_ptr<engine::AudioClip> coloredSound, clickButtonSound, wandSound, boomSound, winSound, music;

  void Start() override;

  static void SoundClickButton();
  static void PixelColoredSound();
  static void WandSoundPlay();
  static void BoombSoundPlay();
  static void WinSoundPlay();
  static void UpdateMUSIC();

 private:
  static void Play(const std::shared_ptr<engine::AudioClip> PaintSounds::*clip);
};

}  // namespace Quorvale::PixelArt
