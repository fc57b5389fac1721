#include "games/monkey/GameManager.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/LevelParts.hpp"
#include "games/monkey/LevelTemplate.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "games/monkey/rules/MonkeyPlan.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/LoadingCover.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
constexpr int kBackgrounds = 4;
constexpr const char* kGame = "Apelift";

ADSManager* Ads() { return ADSManager::Instance() ? ADSManager::Instance() : nullptr; }
void Show(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
bool Rewarded(const Component& asker, std::function<void()> reward) {
  ADSManager* ads = Ads();
  return ads && ads->OpenRewardedAd({asker, std::move(reward)}, true, false);
}
}  // namespace

void GameManager::Start() {
  ApplyLayerRules();
  Utils::LoadData();
  const auto skins = Dataskin::Read(Paths::ReadResourceText("monkey/Dataskin").value_or(""));
  if (skins.value) {
    dataskin = *skins.value;
    skinCount = static_cast<int>(dataskin.skins.size());
  } else {
    // The monkeys keep their plain pictures.
    Log::Error("[GameManager] monkey/Dataskin: " + skins.error);
  }
  showAds = false;
  LoadLevel();
}

void GameManager::HideAll() {
  Show(winPopup, false);
  Show(pauseGame, false);
  Show(loseGame, false);
  Show(revive, false);
  Show(hand_Tutorial, false);
  Show(popup, false);
  Show(tutorialSave, false);
  Show(commingSoon, false);
  Show(InGameCanvas, true);
}

bool GameManager::Fail(const std::string& file, const std::string& reason) {
  levelError_ = file + ": " + reason;
  Log::Error("[GameManager] " + levelError_);
  GM_Firebase::LogException("[GameManager] " + levelError_);
  return false;
}

bool GameManager::ReadLevel(int n, Level& level, std::unique_ptr<SceneObject>& built) {
  const std::string recordPath = "monkey/Data/lvl" + std::to_string(n);
  const std::string templatePath = "Level " + std::to_string(n);
  // Only the listed levels ship.
  const auto list =
      engine::ParseJsonOrDiscarded<nlohmann::json>(Paths::ReadResourceText("monkey/DATA_LEVEL").value_or(""));
  if (list.is_discarded() || !list.contains("levelJson") || !list["levelJson"].is_array())
    return Fail("monkey/DATA_LEVEL", "no level list");
  if (n > static_cast<int>(list["levelJson"].size())) return Fail(recordPath, "not in the level list");
  const auto record = Paths::ReadResourceText(recordPath);
  if (!record) return Fail(recordPath, "missing level file");
  const auto lr = Monkey::ReadLevel(*record);
  if (!lr.value) return Fail(recordPath, lr.error);
  if (std::string e = Validate(*lr.value, kBackgrounds); !e.empty()) return Fail(recordPath, e);
  // The template strictly: any field, entry or child that fails refuses the whole level.
  const std::vector<std::string> errors = TemplateLoader::Check(templatePath);
  if (!errors.empty())
    return Fail(templatePath + ".json",
                errors.front() + (errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : ""));
  built = BuildDetached(TemplateLoader::Find(templatePath));
  if (!built) return Fail(templatePath + ".json", "cannot be built");
  level = *lr.value;
  levelError_.clear();
  return true;
}

void GameManager::LoadLevel() {
  HideAll();
  if (ADSManager* ads = Ads()) {
    ads->HideBanner();
    ads->ShowBanner(false, true);
  }
  Log::Info("[GameManager] level index " + std::to_string(Utils::LEVEL_INDEX));
  if (Utils::LEVEL_INDEX >= Utils::LEVEL) {
    Show(commingSoon, true);
    Utils::Save_UnlockLevel(Utils::LEVEL - 1);
    return;
  }
  const int n = Utils::LEVEL_INDEX + 1;
  Level level;
  std::unique_ptr<SceneObject> built;
  if (!ReadLevel(n, level, built)) {
    Show(commingSoon, true);
    return;
  }
  if (std::string e = ShowLevel(level, std::move(built), n); !e.empty()) {
    Fail("Level " + std::to_string(n) + ".json", e);
    Show(commingSoon, true);
    return;
  }
  GM_Firebase::Firebase_OnPlayingGame(kGame, n);
  if (showAds) {
    showAds = false;
    if (ADSManager* ads = Ads()) ads->OpenFullAdsBySeconds();
  }
  if (isReplay) {
    isReplay = false;
    if (ADSManager* ads = Ads()) ads->OpenFullAdsOnReplay();
  }
}

