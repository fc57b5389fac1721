/*
 * Runs a ball-sort level: loads and checks it, lays out tubes and camera, turns taps into moves,
 * and handles undo, extra tubes, the win and stored progress. The rules board is the truth, and
 * the tubes' ball stacks are kept equal to it; tweens only show what has already happened. A
 * tube's ID is its index both in listTubes and on the board. SetUp starts each run and raises
 * levelRun_, which lets landings and win waits from an earlier run recognise that they are out of
 * date.
 */
#include "games/ballsort/SortBall_GameManager.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "games/ballsort/SortBall_BallAgent.hpp"
#include "games/ballsort/SortBall_Pooling.hpp"
#include "games/ballsort/SortBall_TubeAgent.hpp"
#include "games/ballsort/SortBall_TutorialManager.hpp"
#include "games/ballsort/SortBall_UIController.hpp"
#include "games/ballsort/rules/SortBallLayout.hpp"
#include "games/ballsort/rules/SortBallTap.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::SortBall {

using engine::Store;
using engine::Tweens;
using engine::Vec3;

// ---- stored progress ----

void SortBall_GameManager::LoadData() {
  if (Store::HasKey(FIRST_RUN_KEY)) return;
  Store::SetInt(FIRST_RUN_KEY, 1);
  Store::SetInt(LEVEL_KEY, 1);
  Store::SetString(BackgroundSkin_KEY, "Default");
  Store::SetString(BallSkin_KEY, "Candy");
  Store::SetInt(std::string(BallUnlock) + "Default", 1);
  Store::SetInt(std::string(BallUnlock) + "Candy", 1);
  Store::SetInt(std::string(BackgroundUnlock) + "Default", 1);
}

// Stores the value as given, even a lower one; callers decide whether progress may change.
void SortBall_GameManager::LevelUnlock(int value) {
  levelUnlocked = value;
  Store::SetInt(LEVEL_KEY, value);
}

// Picks the level to play. With 5 unlocked, choosing 3 leaves progress alone, while choosing 7
// also unlocks 7; a newly unlocked level is capped at AllLevel.
void SortBall_GameManager::LevelCurrent(int value) {
  pLevel = value;
  if (pLevel > levelUnlocked) {
    if (pLevel >= AllLevel) pLevel = AllLevel;
    LevelUnlock(pLevel);
  }
}

// ---- skins ----

std::string SortBall_GameManager::BallSkinCurrent() { return Store::GetString(BallSkin_KEY); }
std::string SortBall_GameManager::BackgroundSkinCurrent() { return Store::GetString(BackgroundSkin_KEY); }

bool SortBall_GameManager::IsUnlockBallSkin(const std::string& skin) {
  std::string key = BallUnlock + skin;
  return Store::HasKey(key) && Store::GetInt(key) == 1;
}

bool SortBall_GameManager::IsUnlockBackgroundSkin(const std::string& skin) {
  std::string key = BackgroundUnlock + skin;
  return Store::HasKey(key) && Store::GetInt(key) == 1;
}

// Wearing a skin also unlocks it. The choice is stored first and the running game told second, so
// this works from the hub with no game open.
void SortBall_GameManager::SetSkin(const std::string& skinName) {
  Store::SetString(BallSkin_KEY, skinName);
  Store::SetInt(BallUnlock + skinName, 1);
  if (Instance()) Instance()->ChangeSkinGame(skinName);
}

void SortBall_GameManager::SetSkinBackground(const std::string& skinName) {
  Store::SetString(BackgroundSkin_KEY, skinName);
  Store::SetInt(BackgroundUnlock + skinName, 1);
  if (Instance()) Instance()->ChangeBackgroundSkinGame(skinName);
}

// Tubes hold a pointer to ballSkin and see the new name at once; balls are told through the event.
void SortBall_GameManager::ChangeSkinGame(const std::string& skin) {
  ballSkin = skin;
  if (BallChangeSkin.count() > 0) BallChangeSkin.Invoke(skin);
}

void SortBall_GameManager::ChangeBackgroundSkinGame(const std::string& skin) {
  backgroundSkin = skin;
  // The board and the win popup each have their own picture, so both are changed together.
  const std::string& bg = data->GetBackground(skin).bg;
  if (background) background->SetSprite(bg);
  if (backgroundWinUI) backgroundWinUI->SetSprite(bg);
}

const std::string& SortBall_GameManager::SkinBallByID(int id) const {
  return data->GetSkinBall(ballSkin).GetSkinBallByID(id);
}

void SortBall_GameManager::ApplyBallSkin() { ChangeSkinGame(ballSkin); }

