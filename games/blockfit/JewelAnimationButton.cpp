/*
 * Plays the button clip on each click, and stays silent while no JewelSound exists.
 */
#include "games/blockfit/JewelAnimationButton.hpp"

#include "games/blockfit/JewelSound.hpp"

namespace Quorvale::BlockFit {

void JewelAnimationButton::OnPointerClick(engine::PointerEventData&) {
  if (JewelSound* sound = JewelSound::Instance()) sound->PlayVFX(sound->button);
}

}  // namespace Quorvale::BlockFit
