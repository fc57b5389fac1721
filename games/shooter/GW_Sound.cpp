/*
 * Plays one random clip at start, or nothing when the component is disabled, sound is off, or
 * source or clips are missing.
 */
#include "games/shooter/GW_Sound.hpp"

#include "engine/core/Random.hpp"
#include "games/shooter/GW_Utils.hpp"

namespace Quorvale::Gunwick {

void Sound::Start() {
  if (!enabled() || !Utils::isSound || !audioSource || clips.empty()) return;
  audioSource->PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace Quorvale::Gunwick
