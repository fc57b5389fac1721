#include "games/light/PuzzleManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/light/Cell.hpp"
#include "games/light/SoundManager.hpp"
#include "games/light/TimeCounting.hpp"
#include "games/light/UIController.hpp"
#include "games/light/rules/LightProgress.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::Brenlow::Puzzle {
using namespace engine;

// ---- statics ----

void PuzzleManager::LEVEL(int32_t value) {
  lv = LightProgress::CapLevel(value, kMaxLevel);
  if (lvMax < lv) LEVELMAX(lv);
}

void PuzzleManager::LEVELMAX(int32_t value) {
  lvMax = value;
  Store::SetInt(kMaxKey, value);
}

void PuzzleManager::SOUND(bool value) {
  sound = value;
  Store::SetInt(kSoundKey, value ? 1 : 0);
}

void PuzzleManager::COUNTING(int32_t value) {
  counting = value;
  if (auto* c = UI::UIController::Instance()) c->SetCounting(value);
}

void PuzzleManager::ResetStatics() {
  lv = 1;
  lvMax = 1;
  sound = true;
  counting = 0;
  WIN = false;
  ROW = COL = 0;
  ResetInstance();
}

// ---- lifecycle ----

void PuzzleManager::Start() {
  if (!Store::HasKey(kFirstRunKey)) {
    Store::SetInt(kFirstRunKey, 1);
    Store::SetInt(kMaxKey, 0);
    Store::SetInt(kSoundKey, 1);
  }
  // The highest level reached is read too, so that a new player's first win raises "MAX" to 1.
  const int stored = LightProgress::ReadStoredMax(Store::GetInt(kMaxKey, 0), kMaxLevel);
  lvMax = stored;
  LEVEL(stored);
  SOUND(Store::GetInt(kSoundKey, 1) == 1);
  SetUp(false, false);
}

void PuzzleManager::Update() {
  if (WIN || PAUSE) return;
  if (!Input::GetMouseButtonDown(0) || EventSystem::IsPointerOverGameObject()) return;
  Camera* cam = !cameras.empty() && cameras.front() ? cameras.front() : Camera::main();
  if (!cam) return;
  Collider2D* hit = Physics2D::PickAt(cam->ScreenToWorldPoint(Input::mousePosition()));
  if (!hit) return;
  if (Cell* cell = hit->object().GetComponent<Cell>()) TapCell(*cell);
}

// A board built in play (from a popup or the level list) has cells at sizes, and of kinds, the last
// one had not: its pictures are made ready while the screen keeps the frame before (the popup that
// goes on closing from the next frame), not rasterised in the frames that show it.
void PuzzleManager::LateUpdate() {
  if (!readyBoard_) return;
  readyBoard_ = false;
  RenderSystem::KeepLastFrame();
  RenderSystem::PrepareShown();
  PrepareRestingCells();
}

// The cells turn into place over the frames after the build, and all come to rest in one of them: a
// cell at rest at a quarter turn is laid from a turned copy of its picture, which that frame made for
// a few and had SDL turn the rest. They are made ready at the angles they come to rest at too, then
// put back where their turns start.
void PuzzleManager::PrepareRestingCells() {
  std::vector<std::pair<Transform*, float>> turning;
  for (auto* cells : {&cellSource, &listCells})
    for (Cell* c : *cells)
      if (c && c->contentRotate && c->contentRotate->localRotation() != c->targetAngle()) {
        turning.push_back({c->contentRotate, c->contentRotate->localRotation()});
        c->contentRotate->SetLocalRotation(c->targetAngle());
      }
  if (turning.empty()) return;
  RenderSystem::PrepareShown();
  for (auto& [t, angle] : turning) t->SetLocalRotation(angle);
}

void PuzzleManager::TapCell(Cell& cell) {
  if (WIN || PAUSE) return;
  if (const std::optional<Tap> tap = Interpret(cell)) Apply(*tap);
}

std::optional<Tap> PuzzleManager::Interpret(const Cell& cell) const {
  if (cell.isShuffing) return std::nullopt;
  std::optional<Tap> guide;
  if (isInTutorial) {
    if (movements.empty()) return std::nullopt;
    guide = Tap{movements.front().X, movements.front().Y};
  }
  return board_.Interpret(cell.x, cell.y, guide);
}

