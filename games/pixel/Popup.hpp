#pragma once
// Popups of the colouring game: the base with its opening and closing animation (the dimmed
// background fades, the panel scales), the registry that opens them by id, and the small popups that
// serve no picture list: permissions, settings with its toggles, and the rate box.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
class Button;
class Texture2D;
}  // namespace engine

namespace Quorvale::PixelArt {

// What popups are given and give back: a texture, a number or a word.
using PopupValue = std::variant<std::monostate, std::shared_ptr<engine::Texture2D>, int, std::string>;
using PopupData = std::vector<PopupValue>;

class Popup : public engine::Behaviour {
 public:
  using PopupClosed = std::function<void(bool cancelled, const PopupData& outData)>;

  float backgroundAlpha = 0.35f;
  float animationDuration = 350;  // milliseconds
  engine::Image* background = nullptr;
  engine::RectTransform* uiContainer = nullptr;
  bool isShowing = false;
  PopupClosed callback;

  void Show() { Show({}, {}); }
  void Show(const PopupData& inData, PopupClosed closed);
  void Hide(bool cancelled) { Hide(cancelled, {}); }
  void Hide(bool cancelled, const PopupData& outData);
  virtual void OnShowing(const PopupData&) {}
  // A rewarded advertisement for 100 coins of the shared wallet.
  void OnGet100Coins();

 private:
  void KillOwnTweens();
};

class PopupController : public engine::SingletonComponent<PopupController> {
 public:
  struct PopupInfo {
    std::string popupId;
    Popup* popup = nullptr;
  };
  std::vector<PopupInfo> popupInfos;

  void Show(const std::string& id) { Show(id, {}, {}); }
  void Show(const std::string& id, const PopupData& inData) { Show(id, inData, {}); }
  void Show(const std::string& id, const PopupData& inData, Popup::PopupClosed popupClosed);
  Popup* GetPopupById(const std::string& id) const;
};

class PermissionsPopup : public Popup {
 public:
  static constexpr const char* messageBody =
      "The required permission has not been granted to this application.\n\nPlease open your device settings and "
      "give this application the required {0} permission. Thank you!";
  engine::Text* messageText = nullptr;
  void OnShowing(const PopupData& inData) override;
  static std::string Message(const std::string& permission);
};

class SettingsPopup;

class ToggleButton : public engine::Behaviour {
 public:
  enum class ButtonType { MUSIC = 0, SOUND = 1, VIBRATE = 2 };
  engine::Button* btn = nullptr;
  ButtonType type = ButtonType::MUSIC;
  SettingsPopup* p = nullptr;
  engine::Image* image = nullptr;  // the toggle's picture, on or off

  void Start() override;
  void Register(SettingsPopup& settingsPopup);
  void OnClick();
  bool IsOn() const;

 private:
  void ShowState();
};

class SettingsPopup : public Popup {
 public:
  std::string on = "paint/art/toggle_on", off = "paint/art/toggle_off";
  std::vector<ToggleButton*> toggleButtons;
  std::string urlPolicy;
  void Start() override;
  void OnClickShowPolicy();
};

class RateBox : public Popup {
 public:
  void Rate();
  void Later();
};

}  // namespace Quorvale::PixelArt
