/*
 * Runs a shooter level from its database record to its win or loss. GameManager::LoadLevel clears
 * the old level, picks a record, spawns the matching template and passes the record's counts to
 * the level's GameController. That controller's Bullets and Enemies decide the outcome as the
 * counts fall and open the popups through the manager. A replay takes the same path through
 * GameStats::OpenAnimationLoading, which loads the level behind a cover. The singletons, the saved
 * values in Utils and two static ad flags carry state from one level to the next.
 */
#include "games/shooter/GW_Game.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_LevelSelect.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "games/shooter/rules/GW_Rules.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::Gunwick {

using engine::Log;
using engine::Tweens;

namespace {
// Empty until the first Get, and again after Forget.
std::unique_ptr<DATABASE> gDatabase;
// One counter serves all the handler lists, so an id is not shared between two of them.
int gNextId = 1;
}  // namespace

// ---- DATABASE ----

std::string DATABASE::GetGunSprite(int id) const {
  const auto& guns = records.guns;
  if (guns.empty()) return "";
  // With five guns, ids 0 to 4 are valid; 5 or -1 is logged and shows gun 0.
  if (id < 0 || id >= static_cast<int>(guns.size())) {
    Log::Error("Gunwick: stored gun " + std::to_string(id) + " is not one of the " + std::to_string(guns.size()) +
               " guns; showing gun 0");
    return guns[0];
  }
  return guns[static_cast<std::size_t>(id)];
}

const DATABASE& DATABASE::Get() {
  // A failed read is kept too, so the file is read and its error logged once, not on every call,
  // until Forget.
  if (gDatabase) return *gDatabase;
  gDatabase = std::make_unique<DATABASE>();
  std::optional<std::string> text = engine::Paths::ReadResourceText(std::string(kPath) + ".json");
  if (!text) {
    gDatabase->error = std::string(kPath) + ".json: missing";
  } else {
    Rules::DatabaseResult r = Rules::ParseDatabase(*text);
    if (r.ok())
      gDatabase->records = std::move(r.db);
    else
      gDatabase->error = std::string(kPath) + ".json: " + r.error;
  }
  if (!gDatabase->error.empty()) Log::Error("Gunwick: " + gDatabase->error + "; no level can be set up");
  return *gDatabase;
}

// References from an earlier Get end here, and holders such as GameStats and GameManager must
// fetch theirs again.
void DATABASE::Forget() { gDatabase.reset(); }

// ---- EventGame ----

int EventGame::Subscribe(std::vector<std::pair<int, Handler>>& list, Handler h) {
  int id = gNextId++;
  list.emplace_back(id, std::move(h));
  return id;
}

void EventGame::Unsubscribe(std::vector<std::pair<int, Handler>>& list, int id) {
  std::erase_if(list, [id](const auto& p) { return p.first == id; });
}

int EventGame::NextId() { return gNextId++; }

void EventGame::CallPlayerWin() {
  // The loop runs over a copy, so a handler may subscribe or unsubscribe during the call. One that
  // is removed meanwhile still runs this time.
  auto copy = playerWin;
  for (auto& [id, h] : copy) h();
}

void EventGame::CallPlayerLose() {
  auto copy = playerLose;
  for (auto& [id, h] : copy) h();
}

void EventGame::CallSetKinematic(bool x) {
  auto copy = SetKinematic;
  for (auto& [id, h] : copy) h(x);
}

void EventGame::Reset() {
  playerWin.clear();
  playerLose.clear();
  SetKinematic.clear();
}

// ---- EventAnimation ----