void PuzzleManager::Apply(Tap tap) {
  Cell* cell = CellAt(tap.x, tap.y);
  if (!cell || !board_.Apply(tap)) return;
  if (auto* s = SoundManager::Instance()) s->SlideSound();
  COUNTING(counting + 1);
  cell->ShowTurn();
  ShowFlood();
  if (!isInTutorial) return;
  movements.pop_front();
  if (!movements.empty() && handTutorial)
    handTutorial->transform().SetPosition(CellPosition(movements.front().X, movements.front().Y));
}

// ---- set-up ----

void PuzzleManager::SetUp(bool ads, bool replay) {
  // The first board is built with the scene, behind the hub's loading cover, which makes it ready.
  readyBoard_ = attempt_ > 0;
  ++attempt_;
  GM_Firebase::Firebase_OnPlayingGame(kAnalyticsName, lv);
  isInTutorial = false;
  if (ADSManager::Instance()) {
    ADSManager::Instance()->HideBanner();
    ADSManager::Instance()->ShowBanner(false, true);
  }
  PAUSE = false;
  if (ADSManager::Instance()) {
    if (ads) ADSManager::Instance()->OpenFullAdsBySeconds();
    if (replay) ADSManager::Instance()->OpenFullAdsOnReplay();
  }
  movements.clear();
  if (timeCounting) {
    timeCounting->format = "MM:SS";
    timeCounting->actionAfterEndCount = [this] { TimeUp(); };
  }
  COUNTING(0);
  WIN = false;
  if (ui) ui->SetNameLevel(lv);
  if (!BuildGrid()) {
    StopClock();
    PAUSE = true;                    // no taps on a grid that is not there
    if (ui) ui->ShowLevelError(lv);  // the detail is in the log
  } else if (ui && ui->IsRateOpen()) {
    StopClock();  // the clock starts once the rate popup has closed
  }
  const int mine = attempt_;
  Tweens::DelayedCall(*this, kFirstSearchDelay, [this, mine] {
    if (mine == attempt_ && levelError_.empty()) ShowFlood();
  });
  if (textTutorial) textTutorial->SetActive(false);
  if (handTutorial) {
    Tweens::Kill(&handTutorial->transform());
    handTutorial->SetActive(false);
  }
  if (lv == 0 && levelError_.empty()) StartTutorial();
}

