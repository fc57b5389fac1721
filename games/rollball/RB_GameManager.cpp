/*
 * Sets up a roll-ball level and shows it: the stored level number picks a file, the file becomes
 * the rules' board, and a tile object is made for each entry of that board. Setup passes SetupGame
 * to the doors, and SetupGame clears the old board, loads, lays out the camera, builds, animates
 * and, on the first two levels, starts the guide. The order matters, because each step reads what
 * the one before left in LevelCurrent, WIDTH, HEIGHT, rules and tiles. Positions are never kept
 * here apart from the rules; tiles and rules share one index.
 */
#include "games/rollball/RB_GameManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Time.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/rollball/RB_Config.hpp"
#include "games/rollball/RB_SoundManager.hpp"
#include "games/rollball/RB_Tile.hpp"
#include "games/rollball/RB_Tutorial.hpp"
#include "games/rollball/RB_UIController.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::RollBall {
using namespace engine;

namespace {
Vec2 XY(Vec3 v) { return {v.x, v.y}; }
// A zero vector comes back unchanged, which avoids a division by zero.
Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 0 ? v * (1.f / l) : v;
}
}  // namespace

// ---- guided steps ----

Vec2 RB_GameManager::Movement::GetTarget() const {
  // targetY counts from the top row and the board's rows run the other way: with HEIGHT 4, targetY
  // 3 is board row 0.
  return RB_Tile::CellCorner(targetX, RB_GameManager::HEIGHT - 1 - targetY);
}

Vec2 RB_GameManager::Movement::GetNowPosition() const { return tile ? XY(tile->transform().position()) : Vec2{}; }

void RB_GameManager::Movement::ShowTutorial(SceneObject* hand) const {
  Log::Info(std::to_string(targetX) + "-" + std::to_string(targetY));
  if (!hand) return;
  const Vec2 at = GetNowPosition();
  hand->transform().SetPosition({at.x, at.y, 0});
  hand->SetActive(true);
}

// Goes through the rules' board on each lookup, so a slide needs no second table kept in step.
RB_Tile* RB_GameManager::BoardView::Row::operator[](int32_t X) const { return gm->TileOf(gm->rules.TileAt(X, Y)); }

// An index outside the list gives null, which callers read as an empty cell.
RB_Tile* RB_GameManager::TileOf(int index) const {
  return index >= 0 && static_cast<size_t>(index) < tiles.size() ? tiles[static_cast<size_t>(index)] : nullptr;
}

// ---- statics ----

void RB_GameManager::pLevel(int32_t value) {
  // Only the upper end is capped, and the capped value is the one stored.
  level = std::min(value, RB_LevelFile::kLastLevel);
  Store::SetInt(kLevelKey, level);
}

// The stored level is left alone; Start reads it back into `level`.
void RB_GameManager::ResetStatics() {
  WIDTH = HEIGHT = 4;
  level = 1;
  CONFIG::Reset();
  ResetInstance();
}

DraggedDirection RB_GameManager::GetDragDirection(Vec2 v) {
  const DraggedDirection d = RB_Board::GetDragDirection(v.x, v.y);
  // The names are picked by the enum's value, so their order has to follow DraggedDirection.
  static const char* kNames[4] = {"Left", "Right", "Up", "Down"};
  Log::Info(kNames[static_cast<int>(d)]);
  return d;
}

// ---- lifecycle ----

void RB_GameManager::Awake() {
  SingletonComponent::Awake();
  CONFIG::SIZEOFUNIT = sizeOfUnit;
}

void RB_GameManager::OnDestroy() {
  // The hub's camera goes back to where the game found it.
  if (camera_ && cameraHome_) camera_->transform().SetPosition(*cameraHome_);
  SingletonComponent::OnDestroy();
}

// The level number, the catalogue and the hidden ball have to be there before PrepareLevelView,
// which draws the level once ahead of its opening. The first Setup asks for no full-screen ad.
void RB_GameManager::Start() {
  CONFIG::SIZEOFUNIT = sizeOfUnit;
  // Without the first-run key the stored level is set to 1, whatever was there before.
  if (!Store::HasKey(kFirstRunKey)) {
    Store::SetInt(kFirstRunKey, 1);
    Store::SetInt(kLevelKey, 1);
  }
  pLevel(Store::GetInt(kLevelKey, 1));
  Time::SetTargetFrameRate(60);
  Time::SetVSyncCount(0);
  LoadCatalogue();
  if (ballPrefab) {
    BALL = &ballPrefab(object());
    BALL->SetActive(false);
  }
  PrepareLevelView();
  Setup(false);
  HubServices::SetEventRecentGame("RollBall");
}