void EventAnimation::OnEnable() {
  // Without a cover image there is nothing to wait for: the action runs at once and the object
  // switches itself off.
  if (!top) {
    EventStart();
    DisableAnimation();
    return;
  }
  engine::Ref<EventAnimation> self(*this);
  top->color.a = 0;
  if (icon) icon->transform().SetLocalScale(0.f);
  // The cover takes 0.25 s to close and the action runs once it is opaque, so the swap is not
  // seen. After 0.3 s more it fades for 0.25 s, and the object goes off at about 0.8 s. Each step
  // checks self, as the object may be gone by then.
  Tweens::Fade(*top, 1.f, 0.25f).OnComplete([self] {
    if (!self) return;
    self->EventStart();
    if (self->icon) Tweens::Scale(self->icon->transform(), 1.f, 0.2f).SetEase(engine::Ease::OutBack);
    Tweens::DelayedCall(*self, 0.3f, [self] {
      if (!self || !self->top) return;
      if (self->icon) Tweens::Scale(self->icon->transform(), 0.f, 0.2f);
      Tweens::Fade(*self->top, 0.f, 0.25f).OnComplete([self] {
        if (self) self->DisableAnimation();
      });
    });
  });
}

void EventAnimation::OnDisable() {
  // A fade cut short must not complete into the next run, which starts again from a clear cover.
  if (top) Tweens::Kill(&*top);
}

void EventAnimation::EventStart() {
  // Taken out before the call, so it runs once, and an action that sets a new one does not have it
  // wiped.
  auto a = std::move(action);
  action = nullptr;
  if (a) a();
}

void EventAnimation::DisableAnimation() { object().SetActive(false); }

// ---- GameStats ----

void GameStats::Awake() {
  // Only the instance that registers loads the saved data, but a second one still gets its
  // database pointer.
  if (SetInstance()) Utils::LoadData();
  data = &DATABASE::Get();
}

void GameStats::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (GM_Utils::sfx && audioSource && clip) audioSource->PlayOneShot(clip);
}

void GameStats::PlaySoundWin() { PlayClip(win); }
void GameStats::PlaySoundRestart() { PlayClip(restart); }
void GameStats::PlaySoundClickBtn() { PlayClip(click); }
void GameStats::GetSkin() { PlayClip(getSkin); }

// The action is set before the object is switched off and on, because OnEnable starts the run that
// will call it; switching off first restarts a cover already in progress. Without an instance or a
// cover, the level loads straight away.
void GameStats::OpenAnimationLoading() {
  isNextLevelNeedAnimation = true;
  auto step = [] {
    if (GameManager::Exists()) GameManager::Instance()->LoadLevel();
  };
  if (Instance() && Instance()->open) {
    Instance()->open->action = step;
    Instance()->open->object().SetActive(false);
    Instance()->open->object().SetActive(true);
    return;
  }
  step();
}

// ---- GameController ----

void GameController::Enemies(int v) {
  numberOfEnemies = v;
  // The win starts once, however often a count of zero or less arrives afterwards.
  if (v > 0 || winStarted_) return;
  winStarted_ = true;
  if (Utils::isSound && GameStats::Instance()) GameStats::Instance()->PlaySoundWin();
  Log::Info("Win");
  // Also keeps a running out-of-bullets wait from turning into a loss, since that wait gives up
  // while paused.
  pause = true;
  GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
  // Without a hostage the win handlers run now and once more after the two seconds, so they must
  // bear a second call. With a hostage only the later call comes, and a loss in between cancels
  // it.
  if (gm && !gm->Hostage) EventGame::CallPlayerWin();
  Tweens::DelayedCall(*this, 2.f, [this] {
    if (lose) return;
    won = true;
    if (GameManager::Exists()) GameManager::Instance()->OpenPopupWinGame(star);
    EventGame::CallPlayerWin();
  });
}

void GameController::Bullets(int v) {
  numberOfBullets = v;
  // Setting the full count at level start spends no icon: with maxBullet 5, Bullets(5) leaves the
  // row alone and Bullets(4) empties the first icon.
  if (v != maxBullet && GameManager::Exists()) GameManager::Instance()->ShootBulletUpdateUI();
  if (v == 0) StartOutOfBulletsWait();
}

