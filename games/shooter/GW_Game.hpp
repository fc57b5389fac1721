#pragma once
// The shooter's level flow: the game root (GameStats), the play manager (GameManager), the referee of
// one level (GameController), the level template's root (LevelManager), the game's events and the
// curtain that covers level changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/shooter/rules/GW_Records.hpp"

namespace Quorvale {
class GM_Rate;
}

namespace Quorvale::Gunwick {

class WinPopup;
class LosePopup;
class SettingsPopup;
class RewardedGun;
class Bullet_LevelSelect;
class GameController;

// The data file "Gunwick/DATABASE": level records, backgrounds and gun pictures.
struct DATABASE {
  static constexpr const char* kPath = "Gunwick/DATABASE";
  Rules::Database records;
  std::string error;  // why the file could not be used; empty when sound
  const std::vector<Rules::Level>& levelData() const { return records.levelData; }
  std::string GetGunSprite(int id) const;
  // Read once and kept; a bad file gives an empty set of records and a logged error.
  static const DATABASE& Get();
  static void Forget();
};

// Static events of the game; raising one without subscribers does nothing.
class EventGame {
 public:
  using Handler = std::function<void()>;
  static int Subscribe(std::vector<std::pair<int, Handler>>& list, Handler h);
  static void Unsubscribe(std::vector<std::pair<int, Handler>>& list, int id);
  static inline std::vector<std::pair<int, Handler>> playerWin, playerLose;
  static inline std::vector<std::pair<int, std::function<void(bool)>>> SetKinematic;
  static void CallPlayerWin();
  static void CallPlayerLose();
  static void CallSetKinematic(bool x);
  static int NextId();
  static void Reset();
};

// The curtain: closes over the screen, runs `action` once covered, opens again and switches off.
class EventAnimation : public engine::Behaviour {
 public:
  std::function<void()> action;
  engine::Ref<engine::Image> top, bot, icon;
  float cornerTop = 0, cornerBot = 0;
  void OnEnable() override;
  void OnDisable() override;
  void EventStart();
  void DisableAnimation();
};

// The first to wake stays; a later copy leaves it be.
class GameStats : public engine::SingletonComponent<GameStats, engine::KeepFirst> {
 public:
  static inline bool isNextLevelNeedAnimation = false;
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> win, restart, click, getSkin;
  const DATABASE* data = nullptr;
  engine::Ref<EventAnimation> close, open;
  bool isStarted = false;

  void Awake() override;
  void PlaySoundWin();
  void PlaySoundRestart();
  void PlaySoundClickBtn();
  void GetSkin();
  // Plays a clip of the game's (impacts, shots) while the hub's sound is on.
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
  static void OpenAnimationLoading();
};

class LevelManager : public engine::Behaviour {
 public:
  engine::Ref<GameController> gameController;
};

// Set when the controller is created and cleared when it goes, so a level never sees the controller of
// the level before it.
class GameController : public engine::SingletonComponent<GameController, engine::LatestOnWake> {
 public:
  bool pause = false;
  bool lose = false;
  int numberOfEnemies = 0;
  int numberOfBullets = 0;
  int numberOfBulletsYellow = 0;
  int maxBullet = 3;
  int star = 3;
  int bulletOrigin = 0;
  bool won = false;  // the win popup has opened

  int Enemies() const { return numberOfEnemies; }
  void Enemies(int v);
  int Bullets() const { return numberOfBullets; }
  void Bullets(int v);
  // Starts the 3 s wait of an empty gun again (after a menu closed over it).
  void StartOutOfBulletsWait();
  // Won or lost: a closing menu must not set the level going again.
  bool Decided() const { return winStarted_ || lose; }

 private:
  bool winStarted_ = false;
  int outOfBulletsKey_ = 0;
};

class GameManager : public engine::SingletonComponent<GameManager> {
 public:
  const DATABASE* dataLevelGame = nullptr;
  const engine::Template* blood = nullptr;
  engine::Ref<engine::Text> coin, LevelName, outline;
  engine::Ref<engine::SceneObject> coinPanel;
  engine::Ref<WinPopup> WinGame;
  engine::Ref<LosePopup> LoseGame;
  engine::Ref<SettingsPopup> settingPopup;
  engine::Ref<GameController> controller;
  std::vector<engine::Ref<engine::Image>> bulletsList;
  engine::Color blackColor = engine::Color::Hex("#3a3a3a");
  std::string bulletEmpty = "Gunwick/ui/bullet_empty", bulletNormal = "Gunwick/ui/bullet";
  engine::Ref<engine::SceneObject> hostageBanner, hostageBannerKilled;
  engine::Ref<engine::SpriteRenderer> bg;
  int indexBullet = 3;
  bool Hostage = false;
  engine::Ref<RewardedGun> rewardedGuns;
  engine::Ref<Bullet_LevelSelect> selectLevelMenu;
  int MaxBullet = 0, EnemyCount = 0, StarBullet = 0;
  engine::Ref<engine::SceneObject> levelSelectButton;
  static inline bool isShowAd = false, isReplay = false;
  engine::Ref<GM_Rate> ratebox;
  engine::Ref<LevelManager> levelManager;
  bool firstClick = false;
  int setUps = 0;  // level set-ups run by this manager

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadLevel();
  void BulletUpdateUI(int maxBullet, int bulletStar, int enemy);
  void ShootBulletUpdateUI();
  void ShowRate();
  void OpenPopupWinGame(int star);
  void OpenPopupLoseGame();
  void OpenKilledHostageBanner();
  engine::SceneObject* GetBlood();
  void ReplayClick();
  void Home();
  void OpenSetting();
  void OpenSelectLevel();
  // Closing a menu over a level: play on, and an empty gun gets its 3 s again.
  void ResumeFromMenu();

  static void ResetStatics();

 private:
  // The steps of LoadLevel: clear the old level, pick a record in range, build and start the new one.
  void ClearLevel();
  bool PickRecord(int count);
  LevelManager* SpawnLevel();
  void StartLevel(LevelManager& lm, const Rules::Level& record);
};

}  // namespace Quorvale::Gunwick
