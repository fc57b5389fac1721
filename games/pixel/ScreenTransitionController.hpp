#pragma once
// The two full screens of the game ("main" with the picture menus, "game" with the colouring screen)
// and the switcher that slides them sideways: a forward change sends the old screen out to the left
// and brings the new one in from the right, a back change the other way round.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::PixelArt {

class Screen : public engine::Behaviour {
 public:
  std::string id;
  virtual void Initialize() {}
  virtual void OnShowing(const std::string&) {}
  engine::RectTransform* RectT() const;
};

class ScreenTransitionController : public engine::SingletonComponent<ScreenTransitionController> {
 public:
  static constexpr const char* MainScreenId = "main";
  static constexpr const char* GameScreenId = "game";

  float animationSpeed = 350;  // milliseconds
  std::vector<Screen*> screens;
  Screen* currentScreen = nullptr;
  bool isAnimating = false;
  std::function<void(const std::string& from, const std::string& to)> OnSwitchingScreens;
  std::function<void(const std::string&)> OnShowingScreen;

  float AnimationSpeed() const { return animationSpeed; }
  std::string CurrentScreenId() const { return currentScreen ? currentScreen->id : std::string(); }

  void Start() override;
  void Show(const std::string& id, bool back, bool animate, std::function<void()> onTweenFinished = {},
            const std::string& data = "");
  // Menu screens: rectangles without screen records.
  void TransitionScreens(engine::RectTransform* fromScreen, engine::RectTransform* toScreen, bool back, bool animate);
  void SetOffScreen(engine::RectTransform& rect);
  void HideScreen(engine::RectTransform* rect, bool animate, bool back, std::function<void()> done);
  void ShowScreen(engine::RectTransform* rect, bool animate, bool back, std::function<void()> done);
  void TransitionScreen(engine::RectTransform& rect, float fromX, float toX, bool animate, std::function<void()> done);
  Screen* GetScreenInfo(const std::string& id) const;
  static float GetWidth(const engine::RectTransform& rect);
  void SetIsAnimating(bool v) { isAnimating = v; }

 private:
  void ShowScreen(Screen* screen, bool animate, bool back, std::function<void()> done, const std::string& data);
};

// Beside a button: a click shows its screen (back or forward).
class ScreenTransitionButton : public engine::Behaviour {
 public:
  std::string screenIdToShow;
  bool isBackButton = false;
  void Start() override;
};

}  // namespace Quorvale::PixelArt