void GameController::StartOutOfBulletsWait() {
  // A new wait replaces the old one, so there are never two counting down for one level.
  Tweens::Kill(&outOfBulletsKey_);
  Tweens::DelayedCall(*this, 3.f, [this] {
    // A wait that ends during a pause is dropped and not postponed; ResumeFromMenu starts a fresh
    // one.
    if (pause || lose) return;
    lose = true;
    if (GameManager::Exists()) GameManager::Instance()->OpenPopupLoseGame();
  }).SetTarget(&outOfBulletsKey_);
}

// ---- GameManager ----

void GameManager::Awake() {
  SingletonComponent::Awake();
  // GameStats loads the saved data when it is present; this covers a scene that runs without it.
  if (!GameStats::Instance()) Utils::LoadData();
  HubServices::PushRecentGame("Bullet");
  dataLevelGame = &DATABASE::Get();
}

void GameManager::Start() {
  isShowAd = false;
  LoadLevel();
}

void GameManager::OnDestroy() {
  for (auto& icon : bulletsList)
    if (icon) Tweens::Kill(&icon->transform());
  SingletonComponent::OnDestroy();
}

void GameManager::Update() {
  // Only the first press hides the hostage banner and the coin panel; firstClick then ends the
  // work of this method.
  if (firstClick || !engine::Input::GetMouseButtonDown(0)) return;
  if (hostageBanner) hostageBanner->SetActive(false);
  if (coinPanel) coinPanel->SetActive(false);
  firstClick = true;
}

void GameManager::LoadLevel() {
  if (WinGame) WinGame->ClosePopup();
  if (LoseGame) LoseGame->ClosePopup();
  if (settingPopup) settingPopup->ClosePopup();
  // A level chosen in the chooser is played, not covered by it.
  if (selectLevelMenu) selectLevelMenu->object().SetActive(false);
  try {
    ShowRate();
    ClearLevel();
    // Without a database the list is empty, and PickRecord turns that down.
    const auto& records = dataLevelGame ? dataLevelGame->levelData() : std::vector<Rules::Level>{};
    // Must come before SpawnLevel and the lookup below, because it may replace Utils::realIndex,
    // which both of them read.
    if (!PickRecord(static_cast<int>(records.size()))) return;
    LevelManager* lm = SpawnLevel();
    if (!lm) return;
    ++setUps;
    levelManager.Reset(lm);
    StartLevel(*lm, records.at(static_cast<std::size_t>(Utils::realIndex)));
  } catch (const std::exception& e) {
    // A record value that does not fit, such as a background outside the list, throws and ends
    // here as a logged error.
    Log::Error(std::string("Gunwick: level set-up failed: ") + e.what());
  }
}

void GameManager::ClearLevel() {
  // The old level goes before SpawnLevel puts the next one under the same transform.
  if (levelManager) engine::DestroyImmediate(levelManager->object());
  levelManager.Reset(nullptr);
  controller.Reset(nullptr);
  if (ADSManager::Instance()) {
    ADSManager::Instance()->HideBanner();
    ADSManager::Instance()->ShowBanner(false, true);
  }
  // levelIndex counts from 0, so index 4 shows "LEVEL 5". It is the player's progress; realIndex
  // is the record being played and may differ.
  std::string title = "LEVEL " + std::to_string(Utils::levelIndex + 1);
  if (LevelName) LevelName->SetText(title);
  if (outline) outline->SetText(title);
  if (levelSelectButton) levelSelectButton->SetActive(ADSManager::Instance() && ADSManager::Instance()->isDebug);
}

// False when there is no record to play; a stored record out of range is replaced by a drawn one.
bool GameManager::PickRecord(int count) {
  if (count == 0) {
    Log::Error("Gunwick: no level records in " + std::string(DATABASE::kPath) + "; no level is set up");
    return false;
  }
  // With 40 records, 0 to 39 are playable. The replacement goes to REAL_INDEX because the later
  // steps read the index from Utils and not from here.
  if (Utils::realIndex < 0 || Utils::realIndex >= count) {
    int pick = Rules::NextRealIndex(Utils::levelIndex, count, [](int c) { return engine::Random::Range(0, c); });
    Log::Error("Gunwick: stored record " + std::to_string(Utils::realIndex) + " is outside the " +
               std::to_string(count) + " records of " + DATABASE::kPath + "; playing record " + std::to_string(pick));
    Utils::REAL_INDEX(pick);
  }
  return true;
}

