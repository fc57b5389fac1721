/*
 * Loads the game's clips once in Awake and plays them through one audio source, which it adds to
 * its own object when none was given.
 */
#include "games/tripletile/SoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

void SoundManager::Awake() {
  if (!sfx) sfx = &object().AddComponent<AudioSource>();
  button = AudioClip::Load("sounds/tripletile/button");
  Tesselot_clickTile = AudioClip::Load("sounds/tripletile/clickTile");
  Tesselot_mergeTile = AudioClip::Load("sounds/tripletile/mergeTile");
  Tesselot_win = AudioClip::Load("sounds/tripletile/win");
  Tesselot_lose = AudioClip::Load("sounds/tripletile/lose");
  Tesselot_reward = AudioClip::Load("sounds/tripletile/reward");
}

void SoundManager::PlayVFX(const std::shared_ptr<AudioClip>& clip) {
  // The hub's switch is read at each call, so a change applies from the next sound; a missing clip
  // is passed over silently.
  if (GM_Utils::sfx && sfx && clip) sfx->PlayOneShot(clip);
}

}  // namespace Quorvale::Tesselot
