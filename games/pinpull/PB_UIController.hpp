#pragma once
// The game's interface: title, splash curtain, tutorial popups, in-game buttons and the screens
// that end an attempt.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/pinpull/SingletonComponent.hpp"
#include "hub/services/GM_Rate.hpp"

namespace Quorvale::PinPull {

class PB_Win;
class PB_Lose;
class PB_Rewarded;
class PB_ProgressCollect;

class PB_UIController : public SingletonComponent<PB_UIController> {
 public:
  engine::Ref<engine::Text> levelName;
  engine::Ref<PB_Lose> loseUI;
  engine::Ref<PB_Win> winUI;
  engine::Ref<engine::Image> SplashScreen;
  engine::Ref<engine::Text> fpsText;
  engine::Ref<GM_Rate> rateUI;
  static inline bool isShowRate = false;
  engine::Ref<PB_Rewarded> rewarded;
  // Tutorial popups of levels 2, 4 and 15.
  engine::Ref<engine::SceneObject> lv2, lv14, lv15;
  float deltaTime = 0;
  // Shows the percentage of the level in play (its display sits in the level, out of the interface).
  engine::Ref<engine::Text> progressText;
  // The level loader's replay and next level, run under the splash; wired by the game's template.
  std::function<void()> replayLevel, nextLevel;

  void Start() override;
  void Update() override;

  void SetUIInit();
  void OpenSplashScreen(std::function<void()> ac);
  void CloseSplashScreen(std::function<void()> ac);
  void OpenWinGame();
  void OpenLoseGame();
  void CloseAllUI();
  void OpenLevelSelectUI() {}
  void OnClickReplayGame();
  void OnClickNextGame();
  void ClickHome();

 private:
  void LevelStart();
  engine::Ref<PB_ProgressCollect> shownProgress_;
};

}  // namespace Quorvale::PinPull
