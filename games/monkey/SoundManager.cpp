#include "games/monkey/SoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
GameController* CurrentLevel() { return GameManager::Exists() ? GameManager::Instance()->level() : nullptr; }
}  // namespace

void SoundManager::Start() {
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
  GameController* gc = CurrentLevel();
  return !(gc && gc->pause);
}

bool SoundManager::CanPlayInLevel() {
  GameController* gc = CurrentLevel();
  return gc && !gc->end && CanPlay();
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
