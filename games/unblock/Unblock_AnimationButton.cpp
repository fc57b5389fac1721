/*
 * Plays the button sound on a click, and does nothing when there is no sound manager.
 */
#include "games/unblock/Unblock_AnimationButton.hpp"

#include "games/unblock/Unblock_SoundManager.hpp"

namespace Quorvale::Unblock {

void Unblock_AnimationButton::OnPointerClick(engine::PointerEventData&) {
  if (auto* sound = Unblock_SoundManager::Instance()) sound->ButtonSound();
}

}  // namespace Quorvale::Unblock
