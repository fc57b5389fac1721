/*
 * Turns taps on pins into pulls and moves the pulled pins. RB_Touch finds the pin behind a tapped
 * object, lets the attempt judge the tap, calls ClickStick and then reports the pull back through
 * Take. ClickStick raises canMove, which CheckMove reads on physics steps, and schedules the pin's
 * removal.
 */
#include "games/pinpull/PB_StickBarrier.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_Utils.hpp"

namespace Quorvale::PinPull {

void PB_StickBarrier::Start() {
  rb = object().GetComponent<engine::Rigidbody2D>();
  if (!sr) sr = object().GetComponentInChildren<engine::SpriteRenderer>(true);
  startPos = {transform().position().x, transform().position().y};
  ApplySprite();
}

void PB_StickBarrier::ApplySprite() {
  PB_Loading* loading = PB_Loading::Instance();
  if (!loading || !sr) return;
  engine::SpriteRef skin = loading->GetPinSkin(PB_Utils::PINSKIN);
  if (!skin) return;
  // The new skin keeps the pin's old length and brings its own height, so the width is read before
  // the sprite and draw mode are replaced.
  float width =
      sr->drawMode == engine::SpriteDrawMode::Sliced ? sr->size.x : (sr->sprite ? sr->sprite->worldSize().x : 1.f);
  sr->sprite = skin;
  sr->drawMode = engine::SpriteDrawMode::Sliced;
  sr->size = {width, skin->worldSize().y};
}

void PB_StickBarrier::ClickStick() {
  if (canMove) return;
  canMove = true;
  // A pin tapped again after it left the view keeps its first removal time.
  if (pulled_) return;
  pulled_ = true;
  engine::Tweens::DelayedCall(*this, 7.f, [this] { object().SetActive(false); });
}

void PB_StickBarrier::CheckMove() {
  // A FREE pin stays where it is until the delayed call switches it off.
  if (direction != DIRECTION::OUT || !canMove || !rb) return;
  rb->SetVelocity(transform().right() * speed);
}

bool RB_Touch::TapOn(engine::SceneObject& hit) {
  try {
    PB_GameController* gc = PB_GameController::Instance();
    if (!hit.CompareTag("Stick_Barrie") && !hit.CompareTag("Stick_Head")) return false;
    PB_StickBarrier* pin = hit.GetComponent<PB_StickBarrier>();
    // The collider may sit on a child of the pin, so the search goes one parent up and no further.
    if (!pin && hit.parentObject()) pin = hit.parentObject()->GetComponent<PB_StickBarrier>();
    if (!pin) return false;
    // A pin outside a level's attempt answers as in one without a tutorial.
    static const Rules::Attempt kNoAttempt;
    const Rules::Attempt& attempt = gc ? *gc : kNoAttempt;
    // Pulled() is passed before ClickStick changes it, so a first pull is judged as new.
    const Rules::Tap tap = attempt.Answer(pin->MUSTPINHERE, pin->Pulled());
    if (tap == Rules::Tap::Ignored) return false;
    if (!pin->canMove)
      if (PB_SoundManager* s = PB_SoundManager::Instance()) s->PinClickedSound();
    pin->ClickStick();
    if (gc) gc->Take(tap, pin->MUSTPINHERE);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("RB_Touch: tap ignored: ") + e.what());
    return false;
  }
}

void RB_Touch::OnPointerDown2D() { TapOn(object()); }

}  // namespace Quorvale::PinPull
