#include "hub/services/HubSounds.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale {
using namespace engine;
namespace {
Ref<AudioSource> gSfx, gMusic;
bool gMusicPaused = false;  // paused by PauseMusic, to be resumed with the hub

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
  gMusicPaused = false;
  AudioSource& m = Source(gMusic, "HubMusic");
  if (GM_Utils::music) {
    if (!m.isPlaying()) {
      m.clip = AudioClip::Load("sounds/hub/music_loop");
      m.loop = true;
      m.volume = 0.5f;
      m.Play();
    }
  } else if (m.isPlaying()) {
    m.Stop();
  }
}

void HubSounds::PauseMusic() {
  if (!gMusic || !gMusic->isPlaying()) return;
  gMusic->Pause();
  gMusicPaused = true;
}

void HubSounds::ResumeMusic() {
  if (!gMusicPaused) return;
  gMusicPaused = false;
  if (!gMusic) return;
  if (GM_Utils::music)
    gMusic->UnPause();
  else
    gMusic->Stop();
}

void HubSounds::Reset() {
  gSfx = Ref<AudioSource>();
  gMusic = Ref<AudioSource>();
  gMusicPaused = false;
}

}  // namespace Quorvale
