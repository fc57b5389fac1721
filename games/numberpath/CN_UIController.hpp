#pragma once
// The game screen: level, count, move and hint texts, the buttons, the flash, the background and the
// popups it opens.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/SingletonComponent.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Text;
class Image;
class SpriteRenderer;
class RectTransform;
}  // namespace engine

namespace Quorvale {
class GM_Rate;
}

namespace Quorvale::ChainsNumber {

class CN_WinPopup;
class CN_PopupTutorial;
class CN_LevelSelectUI;

class CN_UIController : public engine::SingletonComponent<CN_UIController> {
 public:
  using GameMaster = std::function<void(const std::string& skin)>;
  // Raised when the button skin changes; the screen listens while it lives.
  static void ChangeSkin(const std::string& skin) {
    if (changeSkin_) changeSkin_(skin);
  }

  engine::Text* pLevelText = nullptr;
  engine::RectTransform* topBar = nullptr;     // the board keeps below it
  engine::RectTransform* bottomBar = nullptr;  // and above this one's buttons
  engine::Text* countNumberText = nullptr;
  engine::Text* pMovementText = nullptr;
  engine::Text* pHintText = nullptr;
  engine::SceneObject* pHintNumber = nullptr;
  engine::SceneObject* pIconAdHint = nullptr;
  engine::Image* splashScreen = nullptr;
  engine::SpriteRenderer* backgroundImage = nullptr;
  CN_WinPopup* win = nullptr;
  CN_PopupTutorial* tutorial = nullptr;
  CN_LevelSelectUI* levelselect = nullptr;
  engine::Image *homeBtn = nullptr, *replayBtn = nullptr, *previousBtn = nullptr, *hintBtn = nullptr,
                *storeBtn = nullptr;
  GM_Rate* ratebox = nullptr;
  engine::SceneObject* loadError = nullptr;  // over the empty board when a level file was refused
  engine::Text* loadErrorText = nullptr;

  void Start() override;
  void OnDestroy() override;

  void SetLevelText(int32_t level);
  void SetCountNumberText(int32_t count);
  void SetMovementText(int32_t count);
  void UpdateHint(int32_t value);
  void ShowRate();
  void SplashScreen();
  void OnShowWinUI();
  void ShowTutorial();
  // Tells the player a level could not be laid out and what still works; 0 hides the message.
  void SetLoadError(int32_t level);

  void OnHomeClicked();
  void OnReplayClicked();
  void OnStoreClicked();
  void OnHintClicked();
  void OnPreviousMovementClicked();
  void OnOpenLevelUI();
  void OnCloseLevelUI();

  void SetSkin(const std::string& skin);
  void SetBgSkin(engine::SpriteRef sprite);

 private:
  static inline GameMaster changeSkin_;
};

}  // namespace Quorvale::ChainsNumber
