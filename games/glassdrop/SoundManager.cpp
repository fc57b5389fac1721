/*
 * Loads the game's clips and plays them through three audio sources, one for music and two for
 * effects. Awake builds sources and clips, then Start claims the instance and copies the saved
 * switches from Controller. After that, each effect method checks a switch and passes its clip to
 * Shot, while both music methods go through PlayMusic. The two OnOff methods flip the local copies
 * and write them back with Save.
 */
#include "games/glassdrop/SoundManager.hpp"

#include "engine/core/Scene.hpp"
#include "games/glassdrop/Controller.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Shardrop {

namespace {
SoundManager::Clip Load(const char* name) { return engine::AudioClip::Load(std::string(SoundManager::kFolder) + name); }
}  // namespace

void SoundManager::Awake() {
  // A later copy stops before creating anything, so its sources stay null and Shot and PlayMusic
  // do nothing on it until Start destroys it.
  if (Instance() && Instance() != this) {
    duplicate_ = true;
    return;
  }
  // Each source sits on its own child object, so stopping the music leaves effects alone, and a
  // stickman sound on effectSound does not make adsSound count as busy.
  auto source = [this](const char* name) {
    auto& s = engine::SceneObject::Create(name, object()).AddComponent<engine::AudioSource>();
    s.playOnAwake = false;
    return engine::Ref<engine::AudioSource>(s);
  };
  adsMusic = source("adsMusic");
  adsMusic->loop = true;
  adsMusic->volume = 0.6f;
  adsSound = source("adsSound");
  effectSound = source("effectSound");
  glassChamThanh = Load("glass_ground");
  glassBiDanhBay = Load("glass_knocked");
  soundClick = Load("click");
  BongVaCham = Load("ball_bounce");
  LyVaCham = Load("glass_knock");
  LyVo = Load("glass_break");
  woodCollider = Load("wood");
  StickManVuiVe = Load("stickman_happy");
  StickManTucGian = Load("stickman_angry");
  Win = Load("win");
  Lose = Load("lose");
  BlinkStar = Load("star");
  CollectCoin = Load("coin");
  bongVo = Load("ball_pop");
  backgroundMusic = Load("music_menu");
  backgroundInGameMusic = Load("music_game");
}

void SoundManager::Start() {
  if (duplicate_) {
    engine::Destroy(object());
    return;
  }
  SetInstance();
  engine::SceneManager::DontDestroyOnLoad(object());
  // Called before the switches are copied, so anything it changes in them is picked up. The copy
  // is made once, as this object survives scene loads.
  if (Controller::Instance()) Controller::Instance()->getPlayer();
  Sound = Controller::sound;
  Music = Controller::music;
  if (adsMusic) {
    // Gives the source a clip from the outset, so OnOffMusic has something to play even before
    // PlayMusic has chosen one.
    adsMusic->clip = backgroundMusic;
    adsMusic->Stop();
  }
}

void SoundManager::Shot(engine::AudioSource* source, const Clip& clip, bool onlyWhenIdle) {
  if (!source || !clip) return;
  if (onlyWhenIdle && source->isPlaying()) return;
  source->PlayOneShot(clip);
}

void SoundManager::GlassInGroundUI() {
  if (Sound) Shot(adsSound.get(), glassChamThanh, true);
}
void SoundManager::GlassBiDanhBay() {
  if (Sound) Shot(adsSound.get(), glassBiDanhBay, true);
}
void SoundManager::Sound_BongVo() {
  if (GM_Utils::sfx) Shot(adsSound.get(), bongVo, false);
}
// Contact sounds pass true: a ball that touches several times within one clip is heard once, and a
// contact during the break sound is dropped.
void SoundManager::Sound_BongVaCham() {
  if (GM_Utils::sfx) Shot(adsSound.get(), BongVaCham, true);
}
void SoundManager::Sound_LyVaCham() {
  if (GM_Utils::sfx) Shot(adsSound.get(), LyVaCham, true);
}
void SoundManager::Sound_LyVo() {
  if (GM_Utils::sfx) Shot(adsSound.get(), LyVo, false);
}
void SoundManager::Sound_GoVaCham() {
  if (GM_Utils::sfx) Shot(adsSound.get(), woodCollider, true);
}
void SoundManager::SoundClickElement() {
  if (GM_Utils::sfx) Shot(adsSound.get(), soundClick, false);
}
void SoundManager::Sound_WinGame() {
  if (GM_Utils::sfx) Shot(adsSound.get(), Win, false);
}
void SoundManager::Sound_LoseGame() {
  if (GM_Utils::sfx) Shot(adsSound.get(), Lose, false);
}
void SoundManager::Sound_BlinkStar() {
  if (GM_Utils::sfx) Shot(adsSound.get(), BlinkStar, false);
}
void SoundManager::Sound_CollectCoin() {
  if (GM_Utils::sfx) Shot(adsSound.get(), CollectCoin, false);
}
void SoundManager::Sound_StickManHappy() {
  if (GM_Utils::sfx) Shot(effectSound.get(), StickManVuiVe, false);
}
void SoundManager::Sound_StickManAngry() {
  if (GM_Utils::sfx) Shot(effectSound.get(), StickManTucGian, false);
}

void SoundManager::PlayMusic(const Clip& clip) {
  // The game's own music switch holds too: switched off in its menu, no level starts the music again.
  if (!GM_Utils::music || !Music || !adsMusic) return;
  // Asking for the clip already playing leaves it running, so going from level to level does not
  // restart the music.
  if (adsMusic->isPlaying() && adsMusic->clip == clip) return;
  adsMusic->clip = clip;
  adsMusic->Play();
}
void SoundManager::PlaybackgroundGame() { PlayMusic(backgroundInGameMusic); }
void SoundManager::PlayBackgroundMenu() { PlayMusic(backgroundMusic); }
void SoundManager::Stop() {
  if (adsMusic) adsMusic->Stop();
}
void SoundManager::OnOffMusic() {
  // The old value decides the action, because Music has already been flipped by then.
  bool wasOn = Music;
  Music = !Music;
  if (adsMusic) {
    if (wasOn)
      adsMusic->Pause();
    else
      adsMusic->Play();
  }
  Save();
}
void SoundManager::OnOffSound() {
  Sound = !Sound;
  Save();
}
// Writes both switches whichever one changed, keeping Controller's values equal to the local
// copies.
void SoundManager::Save() {
  Controller::SOUND(Sound);
  Controller::MUSIC(Music);
}

}  // namespace Quorvale::Shardrop
