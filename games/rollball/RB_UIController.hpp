#pragma once
// The game screen around the board: level and move texts, the doors that close over every level
// change, pause, help, skip, back, undo, home, the win panel and the rate popup.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorvale {
class GM_Rate;
}

namespace Quorvale::RollBall {

class RB_Win;
class RB_Tutorial;

class RB_UIController : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  engine::Text* nameLevel = nullptr;
  engine::Image* splash = nullptr;
  engine::Transform* buttonContinue = nullptr;
  engine::SceneObject* pauseScreen = nullptr;
  RB_Win* win = nullptr;
  RB_Tutorial* tutorial = nullptr;
  engine::Transform* windowLeft = nullptr;
  engine::Transform* windowRight = nullptr;
  engine::Text* movementCount = nullptr;
  // The play screen's bars: the board fits between them.
  engine::RectTransform* topBar = nullptr;
  engine::RectTransform* bottomBar = nullptr;
  GM_Rate* ratebox = nullptr;
  // Shown when a level file cannot be used: its reason, the next level and home.
  engine::SceneObject* levelError = nullptr;
  engine::Text* levelErrorText = nullptr;

  static constexpr float kClosedFactor = 2.52f;
  static constexpr float kOpenFactor = 10.f;

  void SequenceCloseAndOpen(Action ac1, Action ac2);
  void CloseDoor(Action ac1);
  void OpenDoor(Action ac2);
  void ActionDelay(Action ac, float time);
  void UpdateTextLevel(int32_t level);
  void UpdateMovementCount(int value);
  void OpenWin();
  void OpenTutorial();
  void OpenSplashScreen();
  void ShowLevelError(int level);
  void HideLevelError();

  void Next();
  void Back();
  void PreviousMovement();
  void OpenPause();
  void ContinueGame();
  void Home();
  void NextAfterError();

 private:
  void StopDoors();
  void MoveDoors(float factor, float seconds, Action onLeft);
  engine::Tween reopen_;
};

}  // namespace Quorvale::RollBall
