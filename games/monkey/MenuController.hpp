#pragma once
// The game menu's main panel: the highest unlocked level, the game's coins and the monkeys saved;
// play, the level select, settings, rating, sharing, coins for a rewarded advertisement and the
// house-mode button.
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale::Monkey {

class MenuController : public engine::SingletonComponent<MenuController, engine::LatestOnWake> {
 public:
  // When set at start the menu opens on the level select (and clears it).
  static inline bool isSelectMenu = false;
  static constexpr const char* kShareText = "Hey! Check out awesome game!!";

  engine::Text *levelCurrent = nullptr, *coinPlayerCurrent = nullptr, *MonkeyText = nullptr;
  engine::Image* background = nullptr;
  engine::SceneObject *Menu = nullptr, *levelSelected = nullptr, *ratingBox = nullptr, *settingsBox = nullptr,
                      *ShareGO = nullptr;
  engine::Button* simulationBtn = nullptr;
  engine::Image* simulationImage = nullptr;  // the house-mode button's picture
  std::string simulationActive = "monkey/menu/house_on", simulationDisable = "monkey/menu/house_off";
  engine::SceneObject *redAlertSimulation = nullptr, *simulationPopup = nullptr;

  void Start() override;
  void OnDestroy() override;

  void PlayGame();
  void PlayTutorial();
  void OpenSelectLevel();
  void WatchVideo();
  void RateMe();
  void ClickSound();
  void ShareNative();
  void WatchHint();
  void WatchTutorial();
  // The house mode is not part of this app: its button tells so.
  void PlaySimulation();
  void Share();
  void OpenCutSceneIfCan() {}
  // The house-mode button's picture, marker and action from the unlock and the monkeys saved.
  void UpdateSimulationButton();

  static void ResetStatics() {
    ResetInstance();
    isSelectMenu = false;
  }

 private:
  void Play(int level);
};

}  // namespace Quorvale::Monkey
