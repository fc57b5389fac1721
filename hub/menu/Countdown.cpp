/*
 * Works out the seconds left from a stored start time, then counts them down on screen once a
 * second. StartCountdown sets timeWaiting and runs Tick, which finishes through End; a wait
 * already over reaches End inside the StartCountdown call itself.
 */
#include "hub/menu/Countdown.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Clock.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale {
using namespace engine;

int Countdown::SecondsLeft(const std::string& stored, int period) {
  auto start = Clock::Parse(stored);
  if (!start) return 0;
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Clock::Now() - *start).count();
  long long left = static_cast<long long>(period) - elapsed;
  // With a period of 3600, 600 seconds gone leave 3000, and a start 100 seconds ahead gives 3600,
  // not 3700. The max keeps the upper bound from falling below 0, which clamp does not allow.
  return static_cast<int>(std::clamp<long long>(left, 0, std::max(period, 0)));
}

std::string Countdown::Format(int seconds) {
  int h = seconds / 3600, rest = seconds % 3600;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, rest / 60, rest % 60);
  return buf;
}

void Countdown::Start() {
  if (timeText && !timer_.running()) timeText->SetText("00:00:00");
}

void Countdown::StartCountdown(const std::string& rewardKey, int /*timeTotal*/) {
  if (timer_.running()) Stop(timer_);
  // Runs before the key is read, so a start the handler stores there is the one counted from.
  if (onStartCountdownEvent) onStartCountdownEvent();
  if (!Store::HasKey(rewardKey)) Store::SetString(rewardKey, kLongAgo);
  timeWaiting = SecondsLeft(Store::GetString(rewardKey), timeRewad);
  isEnd = false;
  if (timeWaiting <= 0) {
    End();
    return;
  }
  timer_ = Run(Tick());
}

// Leaves the stored start alone and does not call onEndCoundownEvent.
void Countdown::StopCounting() {
  if (timer_.running()) Stop(timer_);
  if (timeText) timeText->SetText("00:00:00");
  isEnd = true;
}

Sequence Countdown::Tick() {
  for (;;) {
    Show();
    co_await Wait{1.f};
    timeWaiting -= 1;
    if (timeWaiting <= 0) {
      End();
      co_return;
    }
  }
}

void Countdown::Show() {
  if (timeText) timeText->SetText(Format(timeWaiting));
}

void Countdown::End() {
  if (timeText) timeText->SetText("00:00:00");
  isEnd = true;
  if (onEndCoundownEvent) onEndCoundownEvent();
}

}  // namespace Quorvale