LevelManager* GameManager::SpawnLevel() {
  // Template names count from 1: record 0 uses "Gunwick/Level 1".
  std::string path = "Gunwick/Level " + std::to_string(Utils::realIndex + 1);
  const engine::Template* t = engine::Templates::Find(path);
  engine::SceneObject* level = t ? engine::Instantiate(t, &transform()) : nullptr;
  LevelManager* lm = level ? level->GetComponent<LevelManager>() : nullptr;
  if (!lm || !lm->gameController) {
    std::string why = "Gunwick: level template \"" + path + "\" (record " + std::to_string(Utils::realIndex) +
                      ") cannot be set up: " + (level ? "it has no LevelManager with its GameController" : "missing");
    Log::Error(why);
    GM_Firebase::LogException(why);
    // A level that was created but lacks its parts is removed again, so a failed set-up leaves
    // nothing in the scene.
    if (level) engine::DestroyImmediate(*level);
    return nullptr;
  }
  return lm;
}

void GameManager::StartLevel(LevelManager& lm, const Rules::Level& record) {
  Log::Info("Gunwick: record " + std::to_string(Utils::realIndex));
  controller = lm.gameController;
  // The counts and Hostage must be in place before Bullets and Enemies are called below: Bullets
  // compares with maxBullet, and Enemies asks whether there is a hostage.
  controller->maxBullet = record.bullets;
  controller->numberOfEnemies = record.enemy;
  MaxBullet = record.bullets;
  EnemyCount = record.enemy;
  Hostage = record.challenge == 1;
  // Backgrounds count from 1 in the record, so 1 takes the first entry; 0 wraps in the cast and
  // makes at() throw.
  if (bg && dataLevelGame) bg->SetSprite(dataLevelGame->records.bg.at(static_cast<std::size_t>(record.background - 1)));
  BulletUpdateUI(MaxBullet, 0, EnemyCount);
  if (coin) coin->SetText(std::to_string(Utils::coin));
  // These go through the same calls as play does, so a record without bullets starts the losing
  // wait at once and one without enemies starts the win.
  controller->Bullets(record.bullets);
  controller->Enemies(record.enemy);
  // Each ad flag is used up by one level start, and stays set while there is no ADSManager to show
  // the ad.
  if (isShowAd && ADSManager::Instance()) {
    ADSManager::Instance()->OpenFullAdsBySeconds();
    isShowAd = false;
  }
  if (isReplay && ADSManager::Instance()) {
    ADSManager::Instance()->OpenFullAdsOnReplay();
    isReplay = false;
  }
  if (hostageBanner) hostageBanner->SetActive(false);
  if (Hostage) {
    // The banner's timers belong to the level: a level replaced early takes them along.
    engine::Ref<engine::SceneObject> banner = hostageBanner;
    // The banner is up from the first to the fourth second of the level.
    Tweens::DelayedCall(lm, 1.f, [banner] {
      if (banner) banner->SetActive(true);
    });
    Tweens::DelayedCall(lm, 4.f, [banner] {
      if (banner) banner->SetActive(false);
    });
  }
  GM_Firebase::Firebase_OnPlayingGame("Gunwick", Utils::levelIndex + 1);
}

void GameManager::BulletUpdateUI(int maxBullet, int bulletStar, int enemy) {
  MaxBullet = maxBullet;
  StarBullet = bulletStar;
  EnemyCount = enemy;
  indexBullet = maxBullet;
  for (auto& icon : bulletsList) {
    if (!icon) continue;
    // A shot's shrink still running would otherwise complete later and paint the empty sprite over
    // a refilled icon.
    Tweens::Kill(&icon->transform());
    icon->object().SetActive(false);
    icon->SetSprite(bulletNormal);
  }
  // A level with more bullets than there are icons shows only as many as fit.
  for (int i = 0; i < MaxBullet && i < static_cast<int>(bulletsList.size()); ++i) {
    auto& icon = bulletsList[static_cast<std::size_t>(i)];
    if (!icon) continue;
    icon->transform().SetLocalScale(0.f);
    icon->object().SetActive(true);
    Tweens::Scale(icon->transform(), 1.f, 0.3f);
    icon->color = engine::Color::White();
  }
}