std::string GameManager::ShowLevel(const Level& level, std::unique_ptr<SceneObject> levelObject, int n) {
  if (!levelObject) return "no level object";
  const auto read = ReadLevelObjects(*levelObject);
  if (!read.value) return read.error;
  if (std::string e = Validate(read.value->layout, level); !e.empty()) return e;
  auto* gc = levelObject->GetComponent<GameController>();
  HideAll();
  // Built and read strictly before the shown level goes.
  if (levelCurrent_) Destroy(levelCurrent_->object());
  levelObject->SetName("Level " + std::to_string(n));
  if (auto* lm = levelObject->GetComponent<Parts::LevelManager>()) {
    lm->origin = level.rescueOrigin;
    lm->TargetLevelThreeStar = lm->targetOrigin = level.rescueOrigin + level.rescue2 - 1;
    lm->TargetLevelPass = level.rescueTarget;
    lm->Rescue2Person = level.rescue2;
  }
  gc->level = level;
  gc->layout = read.value->layout;
  gc->tuning = read.value->tuning;
  gc->skins = &dataskin;
  gc->listener = {[this](const Round& r) { ShowCounters(r); }, [this](bool on) { OnRopeAttached(on); },
                  [this](Outcome o, Round& r) { OnOutcome(o, r); }};
  // Each attempt's chances (the tornado's entry, death throws, wandering) from the app's shared random
  // numbers: a run is reproduced by its --seed, and runs differ from one seed to another. The draw
  // picks one of the session seeds the level's proof plays, so its stars hold in every session.
  gc->seed = SessionSeed(Random::Engine()());
  levelCurrent_ = gc;
  AttachToScene(std::move(levelObject), &object().transform());
  if (background) background->SetSprite("monkey/art/bg" + std::to_string(level.background));
  char buf[32];
  std::snprintf(buf, sizeof buf, "LEVEL %03d", n);
  SetText(levelText, buf);
  SetText(coinPlayer, std::to_string(Utils::COINPLAY));
  SetText(targetAll, std::to_string(level.rescueOrigin + level.rescue2 - 1) + "/" +
                         std::to_string(level.rescueOrigin + level.rescue2 - 1));
  SetText(rescued, "0/" + std::to_string(level.rescueTarget));
  if (SoundManager* s = SoundManager::Exists() ? SoundManager::Instance() : nullptr) s->SetMusic(true);
  Show(tutorialSave, Utils::LEVEL_INDEX == 13);
  Show(popup, Utils::LEVEL_INDEX == 0);
  Show(hand_Tutorial, false);  // the tap lesson waits for the rope's end on the hook
  return {};
}

void GameManager::OnRopeAttached(bool attached) {
  // The first two levels' lessons follow the rope: drag it to the hook (the first level), then tap.
  const bool over = !levelCurrent_ || levelCurrent_->end || (revive && revive->activeSelf());
  if (over || Utils::LEVEL_INDEX > 1) return;
  if (Utils::LEVEL_INDEX == 0) Show(popup, !attached);
  Show(hand_Tutorial, attached);
}

void GameManager::ShowCounters(const Round& r) {
  // The three-star goal, as it stood at the start and as it stands now.
  SetText(targetAll, std::to_string(r.targetThreeStar) + "/" + std::to_string(r.targetOrigin));
  SetText(rescued, std::to_string(r.countRescue) + "/" + std::to_string(r.targetLevelPass));
}

void GameManager::OnOutcome(Outcome outcome, Round& round) {
  if (outcome == Outcome::Win)
    OpenPopupWinGame(Utils::LEVEL_INDEX + 1, round.stars(), round.coinToGet());
  else
    OpenPopupLoseGame();
}

