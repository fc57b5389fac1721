#pragma once
// The game's stored progress and its own coins: the first-run keys, the highest level reached
// ("C"), the level being played, the labels that show them, the win and the music switch.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace Trazel {

class UIController;

class GameManager : public engine::SingletonComponent<GameManager, engine::KeepFirst> {
 public:
  static inline const std::string Coin = "COIN";
  static inline const std::string MUSIC = "MUSIC";
  static inline const std::string FirstRunKey = "Trazel";
  static inline const std::string CountKey = "Count";
  static inline const std::string LevelKey = "C";
  static inline const std::string RateKey = "GM RATE";
  static inline engine::Event<> over;  // the win: every laid-out dot pulses
  static inline bool isShowAds = false;

  bool isAdmin = false;
  int levelUnlockCurrent = 1;
  int coin = 0;
  int levelMax = 350;
  int CoinGetToWin = 35;
  int HintCost = 100;
  bool win = false;
  bool start = false;
  engine::Text* levelText = nullptr;
  engine::Text* levelTextInUIGameWin = nullptr;
  engine::Text* levelTextInUIGameLose = nullptr;
  engine::Text* levelTextInLevelSelected = nullptr;
  engine::Text* coinTextInLevelSelected = nullptr;
  engine::Text* coinTextInMain = nullptr;
  engine::Text* LevelTextInMain = nullptr;
  engine::Text* coinTextInPlay = nullptr;
  int level = 0;
  engine::SpriteRef MusicOn, MusicOff;
  engine::Image* MusicBtn = nullptr;
  int isOn = 1;
  int countPlay = 0;
  UIController* ui = nullptr;
  bool isFirstTime = true;
  bool isInGame = false;
  engine::Text* HintCount = nullptr;
  int frameCount = 60;

  void setLevelText();
  void OverInvoke();
  void showAds();
  void HintPay();
  void SetMusic();
  void ShowRateMe();
  // Stores the game's coins at once, so that a close of the app loses none.
  void StoreCoins();
  void setLevel();
  bool canPlayHint() const { return coin >= HintCost; }

  void Awake() override {}  // registers when it starts
  void Start() override;
  static void ResetStatics();

 private:
  void ShowMusicIcon();
};

}  // namespace Trazel
