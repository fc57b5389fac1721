/*
 * Loads the game's clips and plays them through a few audio sources, so that sounds on different
 * sources do not share one player. Awake fills in clips and sources, and must have run before a
 * sound is heard. Short effects go through Shot; the eating sound is set as the source's own clip
 * because it has to be stopped later.
 */
#include "games/pinpull/PB_SoundManager.hpp"

#include "engine/core/Random.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::PinPull {

namespace {
PB_SoundManager::Clip Load(const char* name) {
  return engine::AudioClip::Load(std::string(PB_SoundManager::kFolder) + name);
}
}  // namespace

engine::Ref<engine::AudioSource> PB_SoundManager::MakeSource(const std::string& name) {
  engine::SceneObject& o = engine::SceneObject::Create(name, object());
  auto& s = o.AddComponent<engine::AudioSource>();
  s.playOnAwake = false;
  return engine::Ref<engine::AudioSource>(s);
}

void PB_SoundManager::Awake() {
  SingletonComponent::Awake();
  // The first clip stands for the whole set, so a repeated Awake does not load again or add the
  // spawn sounds twice.
  if (!_pin) {
    _pin = Load("pin");
    _button = Load("button");
    _explosion = Load("explosion");
    _yumming = Load("yumming");
    _changeToGoodCandy = Load("change_good_candy");
    _angry = Load("angry");
    _dropCandyToMouth = Load("drop_candy_to_mouth");
    _frozen = Load("frozen");
    winPig = Load("win_pig");
    lose = Load("lose");
    winUI = Load("win_ui");
    getSkin = Load("get_skin");
    for (const char* n : {"spawn_candy_0", "spawn_candy_1", "spawn_candy_2"}) _spawnCandy.push_back(Load(n));
  }
  // A source that is already set is kept; the others are made as children of this object.
  if (!sfx) sfx = MakeSource("sfx");
  if (!background) background = MakeSource("background");
  if (!sfx1) sfx1 = MakeSource("sfx1");
  if (!sfx2) sfx2 = MakeSource("sfx2");
  if (!ui) ui = MakeSource("ui");
}

void PB_SoundManager::Shot(const engine::Ref<engine::AudioSource>& source, const Clip& clip) {
  // GM_Utils::sfx is the sound switch, while the member sfx is a source. A missing source or clip
  // is silent.
  if (!GM_Utils::sfx || !source || !clip) return;
  source->PlayOneShot(clip);
}

void PB_SoundManager::ButtonClickedSound() { Shot(sfx, _button); }
void PB_SoundManager::PinClickedSound() { Shot(sfx2, _pin); }
void PB_SoundManager::ChangeGoodCandySound() { Shot(sfx, _changeToGoodCandy); }
void PB_SoundManager::SpawnCandySoundRandom() {
  if (const Clip* c = engine::Random::Pick(_spawnCandy)) Shot(sfx1, *c);
}
void PB_SoundManager::ExplosionSound() { Shot(sfx2, _explosion); }
void PB_SoundManager::CandyReceiveSound() { Shot(sfx2, _dropCandyToMouth); }
void PB_SoundManager::FrozenSound() { Shot(sfx2, _frozen); }
void PB_SoundManager::AngrySound() { Shot(sfx1, _angry); }
void PB_SoundManager::PlayWin() { Shot(ui, winPig); }
void PB_SoundManager::WinUISound() { Shot(ui, winUI); }
void PB_SoundManager::PlayLose() { Shot(ui, lose); }
void PB_SoundManager::GetSkin() { Shot(sfx, getSkin); }

void PB_SoundManager::YummingSound() {
  if (!GM_Utils::sfx || !sfx) return;
  sfx->clip = _yumming;
  sfx->Play();
}

void PB_SoundManager::StopYummingSound() {
  // Callers stop the sound without knowing whether it plays, so nothing happens unless the source
  // still holds that clip. Clearing it below makes a second stop do nothing.
  if (!GM_Utils::sfx || !sfx || !sfx->clip || sfx->clip != _yumming) return;
  sfx->Stop();
  sfx->clip = nullptr;
}

void PB_SoundManager::StopAudio() {
  if (GM_Utils::sfx && sfx) sfx->Stop();
}

}  // namespace Quorvale::PinPull
