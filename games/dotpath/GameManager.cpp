/*
 * Holds the level and coin counts of a running game and writes them through to the store. Start
 * fills in defaults on a first run, loads the fields, then calls setLevelText, which saves the
 * progress and refreshes the labels. A win passes through OverInvoke, which blocks further play at
 * once and pays the coins after a short delay; a hint is charged through HintPay. Both save by
 * StoreCoins.
 */
#include "games/dotpath/GameManager.hpp"

#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/dotpath/HubLink.hpp"
#include "games/dotpath/SoundManager.hpp"
#include "games/dotpath/UIController.hpp"
#include "games/dotpath/rules/LevelFlow.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Trazel {
using engine::Store;
using Quorvale::GM_Utils;

void GameManager::ResetStatics() {
  ResetInstance();
  over.RemoveAllListeners();
  isShowAds = false;
}

void GameManager::Start() {
  start = false;
  levelMax = 350;
  SetInstance();
  // The presence of this key marks an earlier run, not its value, which is 0.
  if (Store::HasKey(FirstRunKey)) {
    isFirstTime = false;
    Store::SetInt(CountKey, Store::GetInt(CountKey, 0) + 1);
  } else {
    Store::SetInt(MUSIC, 1);
    Store::SetInt(CountKey, 0);
    Store::SetInt(FirstRunKey, 0);
    Store::SetInt(Coin, 0);
    Store::SetInt(LevelKey, 1);
    isFirstTime = true;
  }
  levelUnlockCurrent = Store::GetInt(LevelKey, 1);
  // The coins must be loaded before setLevelText below, which writes the field back to the store
  // and would otherwise save 0 over the player's coins.
  coin = Store::GetInt(Coin, 0);
  if (HintCount) HintCount->SetText("oo");
  isOn = Store::GetInt(MUSIC, 1);
  ShowMusicIcon();
  if (SoundManager* s = SoundManager::Instance()) {
    // Music needs both switches on: the game's own and the hub's.
    if (isOn == 1 && GM_Utils::music)
      s->PlayBackgroundMusic();
    else
      s->PauseBackgroundMusic();
  }
  // The entry plays "C" (the interface controller sets it), so the start-up does not advance the level.
  if (level < 1) level = levelUnlockCurrent;
  setLevelText();
}

void GameManager::setLevelText() {
  const int c = LevelFlow::HighestReached(Store::GetInt(LevelKey, 1), level, levelMax);
  Store::SetInt(LevelKey, c);
  Store::SetInt(Coin, coin);
  coin = Store::GetInt(Coin, 0);
  levelUnlockCurrent = c;
  // The play and result labels name the level being played, the other two the highest reached:
  // with level 5 and levelUnlockCurrent 20 they read "Level 5" and "Level 20".
  const std::string levelLabel = "Level " + std::to_string(level);
  for (engine::Text* t : {levelText, levelTextInUIGameWin, levelTextInUIGameLose})
    if (t) t->SetText(levelLabel);
  const std::string reached = "Level " + std::to_string(levelUnlockCurrent);
  for (engine::Text* t : {LevelTextInMain, levelTextInLevelSelected})
    if (t) t->SetText(reached);
  for (engine::Text* t : {coinTextInMain, coinTextInLevelSelected, coinTextInPlay})
    if (t) t->SetText(std::to_string(coin));
  if (HintCount) HintCount->SetText(std::to_string(LevelFlow::HintsPaidFor(coin, HintCost)));
}

void GameManager::StoreCoins() {
  Store::SetInt(Coin, coin);
  for (engine::Text* t : {coinTextInMain, coinTextInLevelSelected, coinTextInPlay})
    if (t) t->SetText(std::to_string(coin));
  if (HintCount) HintCount->SetText(std::to_string(LevelFlow::HintsPaidFor(coin, HintCost)));
}

void GameManager::OverInvoke() {
  // Set before the delay, because Line refuses new points and cuts while it is true.
  win = true;
  over.Invoke();
  // Listeners are dropped after one call, so those of this layout do not hear the next win.
  over.RemoveAllListeners();
  engine::Tweens::DelayedCall(*this, 0.2f, [this] {
    if (SoundManager* s = SoundManager::Instance()) s->WinGameSound();
    if (ui) ui->OnWinGame();
    coin += CoinGetToWin;
    StoreCoins();
    // The reward is paid twice over, into the game's own coins and into the hub's.
    GM_Utils::COIN(GM_Utils::coin + CoinGetToWin);
  });
}

void GameManager::showAds() {
  HubLink::OpenFullAdsBySeconds();
  ++countPlay;
}

void GameManager::HintPay() {
  const int before = coin;
  coin = LevelFlow::AfterHintPay(level, coin, HintCost);
  // Saves only when the payment changed the amount; the hint count is refreshed either way.
  if (coin != before) StoreCoins();
  if (HintCount) HintCount->SetText(std::to_string(LevelFlow::HintsPaidFor(coin, HintCost)));
}

void GameManager::SetMusic() {
  isOn = isOn == 1 ? 0 : 1;
  ShowMusicIcon();
  Store::SetInt(MUSIC, isOn);
}

void GameManager::ShowMusicIcon() {
  if (MusicBtn) MusicBtn->sprite = isOn == 1 ? MusicOn : MusicOff;
}

void GameManager::ShowRateMe() {
  start = false;
  if (ui) ui->OpenDialogRateMe();
}

void GameManager::setLevel() {
  if (level <= levelMax) ++level;
}

}  // namespace Trazel
