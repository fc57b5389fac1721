#include "games/pinpull/PB_PigMouth.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "games/pinpull/PB_Candy.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_PigController.hpp"
#include "games/pinpull/PB_SoundManager.hpp"

namespace Quorvale::PinPull {

namespace {
bool AttemptLost() {
  PB_GameController* gc = PB_GameController::Instance();
  return gc && gc->Lost();
}
void LoseCall() {
  if (PB_GameController* gc = PB_GameController::Instance()) gc->WIN(false);
}
}  // namespace

void PB_PigMouth::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& o = other.object();
  PB_PigController* pig = pigController.get();
  auto animate = [pig](const char* state) {
    if (pig) pig->SetAnimation(state);
  };
  if (o.CompareTag("Bomb")) {
    if (PB_SoundManager* s = PB_SoundManager::Instance()) s->ExplosionSound();
    LoseCall();
    animate(PB_PigController::BOMB);
  } else if (o.CompareTag("Candy")) {
    if (PB_SoundManager* s = PB_SoundManager::Instance()) {
      s->StopYummingSound();
      s->CandyReceiveSound();
    }
    isFallingToMouth = true;
    timeFirst = engine::Time::time();
    PB_Candy* candy = o.GetComponent<PB_Candy>();
    if (candy && candy->GOOD()) {
      if (PB_GameController* gc = PB_GameController::Instance()) gc->CollectGem();
    } else {
      LoseCall();
      animate(PB_PigController::ANGRY);
    }
    o.SetActive(false);
  } else if (o.CompareTag("Ice")) {
    animate(PB_PigController::ICE);
    if (PB_SoundManager* s = PB_SoundManager::Instance()) s->FrozenSound();
    LoseCall();
    o.SetActive(false);
  } else if (o.CompareTag("Axit") || o.CompareTag("BigCandy")) {
    LoseCall();
    animate(PB_PigController::ANGRY);
    o.SetActive(false);
  }
}

void PB_PigMouth::Angry() {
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
    if (now - timeStartEating > 2 && lost) {
      isEating = false;
      if (PB_SoundManager* s = PB_SoundManager::Instance()) s->StopYummingSound();
      if (pigController) pigController->SetAnimation(PB_PigController::IDLE);
    }
    if (lost && pigController && pigController->GetCurrentState() == PB_PigController::ANGRY) Angry();
    return;
  }
  if (!isFallingToMouth) return;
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
