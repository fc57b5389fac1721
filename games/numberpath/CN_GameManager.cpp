/*
 * Runs the board from the stored level to the win popup. Setup clears the old board, and LoadLevel
 * parses a level file, fits the camera and pairs each pooled cell with the rule state of the same
 * index. Update then turns the pointer into Press, Held and Release; the first two hand the cell
 * under the finger to TryStep, where the rules decide and the cells, line, hand and counters
 * follow. The flags isFinishLoad and win gate input, so a refused level or a finished one ignores
 * touches.
 */
#include "games/numberpath/CN_GameManager.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/numberpath/CN_Config.hpp"
#include "games/numberpath/CN_HandTutorial.hpp"
#include "games/numberpath/CN_Point.hpp"
#include "games/numberpath/CN_Pooling.hpp"
#include "games/numberpath/CN_PopupTutorial.hpp"
#include "games/numberpath/CN_SoundManager.hpp"
#include "games/numberpath/CN_UIController.hpp"
#include "games/numberpath/rules/CN_Layout.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

// ---- statics ----

void CN_GameManager::LEVEL(int32_t v) {
  // Going back to an open level changes only the current one and returns on the next line, storing
  // nothing. With every level open, kLevelCount + 1 passes that test and is cut to kLevelCount.
  pLevel = v;
  if (v <= pUnlocked) return;
  if (v + CN_LevelFile::kFileOffset > CN_LevelFile::kLevelCount + CN_LevelFile::kFileOffset)
    pLevel = CN_LevelFile::kLevelCount;
  pUnlocked = pLevel;
  Store::SetInt(MAXKEY, pLevel);
}

void CN_GameManager::HINT(int32_t v) {
  pHint = v;
  Store::SetInt(HINTKEY, v);
}

void CN_GameManager::ResetStatics() {
  pLevel = 1;
  pUnlocked = 1;
  pHint = kFirstHints;
  CONFIG::Reset();
}

// ---- start and set-up ----

void CN_GameManager::Start() {
  camera_ = Camera::main();
  if (camera_) previousCameraSize_ = camera_->orthographicSize;
  if (!Store::HasKey(FirstRunKEY)) {
    Store::SetInt(FirstRunKEY, 1);
    Store::SetInt(LEVELKEY, 1);
    Store::SetInt(MAXKEY, 1);
    Store::SetInt(HINTKEY, kFirstHints);
    Store::SetString(BackgroundKey, "0");
    Store::SetString(SkinButton, "Dark");
  }
  // A stored level outside the list (a damaged store) resumes at the nearest real level.
  LEVEL(std::clamp(Store::GetInt(MAXKEY, 1), 1, CN_LevelFile::kLevelCount));
  skinBtn = Store::GetString(SkinButton, "Dark");
  backgroundImg = Store::GetString(BackgroundKey, "0");
  HINT(Store::GetInt(HINTKEY, kFirstHints));
  if (ui) ui->UpdateHint(HINT());
  if (background && !dataGame.listBackgrounds.empty())
    background->sprite = dataGame.listBackgrounds[BackgroundIndex(backgroundImg)];
  Setup(false, false);
  HubServices::SetEventRecentGame(kHubId);
}

void CN_GameManager::OnDestroy() {
  if (camera_ && previousCameraSize_ > 0) camera_->orthographicSize = previousCameraSize_;
  SingletonComponent::OnDestroy();
}

// The whole text must be a number that is not negative: "3x", "-1" and an empty text give 0. A
// number past the end gives the last entry, so 12 with five backgrounds gives 4. An empty list
// also gives 0, so callers must check the list before indexing, as Start does.
size_t CN_GameManager::BackgroundIndex(const std::string& text) const {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) value = 0;
  if (dataGame.listBackgrounds.empty()) return 0;
  return std::min(static_cast<size_t>(value), dataGame.listBackgrounds.size() - 1);
}