// Gives the hub four functions for each kind of skin: is it unlocked, which is worn, wear it, and
// write first-run values.
void SortBall_GameManager::RegisterSkinOwners() {
  GM_Utils::RegisterSkinOwner(TypeItem::BALL_SB, {IsUnlockBallSkin, BallSkinCurrent, SetSkin, LoadData});
  GM_Utils::RegisterSkinOwner(TypeItem::BG_SB,
                              {IsUnlockBackgroundSkin, BackgroundSkinCurrent, SetSkinBackground, LoadData});
}

// ---- lifecycle ----

void SortBall_GameManager::Awake() {
  SetInstance();
  LoadData();
  ballSkin = Store::GetString(BallSkin_KEY);
  backgroundSkin = Store::GetString(BackgroundSkin_KEY);
  int level = Store::GetInt(LEVEL_KEY, 1);
  LevelCurrent(level);
  LevelUnlock(level);
  // Layout resizes the main camera for the level, so the size found here is kept for OnDestroy to
  // put back.
  if (engine::Camera* cam = engine::Camera::main()) previousCameraSize_ = cam->orthographicSize;
}

// Undoes what outlives this object: the tutorial's shared event, the camera size, and the resize
// hook that would keep calling for a board that is gone.
void SortBall_GameManager::OnDestroy() {
  previousChoose = {};
  SortBall_TutorialManager::EventTapTube.RemoveAllListeners();
  if (engine::Camera* cam = engine::Camera::main()) {
    if (previousCameraSize_ > 0) cam->orthographicSize = previousCameraSize_;
    cam->fitToScreen = nullptr;
  }
}

// ---- set-up ----

