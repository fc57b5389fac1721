/*
 * Runs one level from loading its data to the win or lose dialog. Start reads the files and
 * SpawnBalls builds the balls and their icons; each drop calls Click, which brings up the next
 * ball or starts the lose countdown, while the last broken glass starts the win countdown through
 * DestroyCup. Update runs the countdowns and opens the dialog. The start flag gates dropping, so
 * pause, tutorial and dialogs clear it. Moving on means setting the Controller's statics and then
 * loading the scene again.
 */
#include "games/glassdrop/GameManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/GravityByClick.hpp"
#include "games/glassdrop/Popups.hpp"
#include "games/glassdrop/Props.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/PortraitCamera.hpp"

namespace Quorvale::Shardrop {

using engine::Color;
using engine::Tweens;

namespace {
// Compares the last path part exactly, or the whole path when it has no slash: "Balls/Circle"
// matches "Circle". The first match wins, and an empty string means there was none.
std::string FirstNamed(const std::vector<std::string>& paths, const std::string& name) {
  for (const std::string& p : paths) {
    auto slash = p.rfind('/');
    if ((slash == std::string::npos ? p : p.substr(slash + 1)) == name) return p;
  }
  return "";
}
void Show(engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

std::string DATA::getCircle() const { return FirstNamed(ballsPrefabs, "Circle"); }
std::string DATA::getRecangle() const { return FirstNamed(ballsPrefabs, "Rectangle"); }
std::string DATA::getTriangle() const { return FirstNamed(ballsPrefabs, "Triangle"); }

// The prefab list is required, and at() throws without it; the two star pictures keep their
// defaults when absent. Exceptions become error text, so the caller tests only the result. The
// error pointer must not be null.
std::optional<DATA> DATA::Load(std::string* error) {
  auto text = engine::Paths::ReadResourceText("Shardrop/DATA");
  if (!text) {
    *error = "Shardrop/DATA.json cannot be read";
    return std::nullopt;
  }
  try {
    auto j = engine::ParseJson<nlohmann::json>(*text);
    DATA d;
    d.ballsPrefabs = j.at("ballsPrefabs").get<std::vector<std::string>>();
    d.StarWin = j.value("StarWin", d.StarWin);
    d.StarLose = j.value("StarLose", d.StarLose);
    return d;
  } catch (const std::exception& e) {
    *error = std::string("Shardrop/DATA.json: ") + e.what();
    return std::nullopt;
  }
}

// Start leaves through here on each set-up failure. Clearing start matters because it was set to
// true before the files were read.
void GameManager::FailSetUp(const std::string& why) {
  engine::Log::Error("??");
  engine::Log::Error("Shardrop: " + why);
  GM_Firebase::LogException("Shardrop: " + why);
  start = false;
  Show(Tutorial, false);
  Show(CommingSoon, true);
}

void GameManager::Start() {
  // Update counts both waits down in place, so ReSpawnBall needs these copies to restore them.
  waitLoseOrigin = waitLose;
  waitWinOrigin = waitWin;
  listJoint.clear();
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(false, true);
  int L = Controller::level_current + 1;
  FirebaseInit::Event_Level_Play(L);
  if (SoundManager::Instance()) SoundManager::Instance()->PlaybackgroundGame();
  PortraitCamera::Apply();
  if (background) background->Scale();
  for (auto* s : engine::SceneManager::FindObjectsOfType<StickManPosition>(true)) s->Set();
  Show(stickManVuiVe, true);
  Show(stickManTucGian, false);
  start = true;

  // The data file is named after the object two levels above the manager (the layout's root).
  engine::SceneObject* owner = object().parentObject();
  engine::SceneObject* root = owner ? owner->parentObject() : nullptr;
  std::string file = "Shardrop/" + (root ? root->name() : std::string("?")) + ".json";
  std::string error;
  auto d = DATA::Load(&error);
  if (!d) return FailSetUp(error);
  data = *d;
  std::string resource = "Shardrop/" + (root ? root->name() : std::string("?"));
  auto text = levelReader ? levelReader(resource) : engine::Paths::ReadResourceText(resource);
  if (!text) return FailSetUp(file + " cannot be read");
  auto level = ParseLevel(*text, &error);
  if (!level) return FailSetUp(file + ": " + error);
  std::string reason = Validate(*level, static_cast<int>(listBallsImage.size()));
  if (!reason.empty()) return FailSetUp(file + ": " + reason);
  l = *level;
  // Balls stays the level's total, used for indexing, while numberOfBall falls with each drop.
  Balls = numberOfBall = static_cast<int>(l.balls.size());
  std::string label = "LEVEL " + std::to_string(L);
  for (auto* t : {levelName.get(), levelTextInGameUI.get(), textOver.get()})
    if (t) t->SetText(label);
  GM_Firebase::Firebase_OnPlayingGame("Shardrop", L);
  SpawnBalls(false);
  levelReady = true;
  // NextLevel and ResetLevel raise this flag before they load the scene; clearing it here makes
  // one request lead to one call.
  if (isShowAd) {
    isShowAd = false;
    if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  }
  // The first level stays closed to play until CloseDialogTutorial sets start.
  if (Controller::level_current == 0) {
    start = false;
    Show(Tutorial, true);
  } else {
    Show(Tutorial, false);
  }
}

// Creates the whole set at once but leaves only the first ball active and enabled; Click wakes the
// others in turn. The level's list is used from its end: with three balls, the first to drop is
// l.balls[2] and the last l.balls[0].
void GameManager::SpawnBalls(bool again) {
  engine::Camera* cam = engine::Camera::main();
  float ortho = cam ? cam->orthographicSize : 9.6f;
  balls.clear();
  for (int i = 0; i < Balls; ++i) {
    const ObjectCanMove& entry = l.balls[static_cast<std::size_t>(Balls - 1 - i)];
    BallShape shape = ShapeOf(entry.shapetype);
    std::string path = shape == BallShape::Triangle ? data.getTriangle()
                       : shape == BallShape::Circle ? data.getCircle()
                                                    : data.getRecangle();
    // Balls wait three quarters of the way from the centre line to the top of the view: at a size
    // of 9.6, y is 7.2.
    engine::SceneObject* ball = engine::Instantiate(engine::Resources::Load(path), {0, 0.75f * ortho, 0}, 0.f);
    if (!ball) {
      engine::Log::Error(std::string("Shardrop: no ball template \"") + TemplateName(shape) + "\"");
      continue;
    }
    auto* g = ball->GetComponent<GravityByClick>();
    std::string sprite = "ShardSkin/" + std::to_string(Controller::skin) + SpriteSuffix(shape);
    // A skin without a picture for this shape borrows the one of skin 0. The level's colour code
    // applies only while skin 0 is selected; other skins stay untinted.
    if (!engine::Sprites::Load(sprite)) sprite = std::string("ShardSkin/0") + SpriteSuffix(shape);
    Color tint = Color::White();
    if (Controller::skin == 0)
      if (auto c = ParseColorCode(entry.colorcode)) tint = Color(c->r, c->g, c->b, c->a);
    if (auto* sr = ball->GetComponent<engine::SpriteRenderer>()) {
      sr->SetSprite(sprite);
      sr->color = tint;
    }
    ball->transform().SetLocalScale(entry.height);
    if (g) {
      // The ball keeps these callbacks, so they hold a Ref that is tested at each call instead of
      // a raw pointer.
      engine::Ref<GameManager> self = *this;
      // Testing win as well stops further drops during the wait between the last broken glass and
      // the dialog.
      g->inPlay = [self] { return self && self->start && !self->win; };
      g->dropped = [self] {
        if (self) self->Click();
      };
      g->localScale = {entry.height, entry.height, entry.height};
      balls.emplace_back(*g);
      g->SetEnabled(false);
    }
    if (i < static_cast<int>(listBallsImage.size()) && listBallsImage[static_cast<std::size_t>(i)]) {
      engine::Image& img = *listBallsImage[static_cast<std::size_t>(i)];
      img.SetSprite(sprite);
      img.object().SetActive(true);
      img.color = tint;
      if (again) {
        img.transform().SetLocalScale(0.f);
        Tweens::Scale(img.transform(), 1.f, 0.3f);
      } else {
        Tweens::Scale(img.transform(), 1.f, 0.5f);
      }
    }
    ball->SetActive(i == 0);
  }
  // Icon slots beyond the number of balls are hidden: with five slots and three balls, slots 3 and
  // 4 go.
  for (std::size_t i = static_cast<std::size_t>(Balls); i < listBallsImage.size(); ++i)
    if (listBallsImage[i]) listBallsImage[i]->object().SetActive(false);
  indexCurrentBall = 0;
  if (!balls.empty() && balls[0]) {
    balls[0]->object().SetActive(true);
    balls[0]->SetEnabled(true);
  }
}

GravityByClick* GameManager::CurrentBall() const {
  if (indexCurrentBall < 0 || indexCurrentBall >= static_cast<int>(balls.size())) return nullptr;
  return balls[static_cast<std::size_t>(indexCurrentBall)].get();
}

void GameManager::RegisterJoint(engine::HingeJoint2D& joint) { listJoint.emplace_back(joint); }

// Pairs hinges with the level's joint entries by order of registration. It runs again after each
// registration and gives the earlier hinges the same values once more. Until the level is loaded,
// the joint list is empty and nothing is set.
void GameManager::CallIt() {
  if (l.joints.empty()) return;
  for (std::size_t i = 0; i < listJoint.size() && i < l.joints.size(); ++i) {
    if (!listJoint[i] || !l.joints[i].enablemotor) continue;
    engine::JointMotor2D m;
    // The data's speed is scaled and its sign turned: a motorspeed of 3 becomes -60.
    m.motorSpeed = l.joints[i].motorspeed * -20.f;
    m.maxMotorTorque = l.joints[i].maxmotortorque;
    listJoint[i]->SetMotor(m);
    listJoint[i]->SetUseMotor(true);
  }
}

void GameManager::Click() {
  int index = indexCurrentBall;
  engine::Image* img =
      index < static_cast<int>(listBallsImage.size()) ? listBallsImage[static_cast<std::size_t>(index)].get() : nullptr;
  // Runs half a second after the drop. The index is taken at the time of the click, so the icon
  // that dims is the dropped ball's. With three balls, the first drop leaves numberOfBall at 2 and
  // wakes ball 1, sized from l.balls[1]; the third leaves 0 and starts the lose countdown.
  auto next = [this, index] {
    if (index < static_cast<int>(listBallsImage.size()) && listBallsImage[static_cast<std::size_t>(index)]) {
      Color c = listBallsImage[static_cast<std::size_t>(index)]->color;
      c.a = 0.2f;
      listBallsImage[static_cast<std::size_t>(index)]->color = c;
    }
    --numberOfBall;
    if (numberOfBall > 0) {
      ++indexCurrentBall;
      if (GravityByClick* b = CurrentBall()) {
        float h = l.balls[static_cast<std::size_t>(Balls - 1 - indexCurrentBall)].height;
        b->transform().SetLocalScale(h);
        b->SetEnabled(true);
        b->object().SetActive(true);
      }
    } else {
      isLoseCoolDown = true;
    }
  };
  // The icon's tween also serves as the delay; without an icon, a plain delayed call of the same
  // length takes its place.
  if (img)
    Tweens::Scale(img->transform(), 1.f, 0.5f).OnComplete(next);
  else
    Tweens::DelayedCall(*this, 0.5f, next);
}

void GameManager::DestroyCup() {
  // Each glass added itself in ACup::Start; with two glasses, the first to break leaves 1 and the
  // level goes on.
  if (--numberOfCup > 0) return;
  if (stickManVuiVe && stickManTucGian) {
    stickManVuiVe->SetActive(false);
    stickManTucGian->SetActive(true);
    Tweens::DelayedCall(*this, 0.5f, [] {
      if (SoundManager::Instance()) SoundManager::Instance()->Sound_StickManAngry();
    });
  }
  // Takes effect at once, so no ball can drop any more, although the dialog waits until waitWin
  // has run out.
  win = true;
  isWinCoolDown = true;
}

void GameManager::Update() {
  float dt = engine::Time::deltaTime();
  // The win is tested first: when the last glass breaks while the lose countdown is running, that
  // countdown stops where it is, and both flags are cleared once the win dialog opens.
  if (isWinCoolDown) {
    waitWin -= dt;
    if (waitWin <= 0) {
      isWinCoolDown = isLoseCoolDown = false;
      engine::Log::Info("Win");
      OpenDialogWinGame();
    }
  } else if (isLoseCoolDown) {
    waitLose -= dt;
    if (waitLose <= 0) {
      isWinCoolDown = isLoseCoolDown = false;
      engine::Log::Info("Lose Game!");
      OpenDialogLoseGame();
    }
  }
}

void GameManager::OpenDialogPauseGame() {
  start = false;
  Show(PauseGame, true);
}
void GameManager::CloseDialogPauseGame() {
  start = true;
  Tweens::DelayedCall(*this, 0.2f, [this] { Show(PauseGame, false); });
}
// Play opens only together with the panel's hiding, after the delay; closing the pause dialog sets
// start at once.
void GameManager::CloseDialogTutorial() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    start = true;
    Show(Tutorial, false);
  });
}