// Cell positions and the guide's next cell are known only after LoadLevel, so guided mode and the
// hand go off first and come on afterwards, here for levels 1 and 2. isFinishLoad is set after
// that; the early return on a refused file leaves it false, which keeps Update idle.
void CN_GameManager::Setup(bool ads, bool replay) {
  (void)replay;  // a replay asks for no interstitial
  if (ADSManager::Instance() && ADSManager::Instance()->bannerView) ADSManager::Instance()->bannerView->Show();
  if (ads && ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  SetGuided(false);
  if (handTutorial) handTutorial->object().SetActive(false);
  if (ui) ui->SplashScreen();
  ClearBoard();
  if (!LoadLevel(LEVEL())) return;  // the list and home still work; the board stays empty
  if (LEVEL() == 1 || LEVEL() == 2) {
    if (LEVEL() == 1 && ui && ui->tutorial) ui->tutorial->OnShow();
    SetGuided(true);
    if (handTutorial && rules.GuideHead() >= 0) {
      handTutorial->object().SetActive(true);
      handTutorial->SetTarget(CellPosition(rules.GuideHead()));
    }
  }
  isFinishLoad = true;
  GM_Firebase::Firebase_OnPlayingGame(kGameName, LEVEL());
}

void CN_GameManager::ClearBoard() {
  if (win) Tweens::Kill(this);  // a pending win popup of the previous level must not open
  if (pooling) pooling->RePool();
  isFinishLoad = false;
  win = false;
  isClickedUI = false;
  for (CN_Point* p : listPoints) p->CancelEffectHint();
  listPoints.clear();
  rules.Reset();
  SetGuided(false);
  trail_.reset();
  DrawLine();
  loadError.clear();
}

bool CN_GameManager::LoadLevel(int32_t level) {
  if (ui) {
    ui->SetLevelText(level);
    ui->SetMovementText(0);
  }
  const std::string path = CN_LevelFile::ResourcePath(level);
  std::optional<std::string> text = Paths::ReadResourceText(path);
  CN_LevelRead read;
  if (!text)
    read.error = "the file is missing";
  else
    read = CN_LevelFile::Parse(*text);
  if (!read.ok) {
    loadError = read.error;
    Log::Error("Error: level file " + path + ": " + read.error);
    if (ui) {
      ui->SetCountNumberText(0);
      ui->SetLoadError(level);
    }
    return false;
  }
  if (ui) ui->SetLoadError(0);
  const CN_Level& lv = read.level;
  CONFIG::HEIGHT = lv.row;
  CONFIG::WITDH = lv.col;
  CONFIG::SizeOfOneUnit = sizeOfPoint;
  FitCamera(lv.col, lv.row);
  rules.Load(lv);
  const float unit = CN_Layout::Unit(sizeOfPoint);
  for (size_t i = 0; i < lv.grid.size(); ++i) {
    const CN_Level::Grid& g = lv.grid[i];
    CN_Point* p = pooling ? pooling->GetPoint() : nullptr;
    // Without a pool, or once it gives no cell, the layout stops here; PointOf then returns null
    // for the remaining indices.
    if (!p) break;
    p->object().SetActive(true);
    const CN_Vec2 at = CN_Layout::CellPosition(g.x, g.y, lv.col, lv.row, unit);
    p->transform().SetPosition({at.x, at.y, 0});
    p->data = &dataGame;
    // This index is the cell's place in lv.grid, rules.cells and listPoints alike, and TryStep
    // passes it to rules.Step, so the three must keep the same order.
    p->index = static_cast<int>(i);
    // The rules decide the shown cells (the largest number always shows).
    p->InitPoint(g.num, g.x, g.y, rules.cells[i].show, g.num == 0);
    listPoints.push_back(p);
  }
  DrawLine();
  if (rules.End() >= 0 && handTutorial) handTutorial->SetFrom(CellPosition(rules.End()));
  if (ui) ui->SetCountNumberText(rules.largest);
  return true;
}

void CN_GameManager::FitCamera(int col, int row) {
  if (!camera_) camera_ = Camera::main();
  const float unit = CN_Layout::Unit(sizeOfPoint);
  float size =
      CN_Layout::CameraSize(col, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), unit);
  // A tall board is seen whole between the bars: its last row clear of the undo and hint buttons.
  if (ui && ui->topBar && ui->bottomBar && Screen::height() > 0) {
    const float h = static_cast<float>(Screen::height());
    size = std::max(size, CN_Layout::CameraSizeForRows(row, unit, ui->bottomBar->ScreenRect().yMax() / h,
                                                       ui->topBar->ScreenRect().y / h));
  }
  if (camera_) camera_->orthographicSize = size;
  if (background && background->sprite) {
    // The background covers the whole view whatever the board's size.
    const Vec2 s = background->sprite->worldSize();
    // The orthographic size is half the view's height. With size 10 and aspect 0.5 the view is 20
    // high and 10 wide; a sprite 5 wide and 8 high needs factors 2 and 2.5, and the larger covers
    // both directions. The 0.01 floor avoids a division by zero.
    const float h = size * 2.f, w = h * Screen::aspect();
    const float k = std::max(w / std::max(s.x, 0.01f), h / std::max(s.y, 0.01f));
    background->transform().SetLocalScale({k, k, 1});
  }
}