void GameManager::ShootBulletUpdateUI() {
  if (indexBullet <= 0) return;
  // Icons are spent from the front: with MaxBullet 5 and three left, i is 2, the third icon. The
  // count drops before the range check, so it stays right for bullets that have no icon.
  int i = MaxBullet - indexBullet;
  --indexBullet;
  if (i < 0 || i >= static_cast<int>(bulletsList.size()) || !bulletsList[static_cast<std::size_t>(i)]) return;
  engine::Ref<engine::Image> icon = bulletsList[static_cast<std::size_t>(i)];
  engine::Color spent = blackColor;
  std::string empty = bulletEmpty;
  // The callback holds copies of the colour and the sprite name, so it does not reach back into
  // the manager.
  Tweens::Scale(icon->transform(), 0.f, 0.3f).OnComplete([icon, spent, empty] {
    if (!icon) return;
    icon->transform().SetLocalScale(1.f);
    icon->SetSprite(empty);
    icon->color = spent;
  });
}

void GameManager::ShowRate() {
  // Index 3 is the fourth level; the box opens as that level loads.
  if (Utils::levelIndex == 3 && !GM_Utils::SHOWRATEME && ratebox) ratebox->Open();
}

void GameManager::OpenPopupWinGame(int star) {
  if (!WinGame) return;
  WinGame->SetStarLevel(star);
  WinGame->OpenPopup();
}

void GameManager::OpenPopupLoseGame() {
  if (GameController::Instance()) GameController::Instance()->pause = true;
  if (hostageBannerKilled) hostageBannerKilled->SetActive(false);
  if (LoseGame) LoseGame->OpenPopup();
}

void GameManager::OpenKilledHostageBanner() {
  if (hostageBannerKilled) hostageBannerKilled->SetActive(true);
}

engine::SceneObject* GameManager::GetBlood() {
  if (!blood) return nullptr;
  // The instance starts at (100, 100, 100), so the caller has to move it to where it is wanted.
  return engine::Instantiate(blood, {100, 100, 100}, 0.f, &transform());
}

void GameManager::ReplayClick() {
  Pooling::EraseBulletScene();
  if (Utils::isSound && GameStats::Instance()) GameStats::Instance()->PlaySoundRestart();
  // Set before the loading starts, because StartLevel reads it to decide on the replay ad.
  isReplay = true;
  GameStats::OpenAnimationLoading();
}

void GameManager::Home() {
  Pooling::EraseBulletScene();
  Tweens::DelayedCall(*this, 0.1f, [] { HubServices::ReturnToHub(); });
}

void GameManager::OpenSetting() {
  if (settingPopup) settingPopup->OpenPopup();
  if (GameController::Instance()) GameController::Instance()->pause = true;
}

void GameManager::OpenSelectLevel() {
  if (GameController::Instance()) GameController::Instance()->pause = true;
  if (selectLevelMenu) selectLevelMenu->object().SetActive(true);
}

void GameManager::ResumeFromMenu() {
  GameController* gc = GameController::Instance();
  // A level that is lost or decided stays paused when its menu closes.
  if (!gc || gc->lose || gc->Decided()) return;
  gc->pause = false;
  // Suppose the last bullet is fired and a menu is opened one second later for five seconds: the
  // three-second wait ran out during the pause and was dropped. Without a new one the level could
  // not be lost any more.
  if (gc->numberOfBullets == 0) gc->StartOutOfBulletsWait();
}

// Statics outlive the manager, so a flag left set would show its ad at the start of a later
// session.
void GameManager::ResetStatics() {
  isShowAd = false;
  isReplay = false;
}

}  // namespace Quorvale::Gunwick
