#pragma once
// The phone's back key, one rule for every screen: it taps the button a player would use to back out.
// The buttons it looks at are those with a role that a tap at their middle would reach now, so nothing
// under an open popup counts. Of those it takes the first role of close, no thanks, back, home, pause,
// resume (the topmost of equals). A popup on top with none of them and a single button a tap reaches
// (a win's Next, a notice's OK) is left by that button; a screen with none (the hub menu) ignores the key.
#include <functional>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Button;
class SceneObject;

// What a button means to the back key: a way back out of a screen or a popup. A pause popup's resume
// is marked so that the key takes the popup's way out of the level (home, levels) before it: otherwise
// back would pause, then resume, then pause again.
enum class ButtonRole { None, Close, NoThanks, Back, Home, Pause, Resume };

// The role, carried on the button's object.
class BackKeyRole : public Component {
 public:
  ButtonRole role = ButtonRole::None;
};

// A screen's own answer to the key, for a screen whose way out is no button of its own (a game's menu
// that leaves for the hub). It answers while its object is shown, no button answers and no popup lies
// over it.
class BackKeyAction : public Component {
 public:
  std::function<void()> run;
};

class BackKey {
 public:
  static void SetAction(SceneObject& screen, std::function<void()> run);
  static void SetRole(Button& button, ButtonRole role);
  static ButtonRole RoleOf(const Button& button);
  // The button the back key would tap now; none when it would do nothing.
  static Button* Target();
  // The screen's action the key would run now instead (no button to press); none otherwise.
  static BackKeyAction* Action();
  // Taps it, as a finger would (its feedback and its listeners), or runs the screen's action; false
  // when there is neither.
  static bool Press();
  // Where a finger's tap would press the button now: its middle, when the button is active and
  // interactable, that point is on the frame and the topmost thing there belongs to the button.
  static std::optional<Vec2> TapPoint(Button& button);
};

}  // namespace engine