void GameManager::OpenDialogWinGame() {
  start = false;
  win = true;
  int L = Controller::level_current + 1;
  // Levels 7, 14, 21 and so on put the reward dialog first and hand it ShowWin as the way on.
  if (L % 7 == 0 && reward) {
    reward->OnShow([this] { ShowWin(); });
    return;
  }
  ShowWin();
}

void GameManager::ShowWin() {
  int L = Controller::level_current + 1;
  GM_Firebase::Firebase_OnWinGame("Shardrop", L);
  HideWaitingBalls();
  Show(PauseGame, false);
  Show(WinGame, true);
  // The reward depends on the balls left, as counted by Click: a win after one counted drop out of
  // three passes 2.
  WinReward r = RewardFor(numberOfBall);
  coinToGet = r.coins;
  GM_Utils::AddCoins(coinToGet);
  if (Controller::Instance()) Controller::Instance()->addStar(Controller::level_current, r.stars);
  // The steps play one after another, and each item is shrunk to 0 beforehand so that it stays
  // hidden until its turn. With three stars and two buttons this takes 0.25 + 0.6 + 0.2 = 1.05
  // seconds, and then the confetti starts.
  auto seq = Tweens::Sequence(&object());
  if (winPanel) {
    winPanel->transform().SetLocalScale(0.f);
    seq.Append(Tweens::Scale(winPanel->transform(), 1.f, 0.25f));
  }
  for (std::size_t i = 0; i < starsList.size(); ++i) {
    if (!starsList[i]) continue;
    engine::Image& s = *starsList[i];
    s.SetSprite(static_cast<int>(i) < r.stars ? data.StarWin : data.StarLose);
    s.transform().SetLocalScale(0.f);
    // Copied into the callback, because the loop variable is gone by the time the star's tween
    // starts.
    bool earned = static_cast<int>(i) < r.stars;
    seq.Append(Tweens::Scale(s.transform(), 1.f, 0.2f).OnStart([earned] {
      if (earned && SoundManager::Instance()) SoundManager::Instance()->Sound_BlinkStar();
    }));
  }
  for (auto& b : winBtns) {
    if (!b) continue;
    b->transform().SetLocalScale(0.f);
    seq.Append(Tweens::Scale(b->transform(), 1.f, 0.1f));
  }
  if (Coin) Coin->SetText("+" + std::to_string(coinToGet));
  if (CoinPlayer) CoinPlayer->SetText(std::to_string(GM_Utils::coin));
  seq.OnComplete([this] {
    for (auto& c : confetties)
      if (c)
        if (auto* ps = c->GetComponent<engine::ParticleSystem>()) ps->Play();
  });
}

