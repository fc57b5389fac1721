#pragma once
// The game's interface: level name, progress bar, undo with its free uses, skip, replay and home,
// the rate popup, the message popups and the end screens.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quorvale {
class GM_Rate;
}

namespace Quorvale::Tesselot {

class Board;
class Popup;
class WinComponent;
class LoseComponent;

class UIController : public engine::SingletonComponent<UIController, engine::FindOrCreate> {
 public:
  Board* board = nullptr;
  engine::Text* levelName = nullptr;
  WinComponent* winUI = nullptr;
  LoseComponent* loseUI = nullptr;
  GM_Rate* ratebox = nullptr;
  engine::RectTransform* filled = nullptr;
  int MaxTiles = 1;
  engine::Text* putbackText = nullptr;
  engine::Image* putbackImg = nullptr;
  engine::Color putbackInactive{0.55f, 0.55f, 0.6f, 1.f};
  int putbackTimes = 3;
  Popup* cannotbackthismovment = nullptr;
  Popup* noads = nullptr;
  Popup* levelError = nullptr;  // a level file that cannot be played: skip or home
  engine::Text* levelErrorText = nullptr;
  bool putbackEnabled = false;

  void SetLevelName(int pLevel);
  void UpdateFilled(int current);
  void CheckPutbackButton();
  void PutbackButton();
  void ResetGame();
  void NextLevel();
  void Home();
  void ShowLevelError();
  // The end screens and the no-advertisement message, for the board and the tray.
  void ShowWin();
  void ShowLose();
  void ShowNoAds();
};

}  // namespace Quorvale::Tesselot
