/*
 * Plays the colouring game's effects as one-shots on one source and its music as a loop on
 * another. The static calls work on the one shared instance and do nothing while there is none;
 * both sources must be assigned before Start, which loads the clips.
 */
#include "games/pixel/PaintSounds.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "games/pixel/Utils.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

void PaintSounds::Start() {
  coloredSound = AudioClip::Load("sounds/paint/coloured");
  clickButtonSound = AudioClip::Load("sounds/paint/tap");
  wandSound = AudioClip::Load("sounds/paint/wand");
  boomSound = AudioClip::Load("sounds/paint/bomb");
  winSound = AudioClip::Load("sounds/paint/win");
  music = AudioClip::Load("sounds/paint/music");
  if (backgroundSound) {
    backgroundSound->clip = music;
    backgroundSound->loop = true;
  }
}

// The member pointer lets each effect share these checks; a clip that has not been loaded is
// skipped.
void PaintSounds::Play(const std::shared_ptr<AudioClip> PaintSounds::*clip) {
  if (!Utils::sfx || !Exists()) return;
  PaintSounds* s = Instance();
  if (s && s->sfxSound && s->*clip) s->sfxSound->PlayOneShot(s->*clip);
}

void PaintSounds::SoundClickButton() { Play(&PaintSounds::clickButtonSound); }
void PaintSounds::PixelColoredSound() { Play(&PaintSounds::coloredSound); }
void PaintSounds::WandSoundPlay() { Play(&PaintSounds::wandSound); }
void PaintSounds::BoombSoundPlay() { Play(&PaintSounds::boomSound); }
void PaintSounds::WinSoundPlay() { Play(&PaintSounds::winSound); }

void PaintSounds::UpdateMUSIC() {
  if (!Exists()) return;
  PaintSounds* s = Instance();
  if (!s || !s->backgroundSound) return;
  if (Utils::music) {
    // Only a silent source is started, so repeated calls do not restart music that is already
    // running.
    if (!s->backgroundSound->isPlaying()) s->backgroundSound->Play();
  } else {
    s->backgroundSound->Stop();
  }
}

}  // namespace Quorvale::PixelArt