CN_Point* CN_GameManager::PointOf(int cell) const {
  // Callers may pass rules.End() or a guide index unchecked: a negative or too large one gives
  // null here, and CellPosition turns that null into the origin.
  if (cell < 0 || static_cast<size_t>(cell) >= listPoints.size()) return nullptr;
  return listPoints[static_cast<size_t>(cell)];
}

Vec3 CN_GameManager::CellPosition(int cell) const {
  const CN_Point* p = PointOf(cell);
  return p ? p->transform().position() : Vec3{};
}

void CN_GameManager::DrawLine() {
  if (!line) return;
  std::vector<Vec3> points;
  points.reserve(rules.stackPoints.size() + 1);
  for (int cell : rules.stackPoints) points.push_back(CellPosition(cell));
  if (trail_) points.push_back(*trail_);
  line->SetPositions(std::move(points));
}

// ---- input ----

void CN_GameManager::Update() {
  if (!isFinishLoad || win) return;
  if (!camera_) camera_ = Camera::main();
  if (!camera_) return;
  const Vec2 p = camera_->ScreenToWorldPoint(Input::mousePosition());
  if (Input::GetMouseButtonDown(0)) {
    Press(p);
  } else if (Input::GetMouseButton(0) && !isClickedUI) {
    Held(p);
  } else if (Input::GetMouseButtonUp(0)) {
    Release();
  }
  if (Input::GetKeyDown(Key::Space) && !rules.movements.empty()) RunUndo();
}

CN_Point* CN_GameManager::Pick(Vec2 p) const {
  RaycastHit2D hit = Physics2D::Raycast(p, {0, 0});
  if (!hit) return nullptr;
  CN_Point* c = hit.collider->object().GetComponent<CN_Point>();
  // The path's end is left out because Held runs each frame: a finger resting on the cell just
  // entered would otherwise keep trying to step onto it.
  if (!c || c == PathEnd() || c->index < 0) return nullptr;
  return c;
}

void CN_GameManager::Press(Vec2 p) {
  if (EventSystem::IsPointerOverGameObject()) {
    isClickedUI = true;
    return;
  }
  StartPulse(rules.numberEffect);
  if (CN_Point* c = Pick(p)) TryStep(*c, false);
  if (!win) trail_ = Vec3{p.x, p.y, 0};
  DrawLine();
}

void CN_GameManager::Held(Vec2 p) {
  if (CN_Point* c = Pick(p)) TryStep(*c, true);
  // A winning step sets win inside TryStep, so the free end stays at the cell just entered instead
  // of following the finger, until the delayed call in CheckWin removes it.
  if (!win) trail_ = Vec3{p.x, p.y, 0};
  DrawLine();
}

void CN_GameManager::Release() {
  // A won level keeps its trailing point until the win sequence takes it.
  if (rules.countNumber > 0 && !isClickedUI) trail_.reset();
  isClickedUI = false;
  StopPulse(rules.numberEffect);
  DrawLine();
}

// The touch bounce is asked for even when the rules then refuse the step. After an accepted step
// the order counts: the cell's number is read once Step has run, and CheckWin must set win before
// Press and Held look at it.
void CN_GameManager::TryStep(CN_Point& c, bool held) {
  c.EffectTouch();
  const int before = rules.numberEffect;
  const CN_StepKind kind = rules.Step(c.index);
  if (kind == CN_StepKind::GuideFinished) {
    if (handTutorial) handTutorial->object().SetActive(false);
    return;
  }
  if (kind == CN_StepKind::Refused) return;
  // The pulse moves on to the next cell of the guide order.
  StopPulse(before);
  StartPulse(rules.numberEffect);
  // Held, the trailing point starts again from the cell just entered; a press adds its own.
  if (held) trail_ = c.transform().position();
  DrawLine();
  ShowCell(c.index);
  if (rules.isInTutorial && handTutorial) {
    if (rules.GuideHead() < 0)
      handTutorial->object().SetActive(false);
    else
      handTutorial->SetTarget(CellPosition(rules.GuideHead()));
  }
  CheckWin();
  if (CN_SoundManager::Exists()) CN_SoundManager::Instance()->SlideSound();
  ShowMoves();
}

