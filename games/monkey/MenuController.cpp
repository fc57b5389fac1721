/*
 * Fills the menu's labels, music setting and background from the state kept in Utils, decides
 * which panel shows first, and answers the panel's buttons. The button handlers wait 0.1 s before
 * acting, except PlaySimulation and Share, which act at once. Starting a level goes through Play,
 * which stores the level index and the next scene's name before it asks for the load. The delayed
 * calls belong to this component, and OnDestroy ends those still waiting.
 */
#include "games/monkey/MenuController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/CutScene.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
constexpr int kBackgrounds = 4;
// Parts of the menu may be left unset; a null object is skipped.
void Show(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void MenuController::Start() {
  // Must come first: the labels, the music switch and the rating test below read Utils.
  Utils::LoadData();
  // LEVEL_UNLOCK counts from zero, so a stored 4 reads "LEVEL 5"; PlayGame passes the same stored
  // value on unchanged.
  if (levelCurrent) levelCurrent->SetText("LEVEL " + std::to_string(Utils::LEVEL_UNLOCK + 1));
  if (coinPlayerCurrent) coinPlayerCurrent->SetText(std::to_string(Utils::COINPLAY));
  if (MonkeyText) MonkeyText->SetText(std::to_string(Utils::MONKEY_PLAY));
  SoundManager* sound = SoundManager::Exists() ? SoundManager::Instance() : nullptr;
  if (sound) sound->SetMusic(Utils::isMusic);
  if (background) background->SetSprite("monkey/art/bg" + std::to_string(Random::Range(1, kBackgrounds + 1)));
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(false, true);
  // The rate offer, at most once a run, every sixth entry until the player rates.
  const int time = Store::GetInt("TIME", 0);
  // Without time > 0 a missing counter would pass, since 0 % 6 is 0. Entries 6 and 12 qualify, 7
  // does not. LoadScene raises TIME, not this menu, so returning here with TIME still 6 would
  // repeat the offer if checkRateMenu were not set.
  if (time > 0 && time % 6 == 0 && Utils::checkRateMenu == 0 && !Utils::RateCheck) {
    Utils::checkRateMenu = 1;
    Show(ratingBox, true);
  }
  // Both music switches must be on (the game's was applied above).
  if (sound) sound->SetMusic(Utils::isMusic);
  // The flag is static and outlives the menu, so it is cleared once used; otherwise the next menu
  // would open on the level select too.
  if (isSelectMenu) {
    Show(Menu, false);
    Show(levelSelected, true);
    isSelectMenu = false;
  }
  UpdateSimulationButton();
}

void MenuController::UpdateSimulationButton() {
  if (Utils::SimulationUnlock) {
    if (simulationImage) simulationImage->SetSprite(simulationActive);
    // The marker needs more than 20 saved monkeys: 20 leaves it off, 21 turns it on.
    Show(redAlertSimulation, Utils::MONKEY_PLAY > 20);
  } else {
    if (simulationImage) simulationImage->SetSprite(simulationDisable);
    Show(redAlertSimulation, false);
  }
  if (!simulationBtn) return;
  // Clearing first lets this method run again without one press firing PlaySimulation twice. It
  // also drops listeners added to this button elsewhere.
  simulationBtn->onClick.RemoveAllListeners();
  simulationBtn->onClick.AddListener([this] { PlaySimulation(); });
}

void MenuController::OnDestroy() {
  ForgetInstance();
  // The menu's own tweens and delayed calls (it sits on the menu's canvas); the app's services,
  // which outlive the scene, keep theirs.
  Tweens::KillTree(object());
}

// Takes a zero-based index, so PlayTutorial's 0 is the level shown as 1.
void MenuController::Play(int level) {
  Utils::SetLevelIndexCurrent(level);
  LoadSceneBtwScene::nextScene = "Main_Play";
  SceneManager::LoadSceneAsync(Utils::PLAYSCENE);
}

void MenuController::PlayGame() {
  // LEVEL_UNLOCK is read when the delay ends, not at the press.
  Tweens::DelayedCall(*this, 0.1f, [this] { Play(Utils::LEVEL_UNLOCK); });
}

void MenuController::PlayTutorial() {
  Tweens::DelayedCall(*this, 0.1f, [this] { Play(0); });
}

void MenuController::OpenSelectLevel() {
  Tweens::DelayedCall(*this, 0.1f, [this] {
    Show(Menu, false);
    Show(levelSelected, true);
  });
}

void MenuController::WatchVideo() {
  Tweens::DelayedCall(*this, 0.1f, [this] {
    if (!ADSManager::Instance()) return;
    // The label is tested again when the reward callback runs, so the coins are added even if it
    // has gone by then.
    Ref<Text> coins(coinPlayerCurrent);
    ADSManager::Instance()->OpenRewardedAd({*this,
                                            [coins] {
                                              // The game's own coins; the hub wallet is not touched.
                                              Utils::AddCoin(50);
                                              if (coins) coins->SetText(std::to_string(Utils::COINPLAY));
                                              if (Toast::Instance()) Toast::Instance()->Show("Got 50 Coins");
                                            }},
                                           true, false);
  });
}

void MenuController::RateMe() {
  Tweens::DelayedCall(*this, 0.1f, [this] { Show(ratingBox, true); });
}
void MenuController::ClickSound() {
  Tweens::DelayedCall(*this, 0.1f, [this] { Show(settingsBox, true); });
}
void MenuController::ShareNative() {
  Tweens::DelayedCall(*this, 0.1f, [this] { Show(ShareGO, true); });
}
void MenuController::WatchHint() {
  Tweens::DelayedCall(*this, 0.1f, [] { Log::Info("Watch Hint"); });
}
void MenuController::WatchTutorial() {
  Tweens::DelayedCall(*this, 0.1f, [] { Log::Info("Watch Tutorial"); });
}

void MenuController::PlaySimulation() { Show(simulationPopup, true); }

void MenuController::Share() { ShareSheet::ShareText("Monkey Rope", std::string(kShareText) + "\n" + Utils::URL()); }

}  // namespace Quorvale::Monkey
