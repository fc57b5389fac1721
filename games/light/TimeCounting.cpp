#include "games/light/TimeCounting.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "games/light/SoundManager.hpp"
#include "games/light/rules/LightClockText.hpp"
#include "hub/services/AdService.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {

void TimeCounting::SetTime(int32_t t) {
  TimeCount = t;
  isContinueCounting = true;
  ShowTime();
}

void TimeCounting::ShowTime() {
  if (!timeText) return;
  if (auto text = ClockText(TimeCount, format)) timeText->text = *text;
}

void TimeCounting::Update() {
  // An advertisement over the screen (the interstitial of a level just joined, a video) hides the board:
  // no time is lost behind it.
  if (AdService::Showing()) return;
  Advance(engine::Time::deltaTime());
}

void TimeCounting::Advance(float dt) {
  if (!isContinueCounting || TimeCount <= 0) return;
  time -= dt;
  if (time >= 0) return;
  time = 1.f;
  TimeCount -= 1;
  ShowTime();
  if (TimeCount <= 9)
    if (auto* s = SoundManager::Instance()) s->ClockSound();
  if (TimeCount <= 0 && actionAfterEndCount) {
    auto action = actionAfterEndCount;  // the action may replace itself
    action();
  }
}

}  // namespace Quorvale::Brenlow::Puzzle::UI