void CN_GameManager::RunUndo() {
  // Taken before Undo, because afterwards End may name another cell, while this is the one whose
  // number must be redrawn.
  const int end = rules.End();
  if (!rules.Undo()) return;
  DrawLine();
  ShowCell(end);
  ShowMoves();
}

void CN_GameManager::ShowCell(int cell) {
  if (CN_Point* p = PointOf(cell)) p->SetPoint(rules.cells[static_cast<size_t>(cell)].idNumberTemp);
}

// The index counts places in listEffect, which translates them to board cells. An index outside
// that list starts nothing, and SetEffectHint itself ignores cells that are not shown.
void CN_GameManager::StartPulse(int index) {
  if (index >= 0 && index < static_cast<int>(rules.listEffect.size()))
    if (CN_Point* p = PointOf(rules.listEffect[static_cast<size_t>(index)])) p->SetEffectHint();
}

void CN_GameManager::StopPulse(int index) {
  if (index >= 0 && index < static_cast<int>(rules.listEffect.size()))
    if (CN_Point* p = PointOf(rules.listEffect[static_cast<size_t>(index)])) p->CancelEffectHint();
}

void CN_GameManager::SetGuided(bool on) {
  // The rules decide by their flag; the level's settings show the same for whoever reads them.
  rules.isInTutorial = on;
  CONFIG::isInTutorial = on;
}

void CN_GameManager::ShowMoves() {
  if (ui) ui->SetMovementText(MoveCount());
}

// ---- win, undo and hint ----

void CN_GameManager::CheckWin() {
  // The win comes when countNumber reaches 0. Setting win at once blocks input and a second
  // delayed call during the 0.3 seconds before the popup, and it tells ClearBoard to kill that
  // call if a new level is set up meanwhile.
  if (rules.countNumber != 0 || win) return;
  win = true;
  Ref<CN_GameManager> self(this);
  Tweens::DelayedCall(*this, kWinDelay, [self] {
    if (!self) return;
    Log::Info("Show UI WIn");
    self->trail_.reset();
    self->DrawLine();
    if (self->ui) self->ui->OnShowWinUI();
  });
}

void CN_GameManager::OnPreviousMovementShow() {
  if (rules.isInTutorial) return;
  if (rules.movements.empty()) {
    Log::Info("You cannot back this movement");
    return;
  }
  RunUndo();
}

// Guides the player instead of filling cells in: guided mode goes on, the moves are taken back one
// by one, and the hand slides from the path's end to the next guide cell. The undo loop ends only
// if each Undo shortens movements. The number of hints left is not changed here.
void CN_GameManager::OnShowHint() {
  Log::Info("Hint Show On Game!!");
  if (rules.isInTutorial || !isFinishLoad || win) return;
  SetGuided(true);
  for (CN_Point* p : listPoints) p->CancelEffectHint();
  while (!rules.movements.empty()) RunUndo();
  if (handTutorial && rules.GuideHead() >= 0) {
    // SetFrom must come first: SetTarget starts the slide at the previous target, which SetFrom
    // has just set to the path's end.
    handTutorial->SetFrom(CellPosition(rules.End()));
    handTutorial->SetTarget(CellPosition(rules.GuideHead()));
    handTutorial->object().SetActive(true);
  }
}

// ---- skins ----

void CN_GameManager::SetSkin(const std::string& skin, const std::string& backgroundIndex) {
  skinBtn = skin;
  backgroundImg = backgroundIndex;
  Store::SetString(SkinButton, skin);
  Store::SetString(BackgroundKey, backgroundIndex);
  CN_UIController::ChangeSkin(skin);
}

// An unknown name falls back to the first skin, and null comes back only when there are no skins.
// The pointer leads into dataGame.skins and holds only while that list is not changed.
const CN_Data::Skin* CN_GameManager::GetSkinButton(const std::string& skin) const {
  for (const CN_Data::Skin& s : dataGame.skins)
    if (s.skinName == skin) return &s;
  return dataGame.skins.empty() ? nullptr : &dataGame.skins.front();
}

}  // namespace Quorvale::ChainsNumber
