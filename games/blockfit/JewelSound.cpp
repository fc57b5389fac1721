/*
 * Loads the clips and plays them once each on request. LoadClips has to run first: an unloaded
 * clip is null, and PlayVFX passes over it in silence, as it does a missing source.
 */
#include "games/blockfit/JewelSound.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::BlockFit {

void JewelSound::LoadClips() {
  auto load = [](const char* name) { return engine::AudioClip::Load(std::string("sounds/blockfit/") + name); };
  touchShape = load("touchShape");
  fitShape = load("fitShape");
  destroyTile = load("destroyTile");
  loseGame = load("loseGame");
  notFitShape = load("notFitShape");
  button = load("button");
}

void JewelSound::PlayVFX(const std::shared_ptr<engine::AudioClip>& clip) {
  if (GM_Utils::sfx && audioS && clip) audioS->PlayOneShot(clip);
}

}  // namespace Quorvale::BlockFit