// Parsed once and kept. A failure is not remembered, so LoadLevel tries again on its next call;
// "missing" stays as the reason when the resource gives no text.
bool RB_GameManager::LoadCatalogue() {
  if (catalogue_) return true;
  std::string error = "missing";
  if (auto text = Paths::ReadResourceText(kCatalogue)) catalogue_ = RB_TileCatalogue::Parse(*text, &error);
  if (!catalogue_) Log::Error(std::string("[RB_GameManager] ") + kCatalogue + ": " + error);
  return catalogue_.has_value();
}

// ---- level set-up ----

void RB_GameManager::Setup(bool ads) {
  if (ui) ui->UpdateTextLevel(level);
  GM_Firebase::Firebase_OnPlayingGame(kAnalyticsName, level);
  if (ads && ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  // The steps point at tiles that are about to be destroyed. With the list empty,
  // UpdateTutorialHand hides the hand until the new level is laid.
  tutorials.clear();
  if (ui)
    ui->SequenceCloseAndOpen([this] { SetupGame(); }, nullptr);
  else
    SetupGame();
}

// `why` holds the first thing that went wrong, and an empty one means success. LevelCurrent is
// emptied first, so a failed load leaves no earlier level behind.
bool RB_GameManager::LoadLevel(int32_t n) {
  LevelCurrent.reset();
  const std::string path = RB_LevelFile::ResourcePath(n);
  std::string why;
  std::optional<Level> read;
  if (!LoadCatalogue()) {
    why = "the tile catalogue could not be read";
  } else if (auto text = Paths::ReadResourceText(path)) {
    read = RB_LevelFile::Parse(*text, &why);
    if (read) why = RB_LevelFile::Validate(*read, *catalogue_);
    // Every kind the file names needs a template here too.
    for (const Grid& g : read ? read->grid : std::vector<Grid>{}) {
      if (!why.empty()) break;
      const bool end = g.start || g.finish;
      // Start and finish tiles look up their template through the catalogue, other tiles use their
      // type directly. BuildTiles indexes the same lists without checking, so it relies on this
      // pass.
      const int index = end ? RB_TileCatalogue::EndTemplateIndex(g.type) : g.type;
      const auto& templates = g.start ? startTile : g.finish ? endTile : tilePrefab;
      if (index < 0 || static_cast<size_t>(index) >= templates.size() || !templates[static_cast<size_t>(index)])
        why = "no template for type " + std::to_string(g.type);
    }
  } else {
    why = "missing";
  }
  if (!why.empty()) {
    loadError = path + ": " + why;
    Log::Error("[RB_GameManager] level file " + loadError);
    return false;
  }
  loadError.clear();
  LevelCurrent = std::move(read);
  return true;
}

void RB_GameManager::ClearBoard() {
  // The sequences go first, since their steps and callbacks work on the tiles and the ball.
  run_.Kill();
  opening_.Kill();
  // The pause after a run, whose end would open the win panel over the next level.
  Tweens::Kill(&transform());
  // A tile lives to the end of the frame: it shows no board from now on.
  for (RB_Tile* t : tiles) {
    t->board = nullptr;
    Destroy(t->object());
  }
  tiles.clear();
  // The undo stack lives in the rules, so this also brings MoveCount back to 0.
  rules = RB_Board{};
  startTiled = finishTiled = nullptr;
  selected = nullptr;
  isMoving = false;
}

void RB_GameManager::SetupGame() {
  CONFIG::isInTutorial = false;
  if (ADSManager::Instance()) {
    ADSManager::Instance()->HideBanner();
    ADSManager::Instance()->ShowBanner(false, true);
  }
  if (auto* s = RB_SoundManager::Instance()) s->StopRollBall();
  if (BALL) {
    // A tween still moving or scaling the ball would overwrite the values set next.
    Tweens::Kill(&BALL->transform());
    BALL->transform().SetLocalScale(0.8f);
    BALL->SetActive(false);
  }
  isWin = false;
  listPos.clear();
  // Comes before the counter is updated, which then shows 0 moves.
  ClearBoard();
  if (ui) ui->UpdateMovementCount(static_cast<int>(MoveCount()));
  // On failure the board stays empty and the error is shown in its place; nothing below may run
  // without LevelCurrent.
  if (!LoadLevel(level)) {
    if (handTutorial) handTutorial->SetActive(false);
    if (ui) ui->ShowLevelError(level);
    return;
  }
  if (ui) ui->HideLevelError();
  if (level == 1) {
    if (ui && ui->tutorial) ui->tutorial->OnShow();
    if (handTutorial) handTutorial->SetActive(true);
  } else if (handTutorial) {
    handTutorial->SetActive(false);
  }
  // LayBoard sets the sizes and the scale that BuildTiles places tiles under, and the animation
  // and the guide then need the tiles.
  LayBoard();
  BuildTiles();
  OpeningAnimation();
  if (level == 1 || level == 2) StartTutorial();
}

void RB_GameManager::LayBoard() {
  HEIGHT = LevelCurrent->row;
  WIDTH = LevelCurrent->col;
  PlaceCamera();
  // A 4 by 4 board with sizeOfBoard 100 gets the offset (2, 2).
  CONFIG::offset = Vec2{WIDTH * 0.5f, HEIGHT * 0.5f} * (sizeOfBoard / 100.f);
  // Tiles are drawn one pitch wide whatever the board's size.
  const float s = 260.f / static_cast<float>(sizeOfUnit);
  transform().SetLocalScale(Vec3{s, s, 1});
}

void RB_GameManager::PlaceCamera() {
  if (!camera_) camera_ = Camera::main();
  // A width of 0 would be divided by below, so the camera is left as it is.
  if (!camera_ || Screen::width() <= 0) return;
  const float screenW = static_cast<float>(Screen::width()), screenH = static_cast<float>(Screen::height());
  // The width rule, for 4 columns at pitch 1 on 1080 by 1920: 5 * 1.778 * 0.5 * 0.9 = 4, a view 8
  // units high and 4.5 wide.
  const float pitch = CONFIG::SIZEOFUNIT / 100.f;
  // As wide as the screen with a little room at the sides ...
  float orthographic = (WIDTH + 1) * screenH / screenW * 0.5f * 0.9f * pitch;
  // The bottom bar sits above the banner, so the board is centred a little above the screen's middle.
  float lift = kBoardLift;
  // ... and no taller than the room between the bars, in the middle of it: a tall board (8 rows) would
  // run under both bars otherwise.
  if (ui && ui->topBar && ui->bottomBar && ui->topBar->object().activeInHierarchy()) {
    const float top = ui->topBar->ScreenRect().y, bottom = ui->bottomBar->ScreenRect().yMax();
    const float room = top - bottom;
    if (room > 0 && room < screenH) {
      // The larger size wins, so both width and height fit. For 8 rows at pitch 1, a screen 1920
      // high and a room of 1440: 8.3 * 1920 / 2880 = 5.53, a view 11.07 high whose three quarters
      // hold the 8.3 rows.
      orthographic = std::max(orthographic, (HEIGHT + kBoardMargin) * pitch * screenH / (2 * room));
      // How far the room's middle lies above the screen's, as a share of its height: bars at 1700
      // and 260 give (980 - 960) / 1920 = 0.0104.
      lift = ((top + bottom) / 2 - screenH / 2) / screenH;
    }
  }
  camera_->orthographicSize = orthographic;
  // Remembered once, so later levels shift the camera from its first place instead of adding shift
  // to shift.
  if (!cameraHome_) cameraHome_ = camera_->transform().position();
  const Vec3 home = *cameraHome_;
  // The visible height is twice the orthographic size. Moving the camera down makes the board
  // appear higher.
  camera_->transform().SetPosition({home.x, home.y - orthographic * 2 * lift, home.z});
}

// The first level is seen through its own camera, a closer one than the hub's: the doors close over
// the hub's view and open on the level's, its tiles and its guide popping in, its ball rolling onto
// the board. All of that is made ready here, while the loading overlay still covers the game, at the
// sizes it is drawn at, and everything is put back. A picture that slides is drawn at both widths its
// edges round to, so the doors and the ball are made ready at a few sub-pixel steps.
void RB_GameManager::PrepareLevelView() {
  // LoadLevel stands last because it changes LevelCurrent and loadError. If it fails nothing is
  // prepared, and SetupGame loads again and shows the error.
  if (!Renderer::bound() || !ui || !ui->windowLeft || !ui->windowRight || !LoadLevel(level)) return;
  if (!camera_) camera_ = Camera::main();
  if (!camera_ || Screen::height() <= 0) return;
  // Everything LayBoard and the slides change is noted before the first change, to be put back at
  // the end.
  const float orthographic = camera_->orthographicSize;
  const Vec3 cameraAt = camera_->transform().position(), scale = transform().localScale();
  const Vec2 offset = CONFIG::offset;
  const int32_t width = WIDTH, height = HEIGHT;
  Transform* doors[2] = {ui->windowLeft, ui->windowRight};
  const Vec3 doorsAt[2] = {doors[0]->localPosition(), doors[1]->localPosition()};
  const bool ballShown = BALL && BALL->activeSelf();
  const Vec3 ballAt = BALL ? BALL->transform().position() : Vec3{},
             ballScale = BALL ? BALL->transform().localScale() : Vec3{};
  auto slide = [&](bool withBall) {
    constexpr int kSteps = 8;
    // The world size of one screen pixel: at orthographic size 4 on a height of 1920 it is 8 /
    // 1920 = 0.0042. The steps go from 0 to 7/8 of it.
    const float pixel = camera_->orthographicSize * 2 / static_cast<float>(Screen::height());
    const Vec3 ballFrom = BALL ? BALL->transform().position() : Vec3{};
    for (int step = 0; step < kSteps; ++step) {
      const float by = pixel * static_cast<float>(step) / kSteps;
      for (Transform* door : doors) {
        const Vec3 at = door->localPosition();
        door->SetLocalPosition({RB_UIController::kClosedFactor * door->localScale().x + by, at.y, at.z});
      }
      if (withBall && BALL) BALL->transform().SetPosition({ballFrom.x + by, ballFrom.y, ballFrom.z});
      RenderSystem::PrepareFrame();
    }
  };
  slide(false);  // closing over the hub's view

  LayBoard();
  BuildTiles();
  // The opening starts its tiles from scale 0 as well, so the frames drawn here match its first
  // one.
  for (RB_Tile* t : tiles) t->transform().SetLocalScale(0.f);
  if (BALL) {
    BALL->transform().SetLocalScale(0.8f);
    BALL->SetActive(true);
  }
  // The first level opens with its guide: the hand, and the help popup growing from nothing.
  const bool guided = level == 1 && handTutorial && !handTutorial->activeSelf();
  // Taken up only when hidden now, so that hiding it again afterwards restores what was there.
  const bool helped = level == 1 && ui->tutorial && ui->tutorial->content && !ui->tutorial->object().activeSelf();
  const Vec3 helpScale = helped ? ui->tutorial->content->localScale() : Vec3{};
  if (guided) handTutorial->SetActive(true);
  if (helped) {
    ui->tutorial->object().SetActive(true);
    ui->tutorial->content->SetLocalScale(0.f);
  }
  slide(true);  // opening on the level's

  if (helped) {
    ui->tutorial->content->SetLocalScale(helpScale);
    ui->tutorial->object().SetActive(false);
  }
  if (guided) handTutorial->SetActive(false);
  if (BALL) {
    BALL->SetActive(ballShown);
    BALL->transform().SetLocalScale(ballScale);
    BALL->transform().SetPosition(ballAt);
  }
  // Destroyed tiles last to the end of the frame, so they are hidden at once.
  for (RB_Tile* t : tiles) t->object().SetActive(false);
  ClearBoard();
  LevelCurrent.reset();
  for (int i = 0; i < 2; ++i) doors[i]->SetLocalPosition(doorsAt[i]);
  camera_->orthographicSize = orthographic;
  camera_->transform().SetPosition(cameraAt);
  transform().SetLocalScale(scale);
  CONFIG::offset = offset;
  WIDTH = width;
  HEIGHT = height;
}

// The rules' board of the level, and a tile to show each of its tiles.
void RB_GameManager::BuildTiles() {
  const Level& lv = *LevelCurrent;
  rules = RB_Board::Build(lv, *catalogue_);
  for (size_t i = 0; i < rules.tiles.size(); ++i) {
    // The rules' entry points back to its grid record, as its place in rules.tiles need not be its
    // place in the file's grid.
    const Grid& g = lv.grid[static_cast<size_t>(rules.tiles[i].fileIndex)];
    RB_Tile* tile = nullptr;
    if (g.start) {
      tile = &startTile[static_cast<size_t>(RB_TileCatalogue::EndTemplateIndex(g.type))](object());
      startTiled = tile;
    } else if (g.finish) {
      tile = &endTile[static_cast<size_t>(RB_TileCatalogue::EndTemplateIndex(g.type))](object());
      finishTiled = tile;
    } else {
      tile = &tilePrefab[static_cast<size_t>(g.type)](object());
      // Only types up to 10 that have both sprites are given a locked or unlocked look; others
      // keep their template's.
      if (g.type <= 10 && static_cast<size_t>(g.type) < locked.size() && static_cast<size_t>(g.type) < unlocked.size())
        tile->SetSprite(locked[static_cast<size_t>(g.type)], unlocked[static_cast<size_t>(g.type)], g.locked);
    }
    // The tile is tied to its entry in the rules before X() and Y() are asked for its place.
    tile->board = &rules;
    tile->boardIndex = static_cast<int>(i);
    tile->object().SetName("RB_Tile_" + std::to_string(g.id));
    const Vec2 at = RB_Tile::CellCorner(tile->X(), tile->Y());
    tile->transform().SetPosition({at.x, at.y, 0});
    tile->SetForceDirection(g.diretion);
    tiles.push_back(tile);
  }
  if (BALL && startTiled && startTiled->transform().childCount() > 0) {
    Transform& launcher = startTiled->transform().GetChild(0);
    // The ball waits 0.2 behind the launcher, against its up direction, until the opening moves
    // it.
    const Vec2 at = XY(launcher.position()) - Unit(launcher.up()) * 0.2f;
    BALL->transform().SetPosition({at.x, at.y, 0});
  }
}

void RB_GameManager::OpeningAnimation() {
  opening_ = Tweens::Sequence(&object());
  bool first = true;
  for (RB_Tile* t : tiles) {
    t->transform().SetLocalScale(0.f);
    Tween grow = Tweens::Scale(t->transform(), 1.f, 0.3f);
    // The first tween opens a step and the others join it, so they run side by side.
    first ? (void)opening_.Append(grow) : (void)opening_.Join(grow);
    first = false;
  }
  if (!startTiled || startTiled->transform().childCount() == 0) return;
  Transform& launcher = startTiled->transform().GetChild(0);
  opening_.Append(Tweens::ScaleY(launcher, 0.7f, 0.3f).OnComplete([] {
    if (auto* s = RB_SoundManager::Instance()) s->StartBallSoundEffect();
  }));
  opening_.Append(Tweens::ScaleY(launcher, 1.f, 0.1f).OnComplete([this] {
    if (BALL) BALL->SetActive(true);
  }));
  if (BALL) {
    // The ball stops 0.4 short of the cell's centre, measured against the launcher's up direction.
    const Vec2 to = CellCentre(startTiled->X(), startTiled->Y()) - Unit(launcher.up()) * 0.4f;
    opening_.Append(Tweens::Move(BALL->transform(), {to.x, to.y, 0}, 0.4f));
  }
}

// The column comes first here, but the board view is indexed by row first.
RB_Tile* RB_GameManager::GetTile(int32_t X, int32_t Y) const { return board[Y][X]; }

Vec2 RB_GameManager::CellCentre(int32_t x, int32_t y) const {
  const float half = sizeOfUnit / 200.f;
  return RB_Tile::CellCorner(x, y) + Vec2{half, half};
}

// ---- guided mode ----

void RB_GameManager::StartTutorial() {
  tutorials.clear();
  // X and Y are the tile's board cell, tx and ty the target in file rows. A cell without a tile
  // adds no step, so no step holds a null tile.
  auto add = [this](int32_t X, int32_t Y, int32_t tx, int32_t ty) {
    if (RB_Tile* t = GetTile(X, Y)) tutorials.push_back({t, tx, ty});
  };
  if (level == 1) {
    // Board row HEIGHT - 3 is file row 2 at any height, so the guide asks for a slide of one cell,
    // to file row 3.
    add(2, HEIGHT - 3, 2, 3);
  } else {
    // The first tile goes from file row 1 to 0, which frees the cell the second one then takes
    // from row 2.
    add(1, HEIGHT - 2, 1, 0);
    add(1, HEIGHT - 3, 1, 1);
  }
  CONFIG::isInTutorial = true;
  if (!tutorials.empty()) tutorials.front().ShowTutorial(handTutorial);
}

// Moves the hand from the tile to its target over and over, for the step at the front of the list.
void RB_GameManager::UpdateTutorialHand() {
  if (!CONFIG::isInTutorial || !handTutorial) return;
  if (tutorials.empty()) {
    handTutorial->SetActive(false);
    return;
  }
  const Movement& m = tutorials.front();
  Vec2 p = XY(handTutorial->transform().position());
  const Vec2 target = m.GetTarget(), d = target - p;
  const float step = speed * Time::deltaTime();
  // Within one step of the target the hand lands on it, so a long frame can't overshoot. At speed
  // 5 and 60 frames a second a step is 0.083.
  p = d.Length() <= step ? target : p + Unit(d) * step;
  // Once close to the target, the hand jumps back to where the tile is now.
  if (Vec2::Distance(p, target) < 0.1f) p = m.GetNowPosition();
  handTutorial->transform().SetPosition({p.x, p.y, 0});
}

}  // namespace Quorvale::RollBall