void GameManager::X2CoinAd() {
  bool ok = ADSManager::Instance() &&
            ADSManager::Instance()->OpenRewardedAd({*this, [this] { GetCoinFromAds(); }}, false, false);
  // The notice shows when there is no ad manager or the call answers false, and is hidden
  // otherwise. Coins are added only by the callback.
  Show(AdsNotReady, !ok);
}

void GameManager::GetCoinFromAds() {
  // ShowWin has already paid the amount once, so only one more is added while the label shows the
  // total: for 10 coins it reads "+20" and 10 are added.
  if (Coin) Coin->SetText("+" + std::to_string(2 * coinToGet));
  GM_Utils::AddCoins(coinToGet);
  if (CoinPlayer) CoinPlayer->SetText(std::to_string(GM_Utils::coin));
  // One doubling per win: the button goes once its reward is paid.
  Show(doubleCoins, false);
}

// Goes straight to NextLevel from the ad's callback, without ShowWin, so a skipped level earns no
// coins or stars.
void GameManager::SkipLevel() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    bool ok = ADSManager::Instance() &&
              ADSManager::Instance()->OpenRewardedAd({*this, [this] { NextLevel(); }}, false, false);
    Show(AdsNotReady, !ok);
  });
}

void GameManager::OpenDialogLoseGame() {
  // The offer of more balls gets two ways out: a fresh set of balls, or the lose dialog. Without
  // that popup the dialog opens directly.
  if (getmoreball)
    getmoreball->OnShow([this] { ReSpawnBall(); }, [this] { ShowLoseDialog(); });
  else
    ShowLoseDialog();
}