void GameManager::OpenPopupWinGame(int level, int star, int coinToGet) {
  if (SoundManager* s = SoundManager::Exists() ? SoundManager::Instance() : nullptr) s->SetMusic(false);
  Show(InGameCanvas, false);
  // SetInformation: against the best stars stored before this win.
  winCoin_ = 0;
  if (!Utils::CheckHasLevel(level - 1) && levelCurrent_ && levelCurrent_->round())
    Utils::AddMonkey(levelCurrent_->round()->countRescue);
  if (Utils::GetStarLevel(level - 1) < star) winCoin_ = coinToGet;
  Utils::UnlockGrid(level);
  if (level == 9) Utils::SimulationUnlock = true;
  SetText(winLevelName, "LEVEL " + std::to_string(level));
  SetText(winCoinToGet, "+ " + std::to_string(winCoin_));
  SetText(winCoinPlayer, "Your coins: " + std::to_string(Utils::COINPLAY));
  Utils::AddCoin(winCoin_);
  GM_Utils::COIN(GM_Utils::COIN() + winCoin_);
  Show(winPopup, true);
  Show(rewardButton, true);
  // Doubling is offered only where there is something to double (a replay for no better stars pays 0).
  Show(x2Button, winCoin_ > 0);
  // On showing.
  GM_Firebase::Firebase_OnWinGame(kGame, Utils::LEVEL_INDEX + 1);
  Utils::LEVEL_INDEX += 1;
  Utils::SaveLevel();
  rewardSkin_ = -1;
  // A new skin needs another skin to draw; with fewer than two the offer is coins.
  if (Utils::LEVEL_INDEX % 10 == 0 && skinCount >= 2) {
    do {
      rewardSkin_ = Random::Range(0, skinCount);
    } while (rewardSkin_ == Utils::skin);
    SetText(rewardText, "NEW SKIN");
    if (rewardImage) rewardImage->SetSprite("monkey/art/monkey_" + std::to_string(rewardSkin_));
  } else {
    SetText(rewardText, "REWARDED");
    if (rewardImage) rewardImage->SetSprite("hub/coin");
  }
  if (levelCurrent_) levelCurrent_->end = true;
  // Stars scale in one after another over their dark slots.
  for (int i = 0; i < 3; ++i) {
    if (!starList[i]) continue;
    starList[i]->SetLocalScale(0.f);
    if (i < star) Tweens::Scale(*starList[i], 1.f, 0.2f).SetDelay(0.2f * static_cast<float>(i) + 0.1f);
  }
  Utils::SetLevelStar(level - 1, star);
  if (SoundManager* s = SoundManager::Exists() ? SoundManager::Instance() : nullptr) s->Win_Sound();
}

void GameManager::ShowLose() {
  if (SoundManager* s = SoundManager::Exists() ? SoundManager::Instance() : nullptr) s->SetMusic(false);
  if (levelCurrent_) levelCurrent_->end = true;
  Tweens::DelayedCall(*this, 0.1f, [this] {
    Show(InGameCanvas, false);
    Show(loseGame, true);
    GM_Firebase::Firebase_OnLoseGame(kGame, Utils::LEVEL_INDEX + 1);
    SetText(loseGold, "Your coins: " + std::to_string(Utils::COINPLAY));
    SetText(loseLevelText, "LEVEL " + std::to_string(Utils::LEVEL_INDEX + 1));
  });
  if (SoundManager* s = SoundManager::Exists() ? SoundManager::Instance() : nullptr) s->Lose_Sound();
}

void GameManager::OpenPopupLoseGame() {
  Round* r = levelCurrent_ ? levelCurrent_->round() : nullptr;
  if (!r) return;
  const int count = r->MissingMonkeys();
  if (count > 10) {
    ShowLose();
    return;
  }
  // Trapped monkeys left over with enough arrived: one monkey can still go and collect them.
  reviveNumber_ = std::max(count, 1);
  // The offer covers the board: level 1's tutorial line would stick out past its sides.
  Show(popup, false);
  reviveEnd_ = false;
  timeCounting_ = 6;
  SetText(reviveDescription,
          "Watch ADS to get <color=#3fe0ff>" + std::to_string(reviveNumber_) + "</color> monkeys to continue play!!");
  Show(revive, true);
  ReviveTick();
}

void GameManager::ReviveTick() {
  if (!revive || !revive->activeSelf()) return;
  if (timeCounting_ <= 0) {
    if (reviveEnd_) return;
    Show(revive, false);
    ShowLose();
    return;
  }
  SetText(reviveCounting, std::to_string(timeCounting_));
  if (reviveFill) reviveFill->fillAmount = static_cast<float>(timeCounting_) / 6.f;
  // The countdown belongs to the level: a reload cancels it.
  if (!levelCurrent_) return;
  Tweens::DelayedCall(*levelCurrent_, 1.f, [this] {
    --timeCounting_;
    ReviveTick();
  });
}

