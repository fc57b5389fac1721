/*
 * Decides whether the game's effects and music may be heard. Effects are checked against the
 * switches and the level's state at each request, while the music keeps looping and is only muted,
 * so turning it back on does not restart it.
 */
#include "games/monkey/SoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

// Without a manager or a callback the level counts as not shown, not paused and not ended: a click
// may still sound, a level effect may not.
SoundManager::LevelNow SoundManager::Level() {
  const SoundManager* s = Exists() ? Instance() : nullptr;
  return s && s->levelNow ? s->levelNow() : LevelNow{};
}

void SoundManager::Start() {
  // Must come before SetMusic, which reads the isMusic loaded here.
  Utils::LoadData();
  if (!musicEffect) return;
  musicEffect->clip = AudioClip::Load("sounds/monkey/music");
  musicEffect->loop = true;
  musicEffect->Play();
  SetMusic(true);
}

bool SoundManager::MusicOn() { return GM_Utils::music && Utils::isMusic; }

void SoundManager::SetMusic(bool active) {
  if (musicEffect) musicEffect->SetMute(!(active && MusicOn()));
}

bool SoundManager::CanPlay() {
  if (!GM_Utils::sfx || !Utils::isSound) return false;
  return !Level().paused;
}

bool SoundManager::CanPlayInLevel() {
  const LevelNow l = Level();
  return l.shown && !l.ended && CanPlay();
}

void SoundManager::PlaySound(const std::string& clip) {
  if (!CanPlay() || !soundEffect) return;
  if (auto c = AudioClip::Load("sounds/monkey/" + clip)) soundEffect->PlayOneShot(c);
}

void SoundManager::Delete() {
  if (soundEffect) soundEffect->Stop();
  if (musicEffect) musicEffect->Stop();
  Destroy(object());
}

}  // namespace Quorvale::Monkey
