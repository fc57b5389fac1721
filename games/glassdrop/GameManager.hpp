#pragma once
// One glass level: reads its data file, spawns the balls one after another at the top of the screen,
// counts the glasses still standing and ends the level by two countdowns (win once the last glass
// broke, lose once the last ball was dropped), then the dialogs and the play screen's buttons.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "games/glassdrop/rules/LevelRecord.hpp"

namespace engine {
class Image;
class Text;
class HingeJoint2D;
class SpriteRenderer;
}  // namespace engine

namespace Quorvale::Shardrop {

class GravityByClick;
class Controller;
class SD_GetMoreBall;
class SD_Reward;
class StickManPosition;
class BGScaler;

// The game's data file "Shardrop/DATA": ball templates by name and the win dialog's star pictures.
struct DATA {
  std::vector<std::string> ballsPrefabs;
  std::string StarWin = "Shardrop/art/star_on";
  std::string StarLose = "Shardrop/art/star_off";
  std::string getCircle() const;
  std::string getRecangle() const;
  std::string getTriangle() const;
  static std::optional<DATA> Load(std::string* error);
};

class GameManager : public engine::Behaviour {
 public:
  static inline bool isShowAd = false;
  // Reads a level data file by resource path; tests replace it to feed bad files.
  static inline std::function<std::optional<std::string>(const std::string&)> levelReader;
  static constexpr int kTray = 6;

  bool start = false, win = false, isLoseCoolDown = false, isWinCoolDown = false;
  float waitLose = 4.f, waitWin = 1.f, waitLoseOrigin = 4.f, waitWinOrigin = 1.f;
  int numberOfCup = 0, Balls = 0, numberOfBall = 0, indexCurrentBall = 0, coinToGet = 0;
  std::vector<engine::Ref<GravityByClick>> balls;
  std::vector<engine::Ref<engine::HingeJoint2D>> listJoint;
  Level l;
  bool levelReady = false;  // the data file was read and the balls made
  DATA data;

  std::vector<engine::Ref<engine::Image>> listBallsImage, starsList;
  engine::Ref<engine::Text> levelName, levelTextInGameUI, textOver, Coin, CoinPlayer;
  engine::Ref<engine::SceneObject> PauseGame, WinGame, LoseGame, Tutorial, CommingSoon, AdsNotReady;
  engine::Ref<engine::SceneObject> winPanel, losePanel, doubleCoins;
  std::vector<engine::Ref<engine::SceneObject>> winBtns, loseBtns, confetties;
  engine::Ref<engine::SceneObject> stickManVuiVe, stickManTucGian;
  engine::Ref<BGScaler> background;
  engine::Ref<SD_Reward> reward;
  engine::Ref<SD_GetMoreBall> getmoreball;

  void Start() override;
  void Update() override;

  void Click();
  void DestroyCup();
  void CallIt();
  void RegisterJoint(engine::HingeJoint2D& joint);

  void OpenDialogPauseGame();
  void CloseDialogPauseGame();
  void CloseDialogTutorial();
  void NextLevel();
  void ResetLevel();
  void SkipLevel();
  void X2CoinAd();
  void GetCoinFromAds();
  void Home();
  void OpenScene();  // the game's own menu
  void OpenDialogWinGame();
  void OpenDialogLoseGame();
  void ShowLoseDialog();
  void HideWaitingBalls();
  void ReSpawnBall();
  int GetLevel() const;
  GravityByClick* CurrentBall() const;

  std::string TypeName() const override { return "Shardrop.GameManager"; }

 private:
  void SpawnBalls(bool again);
  void ShowWin();
  void FailSetUp(const std::string& why);
  std::string sprites_[kTray];
};

}  // namespace Quorvale::Shardrop