void SortBall_GameManager::SetUp(bool canRequestADS, bool replay) {
  GM_Firebase::Firebase_OnPlayingGame("Sort_Ball", pLevel);
  // Must come before the flights are settled below: finishing a flight runs its landing code,
  // which would otherwise check the newly loaded board for a win.
  ++levelRun_;
  winShown_ = winPending_ = false;
  failedLevel_ = 0;
  try {
    // The file is read and checked whole before anything of the board is touched.
    LoadLevel();
    if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(false, true);
    previousChoose = {};
    // Running flights end while the balls still belong to their tubes; only then does the pool
    // take everything back.
    SettleFlights();
    if (!SortBall_Pooling::Instance()) throw std::runtime_error("no pool");
    SortBall_Pooling::Instance()->ResetPool();
    if (uiController) {
      uiController->OpenSlashScreen();
      uiController->SetText(pLevel);
    }
    ShowUndoCount();
    ApplyBallSkin();
    ChangeBackgroundSkinGame(backgroundSkin);
    GenerateTube();
    if (canRequestADS && ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
    if (replay && ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsOnReplay();
    if (pLevel == 1 && uiController) uiController->ShowTutlv1();
  } catch (const std::exception& e) {
    std::string text = "[SortBall_GameManager] " + LevelResourcePath(pLevel) + ": " + e.what();
    // Logged once: the app's crash log keeps every error line already.
    engine::Log::Error(text);
    failedLevel_ = pLevel;
    if (uiController) {
      uiController->SetText(pLevel);  // the bar names the level that failed, not the one before
      uiController->ShowLevelFailed(pLevel);
    }
  }
}

// Reads the level for pLevel and throws with a reason if anything is wrong. The two members are
// assigned in the last lines, so a refused file leaves the previous board as it was.
void SortBall_GameManager::LoadLevel() {
  const std::string path = LevelResourcePath(pLevel);
  std::optional<std::string> text = engine::Paths::ReadResourceText(path);
  if (!text) throw std::runtime_error("missing level file");
  LevelReadResult read = ReadLevel(*text);
  if (!read.ok) throw std::runtime_error("unreadable level file: " + read.error);
  std::string reason;
  std::optional<SortBallBoard> b = SortBallBoard::FromLevel(read.level, &reason);
  if (!b) throw std::runtime_error("level refused: " + reason);
  // Colours in the file count from 1, so with twelve sprites 1 to 12 pass and 0 or 13 is refused
  // here, not in the middle of building the tubes.
  for (const auto& piece : read.level.pieces)
    if (piece.type < 1 || piece.type > static_cast<int>(data->GetSkinBall(ballSkin).balls.size()))
      throw std::runtime_error("colour " + std::to_string(piece.type) + " has no sprite");
  levelCurrent = std::move(read.level);
  // Assigned in place, so the board pointers held by tubes remain valid.
  board_ = std::move(*b);
}

void SortBall_GameManager::ClearTubes() {
  for (SortBall_TubeAgent* t : listTubes) {
    t->Delete();
    t->ForgetTutorialListener();
  }
  listTubes.clear();
  SortBall_TutorialManager::EventTapTube.RemoveAllListeners();
}

// Fills the board from the level already loaded: tubes first, then their balls, then the tutorial
// texts for levels 1 and 2.
void SortBall_GameManager::GenerateTube() {
  ClearTubes();
  const int n = levelCurrent.tube, c = levelCurrent.max;
  SortBallLayout layout = SortBallLayout::Compute(n, c, engine::Screen::aspect(), padding_top, heighOfTube);
  const SortBall_Data::Tube& look = data->GetSkinTube(ballSkin);
  for (int i = 0; i < n; ++i) {
    engine::SceneObject& o = SortBall_Pooling::Instance()->GetTube();
    o.transform().SetParent(&transform());
    auto* tube = o.GetComponent<SortBall_TubeAgent>();
    if (!tube) throw std::runtime_error("pooled tube without SortBall_TubeAgent");
    // Adopt takes the tube's ID from the length of the list, so it has to run before the push_back
    // below.
    Adopt(*tube);
    tube->SetSkin(look);
    o.transform().SetPosition({layout.positions[i].x, layout.positions[i].y, 0});
    tube->Init(c);
    listTubes.push_back(tube);
  }
  // The tubes already stand in their places, so this call only sets the camera and background.
  Layout(n, c, false);
  // Balls go in following the board's order, so each stack matches the rules. A board with more
  // tubes than the list throws from at().
  for (int i = 0; i < board_.TubeCount(); ++i)
    for (int colour : board_.Tube(i)) listTubes.at(static_cast<std::size_t>(i))->SetBall(colour);
  if (tutorialManager) {
    // Cleared first so that a text from level 1 or 2 does not stay up on other levels.
    tutorialManager->SetTextHeaderForTutorial("");
    if (pLevel == 1 && listTubes.size() >= 2) {
      tutorialManager->SetTextHeaderForTutorial("Move all balls of the same color to the same tube");
      tutorialManager->RegisTubeInTutorialForLevel1(*listTubes[0], *listTubes[1]);
    } else if (pLevel == 2) {
      tutorialManager->SetTextHeaderForTutorial("Only same color ball can be place on top of each other");
    }
  }
  ApplyBallSkin();
}

// Ties a tube to this manager. It gets pointers to the manager's own board and skin name, not
// copies, and reports taps through a checked reference that does nothing once the manager is gone.
void SortBall_GameManager::Adopt(SortBall_TubeAgent& tube) {
  tube.ID = static_cast<int>(listTubes.size());
  tube.board = &board_;
  tube.ballSkin = &ballSkin;
  tube.ballParent = &transform();
  engine::Ref<SortBall_GameManager> self(this);
  tube.tapped = [self](SortBall_TubeAgent& t) {
    if (self) self->OnTubeTapped(t);
  };
}

float SortBall_GameManager::GetMin() const { return SortBallLayout::BaseSize(engine::Screen::aspect()); }

void SortBall_GameManager::Layout(int n, int capacity, bool move) {
  SortBallLayout layout = SortBallLayout::Compute(n, capacity, engine::Screen::aspect(), padding_top, heighOfTube);
  engine::Camera* cam = engine::Camera::main();
  if (cam) {
    cam->orthographicSize = layout.cameraSize;
    // A resized window lays the same tubes out again for its new shape.
    engine::Ref<SortBall_GameManager> self(this);
    // The hook keeps the tube count it was made with, so Layout has to run again whenever a tube
    // is added; each run replaces the hook.
    cam->fitToScreen = [self, n, capacity](engine::Camera&) {
      if (self) self->Layout(n, capacity, true);
    };
  }
  if (move)
    for (std::size_t i = 0; i < listTubes.size() && i < layout.positions.size(); ++i)
      listTubes[i]->MoveToPos({layout.positions[i].x, layout.positions[i].y, 0});
  if (background && cam) {
    // Cover the whole view, whatever the screen's shape.
    engine::Vec2 art = background->sprite ? background->sprite->worldSize() : engine::Vec2{10.8f, 19.2f};
    float h = 2 * layout.cameraSize, w = h * engine::Screen::aspect();
    // The larger ratio wins, so the picture overflows rather than leaving bars. With camera size
    // 9.6 and aspect 0.75 the view is 14.4 by 19.2; art of 10.8 by 19.2 gives max(1.33, 1) = 1.33.
    // The 0.01 floor avoids dividing by zero.
    float s = std::max(w / std::max(art.x, 0.01f), h / std::max(art.y, 0.01f));
    Vec3 c = cam->transform().position();
    background->transform().SetPosition({c.x, c.y, 0});
    background->transform().SetLocalScale(s);
  }
}

void SortBall_GameManager::AddTubeManager() {
  // The order of the tests matters: the board gains its tube only once a level and a pool are
  // known to exist, and if it refuses, nothing on screen changes.
  if (listTubes.empty() || !SortBall_Pooling::Instance() || !board_.AddTube()) return;
  engine::SceneObject& o = SortBall_Pooling::Instance()->GetTube();
  auto* tube = o.GetComponent<SortBall_TubeAgent>();
  // The added tube wears the same look as the tubes the level was built with.
  tube->SetSkin(data->GetSkinTube(listTubes.front()->skin));
  tube->Init(levelCurrent.max);
  Adopt(*tube);
  listTubes.push_back(tube);
  // With the new tube counted, the places of all tubes may shift, so they slide to them.
  Layout(static_cast<int>(listTubes.size()), levelCurrent.max, true);
}

// ---- play ----

void SortBall_GameManager::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  // A press on a button or popup must not also tap a tube lying behind it.
  if (engine::EventSystem::IsPointerOverGameObject()) {
    engine::Log::Debug("Click to screen");
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(cam->ScreenToWorldPoint(engine::Input::mousePosition()));
  if (!hit) return;
  if (auto* tube = hit->object().GetComponent<SortBall_TubeAgent>()) tube->OnMouseDownEffect();
}

// Finishes the balls' running tweens at their end points. This runs landing callbacks, so a win
// check can start from here.
void SortBall_GameManager::SettleFlights() {
  for (SortBall_TubeAgent* t : listTubes)
    for (SortBall_BallAgent* b : t->ballsInTube) b->Settle();
}

// Raises the top ball above the tube's mouth. The stack is not changed, and it must not be empty.
void SortBall_GameManager::Lift(SortBall_TubeAgent& tube) {
  SortBall_BallAgent* b = tube.ballsInTube.back();
  b->Settle();
  Tweens::MoveY(b->transform(), tube.pivotPos.y + tube.GetHeight(), tube.timeMoveToOtherTupe);
}

// Returns a lifted ball to its slot. With three balls the top one rests 3 - 1 = 2 offsets above
// the pivot; spacing and duration come from the timing tube.
void SortBall_GameManager::DropBack(SortBall_TubeAgent& tube, SortBall_TubeAgent& timing) {
  if (tube.ballsInTube.empty()) return;
  SortBall_BallAgent* b = tube.ballsInTube.back();
  b->Settle();
  Tweens::MoveY(b->transform(),
                tube.pivotPos.y + timing.offsetBtwBall * static_cast<float>(tube.ballsInTube.size() - 1),
                timing.timeDropBallToTupe)
      .SetEase(engine::Ease::OutBounce);
}

// Asks the rules what a tap means, given the selected tube, if any, and the tapped one. Drop and
// Move act on the selected tube, so the rules must return them only when there is one.
void SortBall_GameManager::OnTubeTapped(SortBall_TubeAgent& t) {
  SortBall_TubeAgent* s = previousChoose.get();
  const SortBallTap tap = SortBallTap::Of(board_, s ? std::optional<int>(s->ID) : std::nullopt, t.ID);
  switch (tap.kind) {
    case SortBallTap::Kind::Nothing:
      return;
    case SortBallTap::Kind::Select:
      previousChoose = engine::Ref<SortBall_TubeAgent>(&t);
      Lift(t);
      t.ShowHand(false);
      if (t.isInTutorial) {
        t.CanTapTube = false;
        // The callback is taken out before it is called, so it runs once and may itself set a new
        // one on this tube.
        std::function<void()> cb = std::move(t.callback);
        t.callback = nullptr;
        if (cb) cb();
      }
      return;
    case SortBallTap::Kind::Drop:
      previousChoose = {};
      DropBack(*s, t);  // at the pace of the tube tapped
      return;
    case SortBallTap::Kind::Move:
      previousChoose = {};
      Move(*s, t);
      return;
  }
}

void SortBall_GameManager::Move(SortBall_TubeAgent& from, SortBall_TubeAgent& to) {
  to.ShowHand(false);
  // The board and the stacks change now, and the board records the move; the flight only shows it.
  if (!board_.Apply({from.ID, to.ID})) return;
  SortBall_BallAgent* b = from.PopABallOnTop();
  b->Settle();
  // Taken before the push: a tube holding two balls gives slot 2. The landing uses this number
  // because more balls may have joined the tube by then.
  const int slot = static_cast<int>(to.ballsInTube.size());
  to.ballsInTube.push_back(b);
  ShowUndoCount();
  engine::Ref<SortBall_BallAgent> ball(b);
  engine::Ref<SortBall_TubeAgent> tube(&to);
  const int run = levelRun_;
  // Two stages: across to a point above the target tube, then a bouncing drop into the slot. The
  // win is checked when the drop starts, and only if the same run is still on.
  Tweens::Move(b->transform(), {to.pivotPos.x, to.pivotPos.y + to.GetHeight(), 0}, to.timeMoveToOtherTupe)
      .OnComplete([ball, tube, slot, run] {
        if (!ball || !tube) return;
        Tweens::MoveY(ball->transform(), tube->SlotY(slot), tube->timeDropBallToTupe).SetEase(engine::Ease::OutBounce);
        tube->PlayParticle();
        if (Instance() && Instance()->levelRun_ == run) Instance()->CheckWin();
      });
}

void SortBall_GameManager::ShowUndoCount() {
  if (uiController) uiController->SetUndoCount(static_cast<int>(board_.History().size()));
}

void SortBall_GameManager::BackRewind() {
  if (board_.History().empty()) {
    if (uiController) uiController->ShowCannotBackMovement();
    return;
  }
  SettleFlights();
  // A copy, because Undo below removes this move from the history while m is still in use.
  const SortBallMove m = board_.History().back();
  // The ball goes back from the tube it went to onto the one it left.
  SortBall_TubeAgent& from = *listTubes.at(static_cast<std::size_t>(m.to));
  SortBall_TubeAgent& to = *listTubes.at(static_cast<std::size_t>(m.from));
  // A lifted ball on either tube would be buried by the returning one: put it down first.
  if (SortBall_TubeAgent* s = previousChoose.get(); s == &from || s == &to) {
    DropBack(*s, *s);
    SettleFlights();
    previousChoose = {};
  }
  board_.Undo();
  // Board and stacks must change together: Undo takes back the move in the rules, and this line
  // moves the ball to match.
  if (SortBall_BallAgent* b = from.PopABallOnTop()) to.AddBall(*b);
  ShowUndoCount();
  // The tutorial's tubes cannot be re-armed in order once a move is taken back, so it ends here.
  for (SortBall_TubeAgent* t : listTubes) {
    if (!t->isInTutorial) continue;
    t->isInTutorial = false;
    t->CanTapTube = false;
    t->ShowHand(false);
  }
}

// The limit counts all tubes on the board, not just added ones. The tube arrives in the reward
// callback, never directly, and if no ad can be opened the player is told so.
void SortBall_GameManager::AddTube() {
  if (static_cast<int>(listTubes.size()) >= SortBallBoard::kExtraTubeLimit) {
    if (uiController) uiController->ShowCannotAddMoreTube();
    return;
  }
  engine::Log::Debug("Open Rewarded");
  engine::Ref<SortBall_GameManager> self(this);
  bool ok = ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd({*this,
                                                                              [self] {
                                                                                if (self) self->AddTubeManager();
                                                                              }},
                                                                             false, false);
  if (!ok && uiController) uiController->ADSNotExist();
}

void SortBall_GameManager::CheckWin() {
  // Several balls can land close together; the two flags let only one wait run and one popup
  // appear.
  if (!board_.IsWon() || winPending_ || winShown_) return;
  engine::Log::Debug("WIN");
  winPending_ = true;
  const int run = levelRun_;
  WaitForAction(kWinDelay, [this, run] {
    winPending_ = false;
    // An undo in the wait may have taken the win back; a new level set-up cancels it.
    if (run != levelRun_ || winShown_ || !board_.IsWon()) return;
    winShown_ = true;
    KeepWin();
    if (uiController) uiController->ShowUIWin();
  });
}

// Winning level 7 with 7 unlocked opens 8; winning 3 again changes nothing, and the last level has
// no next one to open.
void SortBall_GameManager::KeepWin() {
  // The level after the one won is unlocked at once, not only by the next-level button: home or replay
  // from the win popup would otherwise leave the player to win it again.
  if (pLevel >= levelUnlocked && pLevel < AllLevel) LevelUnlock(pLevel + 1);
}

// Runs the action after the delay with this manager as the owner of the call; an empty action is
// ignored.
void SortBall_GameManager::WaitForAction(float delay, std::function<void()> action) {
  if (action) engine::Tweens::DelayedCall(*this, delay, std::move(action));
}

}  // namespace Quorvale::SortBall
