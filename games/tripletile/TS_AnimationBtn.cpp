/*
 * Plays the shared button sound on each click, if a sound manager exists.
 */
#include "games/tripletile/TS_AnimationBtn.hpp"

#include "games/tripletile/SoundManager.hpp"

namespace Quorvale::Tesselot {

void TS_AnimationBtn::OnPointerClick(engine::PointerEventData&) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayButton();
}

}  // namespace Quorvale::Tesselot