// A ball still waiting to be dropped is no part of the end of a level: it would hang above the dialog.
void GameManager::HideWaitingBalls() {
  for (auto& b : balls)
    if (b && !b->isClick) b->object().SetActive(false);
}

void GameManager::ShowLoseDialog() {
  GM_Firebase::Firebase_OnLoseGame("Shardrop", Controller::level_current + 1);
  start = false;
  win = false;
  HideWaitingBalls();
  Show(LoseGame, true);
  if (SoundManager::Instance()) SoundManager::Instance()->Sound_LoseGame();
  auto seq = Tweens::Sequence(&object());
  if (losePanel) {
    losePanel->transform().SetLocalScale(0.f);
    seq.Append(Tweens::Scale(losePanel->transform(), 1.f, 0.25f));
  }
  for (auto& b : loseBtns) {
    if (!b) continue;
    b->transform().SetLocalScale(0.f);
    seq.Append(Tweens::Scale(b->transform(), 1.f, 0.1f));
  }
}

// Gives the full set of balls again but leaves numberOfCup alone, so glasses already broken stay
// counted. The waits must be refilled: waitLose has run down to 0 or below, and the next lose
// countdown would otherwise end on its first frame.
void GameManager::ReSpawnBall() {
  isLoseCoolDown = isWinCoolDown = win = false;
  Balls = numberOfBall = static_cast<int>(l.balls.size());
  waitLose = waitLoseOrigin;
  waitWin = waitWinOrigin;
  start = true;
  SpawnBalls(true);
}

