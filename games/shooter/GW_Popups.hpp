/*
 * Declares the popups and screen components as behaviours whose parts are Refs filled in from
 * outside. A popup is opened and closed by switching its object on and off, and derived classes
 * extend OpenPopup to fill in and animate their parts. The methods test most parts before use, so
 * a layout may leave some out.
 */
#pragma once
// The shooter's popups: win (coins, doubling or a gun offer), lose (replay or skip), settings (the
// hub's switches, shown) and the gun offer. Screen components: button feedback and the camera rule.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale::Gunwick {

// Base of the win, lose and settings popups. An override of OpenPopup has to call this one, or the
// object stays off.
class Popup : public engine::Behaviour {
 public:
  virtual void OpenPopup() { object().SetActive(true); }
  virtual void ClosePopup() { object().SetActive(false); }
  // Reads the object's own switch, so there is no second flag to keep in step with it.
  bool isOpen() const { return object().activeSelf(); }
};

class WinPopup : public Popup {
 public:
  std::vector<engine::Ref<engine::Image>> starList;
  std::string starDark = "Gunwick/ui/star_dark", starYellow = "Gunwick/ui/star";
  engine::Ref<engine::Text> textWin, killed, money;
  engine::Ref<engine::RectTransform> banner, nextBtn, replayBtn, killedRect, moneyRect, reward_Content;
  engine::Ref<engine::Text> reward_Text;
  engine::Ref<engine::Image> rewarded_Image;
  std::string reward_Coin = "hub/coin";
  // Gun pictures for the offer on each tenth level; the position in the list is the gun number
  // that is saved.
  std::vector<std::string> reward_Skin;
  engine::Ref<engine::Button> reward_GetItBtn;
  // Stars to light on opening, 3 unless SetStarLevel sets another number.
  int star = 3;
  int coins = 0;  // n of this win

  // Call once per win and before OpenPopup: it draws and credits the coins that the popup then
  // shows.
  void SetStarLevel(int star);
  void OpenPopup() override;
  void Animation();
  void ShowStar(int star);
  void ClickNextLevel();
  void ClickReplayLevel();
  // Draws the win's coins; tests replace it to fix the amount.
  static inline std::function<int()> drawCoins;
};

class LosePopup : public Popup {
 public:
  engine::Ref<engine::RectTransform> banner, skipBtn, replayBtn;
  engine::Ref<engine::Text> levelText;
  void OpenPopup() override;
  void OpenAnimation();
  void ReplayGame();
  void SkipGame();
  void SkipLevelEvent();
};

class SettingsPopup : public Popup {
 public:
  engine::Ref<engine::Text> musicText, sfxText, vibrationText;
  engine::Ref<engine::Button> musicToggle, sfxToggle, vibrationToggle;
  engine::Color colorOn = engine::Color::Hex("#2f7d32"), colorOff = engine::Color::Hex("#9a9a9a");
  std::string toggleOn = "hub/toggle_on", toggleOff = "hub/toggle_off";
  void OpenPopup() override;
  void OpenSetting();
  void Close();
  void BackToMenu();

 private:
  // Redraws the three rows from the flags in Utils; it changes none of them.
  void Refresh();
};

class RewardedGun : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> guns;
  engine::Ref<engine::RectTransform> container;
  // The gun on offer; WatchADSToGetGun grants this one.
  int lastIndex = 2;
  // What follows the offer; OnClose runs it after the object is off.
  std::function<void()> actionWin;
  void OnShow(std::function<void()> action, const std::function<int(int, int)>& draw = {});
  void WatchADSToGetGun();
  void OnClose();
};

class AnimationButton : public engine::Behaviour {
 public:
  void Press();
  void OnDisable() override;
};

class ResolutionMatch : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> mCamera;
  void Start() override { Match(); }
  void Match();
};

}  // namespace Quorvale::Gunwick
