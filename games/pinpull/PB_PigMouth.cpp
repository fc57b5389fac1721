/*
 * Turns what touches the triggers around the pig into game events, sounds and pig states. The
 * rules decide what an object means to the mouth; the controller then hears of it, the pig reacts,
 * and the object is switched off if the mouth takes it. A candy also starts a short timer, which
 * Update follows from swallowing to chewing or anger.
 */
#include "games/pinpull/PB_PigMouth.hpp"

#include <optional>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "games/pinpull/PB_Candy.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_PigController.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/rules/PinAttempt.hpp"

namespace Quorvale::PinPull {

namespace {
bool AttemptLost() {
  PB_GameController* gc = PB_GameController::Instance();
  return gc && gc->Lost();
}
}  // namespace

void PB_PigMouth::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& o = other.object();
  const PB_Candy* candy = o.CompareTag("Candy") ? o.GetComponent<PB_Candy>() : nullptr;
  const std::optional<Rules::Event> got = Rules::MouthReceives(o.tag(), candy && candy->GOOD());
  // Objects the rules give no event for pass without sound or reaction.
  if (!got) return;
  PB_SoundManager* s = PB_SoundManager::Instance();
  switch (*got) {
    case Rules::Event::BombEaten:
      if (s) s->ExplosionSound();
      break;
    case Rules::Event::IceEaten:
      if (s) s->FrozenSound();
      break;
    case Rules::Event::CandyEaten:
    case Rules::Event::GreyCandyEaten:
      if (s) {
        s->StopYummingSound();
        s->CandyReceiveSound();
      }
      isFallingToMouth = true;
      // A further candy restarts the wait, even while the pig is already chewing.
      timeFirst = engine::Time::time();
      break;
    default:
      break;
  }
  if (PB_GameController* gc = PB_GameController::Instance()) gc->Happen(*got);
  if (const char* state = Rules::PigStateFor(*got); state && pigController) pigController->SetAnimation(state);
  if (Rules::MouthTakes(*got)) o.SetActive(false);
}

void PB_PigMouth::Angry() {
  // Update can come here every frame after a loss, so the flag keeps the sound to a single play.
  if (playAngry) return;
  if (PB_SoundManager* s = PB_SoundManager::Instance()) {
    s->StopYummingSound();
    s->AngrySound();
  }
  if (pigController) pigController->SetAnimation(PB_PigController::ANGRY);
  playAngry = true;
}

void PB_PigMouth::Update() {
  float now = engine::Time::time();
  if (isEating && !isFallingToMouth) {
    bool lost = AttemptLost();
    // After a loss the chewing runs on until more than 2 s have passed since it began; without a
    // loss it goes on.
    if (now - timeStartEating > 2 && lost) {
      isEating = false;
      if (PB_SoundManager* s = PB_SoundManager::Instance()) s->StopYummingSound();
      if (pigController) pigController->SetAnimation(PB_PigController::IDLE);
    }
    if (lost && pigController && pigController->GetCurrentState() == PB_PigController::ANGRY) Angry();
    return;
  }
  if (!isFallingToMouth) return;
  // With the default of 0.3 s, a candy caught at 10.0 starts the chewing on the first frame after
  // 10.3.
  if (!(now - timeFirst > timeBtwEating)) return;
  if (AttemptLost()) {
    Angry();
    return;
  }
  if (PB_SoundManager* s = PB_SoundManager::Instance()) s->YummingSound();
  isEating = true;
  if (pigController) pigController->SetAnimation(PB_PigController::CHEWING);
  isFallingToMouth = false;
  timeStartEating = now;
}

void PB_PigDetectMouth::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& o = other.object();
  // Pins and bombs near the pig do not open its mouth.
  if (o.CompareTag("Stick_Barrie") || o.CompareTag("Stick_Head") || o.CompareTag("Bomb")) return;
  PB_GameController* gc = PB_GameController::Instance();
  if (gc && gc->isEnd) return;
  if (pigController) pigController->SetAnimation(PB_PigController::OPEN);
}

void PB_BottomDeathDetect::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.object().CompareTag("Candy")) return;
  if (PB_GameController* gc = PB_GameController::Instance()) {
    gc->CollectGemsOut();
    // Out of the level for good: it no longer falls through the world.
    other.object().SetActive(false);
  }
}

}  // namespace Quorvale::PinPull
