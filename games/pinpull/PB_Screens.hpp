#pragma once
// The screens at the end of an attempt (win, lose, pin-skin offer) and the game's small helpers.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Bound.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale::PinPull {

// Opens a message popup object with `text` (empty keeps the popup's own); `then` runs when it closes.
void ShowPopup(engine::SceneObject& popup, const std::string& text, engine::Bound<void()> then);

// What an end screen asks of the interface that holds it, wired by the game's template: cover the
// level with the splash and run `then` under it, and close every end screen.
struct PB_ScreenWays {
  std::function<void(std::function<void()> then)> splash;
  std::function<void()> closeAll;
};

class PB_Win : public engine::Behaviour {
 public:
  PB_ScreenWays ways;
  engine::Ref<engine::SceneObject> FrameImage, buttonNext, buttonPlayVideo;
  engine::Ref<engine::Image> sticker;
  std::vector<std::string> stickerSprite;
  engine::Ref<engine::Text> coin;
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
  engine::Ref<engine::Text> levelLabel;  // "LEVEL n" under the title
  bool isShow = false;
  int paid = 0;  // the coins this win has paid, which the coin text shows

  void OnShow();
  void OnClose();
  void Next();
  void PlayVideo();
  void ShowPaid(int coins);
};

class PB_Lose : public engine::Behaviour {
 public:
  PB_ScreenWays ways;
  engine::Ref<engine::SceneObject> FrameImage, buttonSkip, buttonReplay;
  engine::Ref<engine::Image> sticker;
  std::vector<std::string> stickerSprite;
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;  // the pig, in the state it lost in
  engine::Ref<engine::Text> levelLabel;
  engine::Ref<engine::Text> reasonLabel;  // one line on what happened to the pig

  // The line the lose screen shows for a pig state.
  static std::string Reason(const std::string& state);
  bool isShow = false;

  void OnShow();
  void OnClose();
  void Next();
  void ReplayGame();
};

class PB_Rewarded : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> container, header, background, getIt, closeIt;
  engine::Ref<engine::Image> skeleton;
  engine::Ref<engine::Image> pinSkin;
  engine::Ref<engine::SceneObject> popup;
  int currentSpin = -1;
  std::function<void()> actionWin;

  void OnShow(std::function<void()> win);
  void SetPinSkin();
  void SetAnimation();
  void OnClose();
  void GetRewardedBtnClicked();
  void CloseItBtnClicked() { OnClose(); }
};

// Press effect of the game's buttons, on a click that the button takes.
class PB_AnimationButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void Press();
  void OnDisable() override;
};

// Hides its object 2 s after each time it is shown.
class PB_SetActive : public engine::Behaviour {
 public:
  void OnEnable() override;
};

class PB_CameraScreen : public engine::Behaviour {
 public:
  void Start() override;
  static float OrthographicSize(float width, float height);
};

}  // namespace Quorvale::PinPull
