/*
 * Holds the pig's current state and turns a state name into animation tracks. The mouth and the
 * progress both go through SetAnimation, which refuses a change once a locking state is reached,
 * so the first of bomb, win or ice stays. PlayState keeps no state of its own, so the end screens
 * use it on their own skeleton.
 */
#include "games/pinpull/PB_PigController.hpp"

#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_ProgressCollect.hpp"
#include "games/pinpull/PB_SoundManager.hpp"

namespace Quorvale::PinPull {

bool PB_PigController::IsLocked(const std::string& state) { return state == BOMB || state == WIN || state == ICE; }

int PB_PigController::GetOrder(const std::string& s) {
  if (s == WIN) return 11;
  if (s == BOMB) return 10;
  if (s == ANGRY) return 9;
  return 8;
}

void PB_PigController::PlayState(engine::SkeletonAnimation& skeleton, const std::string& animation, bool loop,
                                 float timeScale, bool plainLoops) {
  // The reaction animations play once, cut short, then loop a window of themselves.
  struct Window {
    const char* name;
    float firstEnd, loopStart, loopEnd;
  };
  // Times are seconds within one animation: WIN plays from 0 to about 2.63 once, then repeats from
  // 2.67 to 5.33.
  static const Window windows[] = {{ANGRY, 3.9666667f, 4.0f, 5.3333335f},
                                   {BOMB, 1.9666667f, 2.0f, 4.0f},
                                   {WIN, 2.6333334f, 2.6666667f, 5.3333335f},
                                   {ICE, 1.3f, 1.3333334f, 4.0f}};
  skeleton.timeScale = timeScale;
  skeleton.animationState().ClearTracks();
  skeleton.skeleton().SetToSetupPose();
  const Window* w = nullptr;
  for (const Window& c : windows)
    if (animation == c.name) w = &c;
  if (w) {
    auto first = skeleton.animationState().SetAnimation(0, animation, false);
    if (first) first->animationEnd = w->firstEnd;
    // Queued behind the first entry on the same track; `loop` applies here, while the first part
    // never loops.
    auto window = skeleton.animationState().AddAnimation(0, animation, loop, 0);
    if (window) {
      window->animationStart = w->loopStart;
      window->animationEnd = w->loopEnd;
      window->timeScale = timeScale;
    }
  } else {
    skeleton.animationState().SetAnimation(0, animation, plainLoops);
  }
}

bool PB_PigController::SetAnimation(const std::string& animation, bool loop, float timeScale) {
  if (IsLocked(currentState) || animation == currentState) return false;
  if (skeleton) PlayState(*skeleton, animation, loop, timeScale, true);
  if (animation == WIN)
    if (PB_SoundManager* s = PB_SoundManager::Instance()) s->PlayWin();
  currentState = animation;
  return true;
}

void PB_PigController::SetProgress(int value) {
  // The win is checked again after the 2 s because the attempt can still be lost meanwhile. The
  // display below is updated at once, and its win screen comes at 4 s, so the cheer starts 2 s
  // before it.
  if (value == 100)
    engine::Tweens::DelayedCall(*this, 2.f, [this] {
      if (attempt && attempt->isWin) {
        if (PB_SoundManager* s = PB_SoundManager::Instance()) s->StopYummingSound();
        SetAnimation(WIN);
      }
    });
  if (progress) progress->SetProgress(value);
}

void PB_PigController::Start() {
  SetAnimation(IDLE);
  if (PB_SoundManager* s = PB_SoundManager::Instance()) s->StopYummingSound();
}

}  // namespace Quorvale::PinPull
