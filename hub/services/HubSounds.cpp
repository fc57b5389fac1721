#include "hub/services/HubSounds.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameTable.hpp"

namespace Quorvale {
using namespace engine;
namespace {
Ref<AudioSource> gSfx, gMusic;
bool gMusicPaused = false;   // waiting for the hub's screen, to go on there
bool gGameHasMusic = false;  // a game with music of its own is shown

AudioSource& Source(Ref<AudioSource>& ref, const char* name) {
  if (!ref) {
    // One persistent object carries the hub's sources across scene loads.
    SceneObject& o = SceneObject::Create(name);
    SceneManager::DontDestroyOnLoad(o);
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    ref = Ref<AudioSource>(&s);
  }
  return *ref;
}
}  // namespace

void HubSounds::PlaySfx(const std::string& clipPath) {
  if (!GM_Utils::sfx) return;
  Source(gSfx, "HubSfx").PlayOneShot(AudioClip::Load(clipPath));
}

void HubSounds::PlayClick() { PlaySfx("sounds/hub/click"); }
void HubSounds::PlayCoin() { PlaySfx("sounds/hub/coin"); }
void HubSounds::PlaySpinTick() { PlaySfx("sounds/hub/spin_tick"); }
void HubSounds::PlayWin() { PlaySfx("sounds/hub/win"); }
void HubSounds::PlayPopup() { PlaySfx("sounds/hub/popup"); }
void HubSounds::PlayError() { PlaySfx("sounds/hub/error"); }

void HubSounds::StartSpinningSound() {
  if (!GM_Utils::sfx) return;
  AudioSource& s = Source(gSfx, "HubSfx");
  s.clip = AudioClip::Load("sounds/hub/spin_tick");
  s.loop = true;
  s.Play();
}

void HubSounds::StopSpinningSound() {
  if (!gSfx) return;
  gSfx->Stop();
  gSfx->clip = nullptr;
  gSfx->loop = false;
}

bool HubSounds::IsSpinningSoundPlaying() { return gSfx && gSfx->loop && gSfx->clip && gSfx->isPlaying(); }

void HubSounds::RefreshMusic() {
  AudioSource& m = Source(gMusic, "HubMusic");
  if (!GM_Utils::music) {
    m.Stop();
    gMusicPaused = false;
    return;
  }
  // A game with music of its own keeps it: switched on meanwhile, the loop waits for the hub.
  if (gGameHasMusic) {
    gMusicPaused = true;
    return;
  }
  gMusicPaused = false;
  if (!m.isPlaying()) {
    m.clip = AudioClip::Load("sounds/hub/music_loop");
    m.loop = true;
    m.volume = 0.5f;
    m.Play();
  }
}

void HubSounds::ShowingGame(const std::string& game) {
  const GameRow* row = GameTable::Find(game);
  if (!row || !row->ownMusic) return;  // played to the hub's music
  gGameHasMusic = true;
  if (!gMusic || !gMusic->isPlaying()) return;
  gMusic->Pause();
  gMusicPaused = true;
}

void HubSounds::ShowingHub() {
  gGameHasMusic = false;
  if (!gMusicPaused) return;
  gMusicPaused = false;
  if (!gMusic) return;
  if (!GM_Utils::music) {
    gMusic->Stop();
    return;
  }
  gMusic->UnPause();
  if (!gMusic->isPlaying()) RefreshMusic();  // switched on while the game was shown: from the start
}

void HubSounds::Reset() {
  gSfx = Ref<AudioSource>();
  gMusic = Ref<AudioSource>();
  gMusicPaused = false;
  gGameHasMusic = false;
}

}  // namespace Quorvale
