#pragma once
// An hh:mm:ss timer that counts down from a time stored under a key, so that closing the panel or
// the app loses no time: the time left is worked out again from the stored start on every start.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Text;
}

namespace Quorvale {

class Countdown : public engine::Behaviour {
 public:
  // Stored when the key is missing: a start so far back that the countdown is over at once.
  static constexpr const char* kLongAgo = "1000-01-01T01:01:01Z";

  engine::Text* timeText = nullptr;
  int timeRewad = 3600;
  bool isEnd = false;
  int timeWaiting = 0;
  std::function<void()> onEndCoundownEvent;
  std::function<void()> onStartCountdownEvent;

  void StartCountdown(const std::string& rewardKey, int timeTotal);
  void StopCounting();

  // The seconds left of `period` after a start stored as `stored`, never below 0 nor above the period
  // (a clock set back must not lengthen the wait); a text that is no time counts as long elapsed.
  static int SecondsLeft(const std::string& stored, int period);
  static std::string Format(int seconds);  // 3599 -> "00:59:59"

  void Start() override;

 private:
  engine::Sequence Tick();
  void Show();
  void End();
  engine::SequenceHandle timer_;
};

}  // namespace Quorvale