void GameManager::NextLevel() {
  isShowAd = true;
  Tweens::DelayedCall(*this, 0.1f, [this] {
    if (Controller::level_current + 1 > Controller::levelMax) {
      engine::Log::Info("Max Level");
      Controller::LEVEL(Controller::levelMax - 1);
      Show(CommingSoon, true);
      return;
    }
    // Level and layout are both set before the load, because the new scene is built from these
    // statics. The layout number goes from 50 back to 10, while the level number follows its own
    // limit.
    Controller::LEVEL(Controller::level_current + 1);
    int real = Controller::level_real + 1;
    Controller::LEVEL_REAL(real > 50 ? 10 : real);
    engine::SceneManager::LoadSceneAsync("Shardrop");
  });
}

// Changes neither level nor layout, so the scene comes back with the same level.
void GameManager::ResetLevel() {
  isShowAd = true;
  Tweens::DelayedCall(*this, 0.1f, [] { engine::SceneManager::LoadSceneAsync("Shardrop"); });
}

void GameManager::Home() {
  if (SoundManager::Instance()) SoundManager::Instance()->Stop();
  engine::SceneManager::LoadScene("MENUGAME");
}

void GameManager::OpenScene() { engine::SceneManager::LoadSceneAsync("Menu_SD"); }

// Answers the Controller's progress counter, which can be ahead of the level on screen, or 0
// without a Controller.
int GameManager::GetLevel() const { return Controller::Instance() ? Controller::Instance()->currentLevel : 0; }

}  // namespace Quorvale::Shardrop
