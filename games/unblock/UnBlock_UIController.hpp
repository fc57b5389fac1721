#pragma once
// The in-game interface: the level number, home, restart, skip and tutorial buttons, and the way to
// the win popup.
#include <cstdint>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class SceneObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Quorvale::Unblock {

class Unblock_WinPopup;
class UB_PopupTutorial;

class UnBlock_UIController : public engine::SingletonComponent<UnBlock_UIController, engine::LatestOrFound> {
 public:
  Unblock_WinPopup* winUI = nullptr;
  UB_PopupTutorial* tutorialPopup = nullptr;
  engine::SceneObject* inGameUI = nullptr;
  engine::Text* levelName = nullptr;
  engine::RectTransform* levelHolder = nullptr;
  engine::RectTransform* homeButton = nullptr;
  engine::RectTransform* restartButton = nullptr;
  engine::RectTransform* skipButton = nullptr;

  static void ResetStatics() { ResetInstance(); }

  void Start() override;

  void SetLevelText(int32_t pLevel);
  void OnStartupGame();
  void OpenWinUI();
  void OnRestartClicked();
  void OnSkipClicked();
  void OnHomeClicked();
  void OnTutorialClicked();
};

}  // namespace Quorvale::Unblock