void GameManager::ReviveNoThanks() {
  Show(revive, false);
  ShowLose();
}

void GameManager::ReviveWatch() {
  const int number = reviveNumber_;
  GameController* gc = levelCurrent_;
  const bool shown = Rewarded(*this, [this, number, gc] {
    if (gc == levelCurrent_ && gc && gc->round()) gc->round()->SpawnNewMonkey(number);
    Show(revive, false);
    if (SoundManager* s = SoundManager::Exists() ? SoundManager::Instance() : nullptr) s->UpgradeHouse_Sound();
  });
  // Only an advertisement on screen stops the countdown; without one it still ends in the loss.
  if (shown)
    reviveEnd_ = true;
  else if (Toast::Instance())
    Toast::Instance()->Show("ADS is not available!");
}

void GameManager::OpenPopupPauseGame() {
  if (levelCurrent_) levelCurrent_->pause = true;
  Tweens::DelayedCall(*this, 0.1f, [this] {
    Show(InGameCanvas, false);
    Show(pauseGame, true);
  });
}

void GameManager::ResumeGame() {
  Show(pauseGame, false);
  Show(InGameCanvas, true);
  if (levelCurrent_) levelCurrent_->pause = false;
}

void GameManager::Home() {
  if (SoundManager* s = SoundManager::Exists() ? SoundManager::Instance() : nullptr) s->Delete();
  if (HubServices::CanReturnToHub()) {
    HubServices::ReturnToHub();
    return;
  }
  // The hub scene is gone: the game's menu when there is one, else the hub's scene. The menu is loaded
  // at once, in this update: the screen keeps this frame while it is built and, in its first update,
  // started (its counts set) and made ready; its first drawn frame only draws.
  if (SceneManager::IsRegistered(Utils::MENUSCENE)) {
    RenderSystem::KeepLastFrame();
    LoadingCover::CoverNextSwitch();
    SceneManager::LoadScene(Utils::MENUSCENE);
  } else if (SceneManager::IsRegistered("MENUGAME"))
    SceneManager::LoadScene("MENUGAME");
  else
    Log::Error("[GameManager] no scene to go home to");
}

void GameManager::SkipLevel() {
  Rewarded(*this, [this] {
    Utils::LEVEL_INDEX += 1;
    Utils::SaveLevel();
    LoadLevel();
  });
}

void GameManager::GetCoinAds() {
  Rewarded(*this, [this] {
    Utils::AddCoin(100);
    GM_Utils::COIN(GM_Utils::COIN() + 100);
    SetText(coinPlayer, std::to_string(Utils::COINPLAY));
    if (Toast::Instance()) Toast::Instance()->Show("You got 100 coins :D");
  });
}

void GameManager::WinNext() {
  Utils::SaveLevel();
  showAds = true;
  LoadLevel();
}

void GameManager::WinReplay() {
  showAds = true;
  Utils::LEVEL_INDEX -= 1;
  Utils::SaveLevel();
  LoadLevel();
}

void GameManager::WinX2() {
  const int coin = winCoin_;
  Rewarded(*this, [this, coin] {
    SetText(winCoinToGet, "+" + std::to_string(2 * coin));
    SetText(winCoinPlayer, "Your coins: " + std::to_string(Utils::COINPLAY));
    GM_Utils::COIN(GM_Utils::COIN() + coin);
    Show(x2Button, false);
  });
}

void GameManager::WinReward() {
  const int skin = rewardSkin_, coin = winCoin_;
  Rewarded(*this, [this, skin, coin] {
    if (skin >= 0) {
      Utils::SKIN(skin);
    } else {
      GM_Utils::COIN(GM_Utils::COIN() + 100);
      SetText(winCoinToGet, "+" + std::to_string(coin + 100));
    }
    Show(rewardButton, false);  // one offer per win
  });
}

void GameManager::LoseReplay() {
  showAds = false;
  isReplay = true;
  LoadLevel();
}

void GameManager::LoseSkip() {
  showAds = true;
  SkipLevel();
}

}  // namespace Quorvale::Monkey