void PuzzleManager::StartTutorial() {
  if (textTutorial) textTutorial->SetActive(true);
  isInTutorial = true;
  movements.push_back({1, 0});
  if (!handTutorial) return;
  handTutorial->SetActive(true);
  Transform& t = handTutorial->transform();
  t.SetPosition(CellPosition(1, 0));
  t.SetLocalScale({1, 1, 1});
  Tweens::Scale(t, 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
}

void PuzzleManager::ClearGrid() {
  for (Cell* c : listCells) Destroy(c->object());
  for (Cell* c : cellSource) Destroy(c->object());
  listCells.clear();
  cellSource.clear();
  cellsDestination.clear();
  cellMaxtrix.clear();
  board_ = {};
}

bool PuzzleManager::BuildGrid() {
  ClearGrid();
  levelError_.clear();
  const std::string path = LevelResourcePath(lv);
  auto fail = [&](const std::string& why) {
    levelError_ = "level file " + path + ": " + why;
    Log::Error("[Light] " + levelError_);
    GM_Firebase::LogException("[Light] " + levelError_);
    ROW = COL = 0;
    return false;
  };
  if (!catalogueError.empty()) return fail("no cell catalogue (" + catalogueError + ")");
  auto text = Paths::ReadResourceText(path);
  if (!text) return fail("missing");
  LevelReadResult read = ReadLevel(*text);
  if (!read.ok) return fail(read.error);
  std::string why = Validate(read.level, catalogue);
  if (why.empty() && static_cast<int>(cellPrefabs.size()) < catalogue.size()) why = "a cell type has no template";
  if (!why.empty()) return fail(why);
  const Level& level = read.level;

  cellMaxtrix.assign(static_cast<std::size_t>(level.row), std::vector<Cell*>(static_cast<std::size_t>(level.col)));
  COL = level.col;
  ROW = level.row;
  if (timeCounting) timeCounting->SetTime(ROW * COL * kSecondsPerCell);
  const float unit = static_cast<float>(PixelPerUnit) / 100.f;
  if (borderSprite) borderSprite->size = {static_cast<float>(COL) * unit, static_cast<float>(ROW) * unit};
  for (Camera* cam : cameras)
    if (cam) cam->orthographicSize = (static_cast<float>(COL) + 0.5f) * unit;
  for (std::size_t i = 0; i < level.grid.size(); ++i) {
    const Level::Grid& slot = level.grid[i];
    if (slot.type == 0) continue;
    auto [x, y] = SlotPosition(static_cast<int>(i), ROW);
    Cell& cell = cellPrefabs[static_cast<std::size_t>(slot.type - 1)](object());
    cell.object().SetName("Cell_" + std::to_string(x) + "_" + std::to_string(y));
    cell.Init(slot.id, x, y);
    cell.board = &board_;
    cell.transform().SetPosition(CellPosition(x, y));
    if (catalogue.IsBulb(slot.type)) cellsDestination.push_back(&cell);
    (cell.isSource ? cellSource : listCells).push_back(&cell);
    cell.Init(slot.rotate);
    cellMaxtrix[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = &cell;
  }
  board_ = LightBoard::FromLevel(level, catalogue);
  return true;
}

Vec3 PuzzleManager::CellPosition(int X, int Y) const {
  const float unit = static_cast<float>(PixelPerUnit) / 100.f;
  Vec3 origin = transform().position() +
                Vec3{-static_cast<float>(COL) / 2.f + 0.5f, -static_cast<float>(ROW) / 2.f + 0.5f, 0} * unit;
  return origin + Vec3{static_cast<float>(X), static_cast<float>(Y), 0} * unit;
}

bool PuzzleManager::IsValid(int X, int Y) const {
  return IsInMatrix(X, Y) && static_cast<int>(cellMaxtrix.size()) == ROW &&
         cellMaxtrix[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)] != nullptr;
}

// ---- flood and win ----

void PuzzleManager::ShowFlood() {
  const std::vector<bool> lit = board_.Flood();
  for (auto* cells : {&cellSource, &listCells})
    for (Cell* c : *cells) {
      if (lit[static_cast<std::size_t>(board_.Index(c->x, c->y))])
        c->FillWater();
      else
        c->OutWater();
    }
  WIN = board_.IsWon(lit);
  if (!WIN) return;
  if (handTutorial) {
    Tweens::Kill(&handTutorial->transform());
    handTutorial->SetActive(false);
  }
  auto seq = Tweens::Sequence(&object());
  bool first = true;
  for (Cell* d : cellsDestination) {
    Tween t = d->ScaleFilled();
    if (!t) continue;
    first ? seq.Append(t) : seq.Join(t);
    first = false;
  }
  Log::Info("WIN");
  if (auto* s = SoundManager::Instance()) s->TickSound();
  const int mine = attempt_;
  Tweens::DelayedCall(*this, kWinPanelDelay, [this, mine] {
    if (mine == attempt_ && WIN && ui) ui->ShowWin();
  });
}

// ---- clock ----

void PuzzleManager::TimeUp() {
  // The winning search already ran: the win panel is on its way, so time is no longer up.
  if (WIN) return;
  PAUSE = true;
  const int mine = attempt_;
  Tweens::DelayedCall(*this, kTimeUpDelay, [this, mine] {
    if (mine != attempt_ || WIN || !ui) return;
    if (Network::IsReachable())
      ui->ShowGetMoreTime();
    else
      ui->OnShowLose();
  });
}

void PuzzleManager::StopClock() {
  if (timeCounting) timeCounting->isContinueCounting = false;
}

void PuzzleManager::ResumeClock() {
  if (!timeCounting || WIN || PAUSE || !levelError_.empty()) return;
  if (ui && ui->IsClockHeld()) return;
  timeCounting->isContinueCounting = true;
}

}  // namespace Quorvale::Brenlow::Puzzle
