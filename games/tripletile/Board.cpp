/*
 * Runs a level from its file to the win screen. Start and NextLevel both go through GenerateLevel,
 * which clears the old level, reads and validates the new one, and lets Build create the rules'
 * game and one pooled tile per place. A tap passes from Tap to Apply, which changes game_ first
 * and then has the tiles and the tray show the result. matrix_ keeps a taken tile's entry, so
 * Putback can find its view again, while game_ alone decides which tiles are still on the board.
 */
#include "games/tripletile/Board.hpp"

#include <algorithm>
#include <random>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/ScalesLater.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/tripletile/GoalTarget.hpp"
#include "games/tripletile/LevelUltility.hpp"
#include "games/tripletile/PoolingSystem.hpp"
#include "games/tripletile/SoundManager.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/UIController.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/Vibrator.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

void Board::ResetStatics() {
  ResetInstance();
  ROW = COL = HEI = 0;
  SCALE = 1.f;
  CellSize = 100.f;
  IsTutorial = false;
}

void Board::pLevel(int value) {
  levelCurrent = value;
  Store::SetInt(GAME, value);
}

// Registers the instance here and not in Awake. Outside the test path the stored level is resumed,
// and a first run stores level 1.
void Board::Start() {
  SetInstance();
  int level = 1;
  if (!isTest) {
    if (!Store::HasKey(GAME)) Store::SetInt(GAME, 1);
    // A stored level outside the shipped ones reads as the nearest.
    level = std::clamp(Store::GetInt(GAME, 1), 1, kLastLevel);
  }
  pLevel(level);
  // PositionOf reads CellSize, so it must be set before GenerateLevel places tiles.
  CellSize = sizeOfUnit;
  GenerateLevel();
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(false, true);
}

void Board::OnDestroy() {
  ForgetInstance();
  IsTutorial = false;
}

void Board::NextLevel() {
  // The pool is reset first because Build draws the new level's tiles from it.
  if (PoolingSystem* p = PoolingSystem::Instance()) p->ResetPool();
  // After the last level the next plays the last again.
  pLevel(std::min(pLevel() + 1, kLastLevel));
  GenerateLevel();
}

// Old lists, tray and progress are cleared whether or not the new level can be read, so a refused
// level leaves nothing of the previous one to play.
void Board::GenerateLevel() {
  // Raised before anything else changes, so callbacks holding the old number can tell that their
  // level is over.
  ++epoch_;
  UIController* ui = UIController::Instance();
  IsTutorial = pLevel() <= 1;
  if (handTutorial) handTutorial->object().SetActive(IsTutorial);
  // While isAds is still false the set-up only sets it; later set-ups ask for the timed
  // full-screen advertisement.
  if (!isAds)
    isAds = true;
  else if (ADSManager::Instance())
    ADSManager::Instance()->OpenFullAdsBySeconds();
  if (pLevel() == 3) {
    Log::Info(std::string("Rate: ") + (GM_Utils::SHOWRATEME ? "True" : "False"));
    if (!GM_Utils::SHOWRATEME && ui && ui->ratebox) ui->ratebox->Open();
  }
  GM_Firebase::Firebase_OnPlayingGame("tesselot", pLevel());
  allTiles.clear();
  currentTotalDestroyTiles = 0;
  const bool read = ReadLevel();
  keyTile.clear();
  if (goalPanel) goalPanel->Clear();
  if (ui) {
    ui->SetLevelName(pLevel());
    ui->CheckPutbackButton();
  }
  // With an empty matrix_ ViewOf returns null for every place, so Tap and Putback find no tile to
  // act on.
  if (!read) {
    game_ = {};
    matrix_.clear();
    if (handTutorial) handTutorial->object().SetActive(false);
    IsTutorial = false;
    if (ui) ui->ShowLevelError();
    return;
  }
  Build();
}

// LevelCurrent and numberOfTypeTile change only after the level has been both parsed and
// validated. Any failure is kept in levelError_ with the resource name, logged and reported.
bool Board::ReadLevel() {
  levelError_.clear();
  std::optional<Level> level;
  std::string name = "Level/" + std::to_string(pLevel());
  std::string error;
  if (isTest) {
    name = "Tiled/lvl1";
    level = LevelUltility::LoadLevelFromTiled(1);
    if (!level) error = "cannot be read as a Tiled map";
  } else if (auto text = Paths::ReadResourceText(name)) {
    level = ParseLevel(*text, &error);
  } else {
    Log::Error("Level not found!");
    error = "missing";
  }
  // Validate runs only on a level that parsed without an error, so the first reason found is the
  // one reported.
  if (level && error.empty()) error = Validate(*level);
  if (!level || !error.empty()) {
    levelError_ = "\"" + name + "\": " + error;
    Log::Error("Cannot play the level " + levelError_);
    GM_Firebase::LogException("Tesselot level refused: " + levelError_);
    return false;
  }
  LevelCurrent = *level;
  numberOfTypeTile = level->numberOfType;
  return true;
}

void Board::Build() {
  const LevelShape shape = ShapeOf(LevelCurrent);
  ROW = shape.height;
  COL = shape.width;
  HEI = shape.Layers();
  Log::Info("ROW: " + std::to_string(ROW) + "- COL: " + std::to_string(COL));
  const Vec2 area = board ? board->rectTransform().sizeDelta : Vec2{1000, 1400};
  // The tighter direction decides, with a tenth left as margin. An area of 1000 by 1400 with 7
  // columns and 8 rows of 100 gives min(1.43, 1.75) * 0.9, about 1.29; a 4 by 4 board would give
  // 2.25 and is held at 1.4 below.
  SCALE =
      std::min(area.x / (sizeOfUnit * static_cast<float>(COL)), area.y / (sizeOfUnit * static_cast<float>(ROW))) * 0.9f;
  SCALE = std::min(SCALE, 1.4f);
  Log::Info("SCALE: " + std::to_string(SCALE));
  matrix_.assign(static_cast<std::size_t>(HEI * ROW * COL), nullptr);

  const int n = shape.Tiles();
  if (UIController* ui = UIController::Instance()) {
    ui->MaxTiles = n;
    ui->UpdateFilled(0);
  }
  // The rules and the tiles take their kinds from this one list. The loop below hands them out in
  // z, y, x order, and i advances only where the shape has a tile.
  const std::vector<int> kinds = DrawKinds(n, pLevel(), Random::Engine());
  game_ = TripleGame(shape, kinds);

  PoolingSystem* pool = PoolingSystem::Instance();
  int i = 0, drawOrder = 0;
  for (int z = 0; z < HEI; ++z)
    for (int y = 0; y < ROW; ++y)
      for (int x = 0; x < COL; ++x) {
        if (!shape.Has(z, y, x) || !pool || !parent) continue;
        Tile& t = pool->GetNewTile();
        const int kind = kinds[static_cast<std::size_t>(i)];
        keyTile[kind].push_back(&t);
        t.object().SetActive(true);
        t.transform().SetParent(&parent->transform(), false);
        // This points at the member itself, so assigning a new game to game_ later does not leave
        // the tile with a dangling pointer.
        t.game = &game_;
        t.onClick = [this](Tile& tapped) { Tap(tapped); };
        t.Init(kind, x, y, z, drawOrder, kind, z != HEI - 1);
        if (t.rectTransform) t.rectTransform->anchoredPosition = PositionOf(t.place());
        matrix_[static_cast<std::size_t>(Index(z, y, x))] = &t;
        t.transform().SetLocalScale(SCALE);
        // Taken, it rests in the tray at its own size.
        ScalesLater::Add(t.object(), {1.f, 1.f});
        allTiles.push_back(&t);
        ++i;
        ++drawOrder;
      }
  // Starts one past the end because ChangeNextTileTutorial steps back before it reads: with 18
  // tiles the first one guided is allTiles[17], the last one placed, on the highest layer that has
  // tiles.
  indexTutorial = static_cast<int>(allTiles.size());
  ChangeNextTileTutorial();

  // Each layer slides in from its own side, from the top layer down; 1000 canvas units is about half
  // the screen's height, as far as the portrait camera's ten world units.
  const Vec2 jump[4] = {{1000, 0}, {-1000, 0}, {0, 1000}, {0, -1000}};
  // With three layers, layer 2 starts to the right, layer 1 to the left and layer 0 above; a fifth
  // layer would start from the right again. Each layer has its own sequence, so they all move at
  // the same time.
  for (int z = HEI - 1, t = 0; z >= 0; --z, t = (t + 1) % 4) {
    TweenSequence seq = Tweens::Sequence(&object());
    for (Tile* tile : allTiles) {
      if (tile->Z != z || !tile->rectTransform) continue;
      // The final place is saved before the tile is moved away, as it is the tween's target.
      Vec2 home = tile->rectTransform->anchoredPosition;
      tile->rectTransform->anchoredPosition = {home.x + jump[t].x, home.y + jump[t].y};
      seq.Join(Tweens::Anchor(*tile->rectTransform, home, 0.5f));
    }
  }
  UpdateVisual();
}

// The grid is centred on the parent's origin, and y is flipped because row 0 is at the top. With 6
// columns and a pitch of 100, x runs from -250 to 250. Odd layers are shifted right and down by
// 0.475 of a pitch, so column 0 there lies at -202.5 and its tile straddles those beneath.
Vec2 Board::PositionOf(const Place& place) const {
  const float pitch = CellSize * SCALE;
  Vec2 p{(static_cast<float>(place.x) - static_cast<float>(COL - 1) / 2.f) * pitch,
         (static_cast<float>(ROW - 1) / 2.f - static_cast<float>(place.y)) * pitch};
  if (place.z % 2 == 1) {
    p.x += 0.475f * pitch;
    p.y -= 0.475f * pitch;
  }
  return p;
}

// The size check also covers the time after a refused level, when matrix_ is empty but HEI, ROW
// and COL still hold the earlier level's values.
Tile* Board::ViewOf(const Place& p) const {
  if (p.z < 0 || p.z >= HEI || !game_.board().OnBoard(p.x, p.y)) return nullptr;
  auto i = static_cast<std::size_t>(Index(p.z, p.y, p.x));
  return i < matrix_.size() ? matrix_[i] : nullptr;
}

Tile* Board::TileAt(const Place& p) const { return game_.board().Has(p) ? ViewOf(p) : nullptr; }

Tile* Board::GuidedTile() const {
  if (indexTutorial < 0 || indexTutorial >= static_cast<int>(allTiles.size())) return nullptr;
  return allTiles[static_cast<std::size_t>(indexTutorial)];
}

// In the tutorial the guided tile's place goes to the rules along with the tapped one; if no tile
// is guided, the tap is dropped.
void Board::Tap(const Tile& t) {
  if (!goalPanel) return;
  std::optional<Place> guide;
  if (IsTutorial) {
    const Tile* guided = GuidedTile();
    if (!guided) return;
    guide = guided->place();
  }
  if (const std::optional<TileMove> m = game_.Interpret(t.place(), guide)) Apply(*m);
}

// The rules go first: an ignored move must cause no sound or animation, and both ReleaseTileUnder
// and ShowTake read the state after the take.
void Board::Apply(const TileMove& m) {
  Tile* t = ViewOf(m.place);
  if (!t || game_.Apply(m) == TripleGame::Result::Ignored) return;
  Vibrator::Vibrate(75);
  if (SoundManager* s = SoundManager::Instance()) s->PlayVFX(s->Tesselot_clickTile);
  t->ShowTaken();
  ReleaseTileUnder(*t);
  if (IsTutorial) ChangeNextTileTutorial();
  if (goalPanel) goalPanel->ShowTake(*t, game_.last());
}

bool Board::AddSlot() { return game_.AddSlot(); }

void Board::ReleaseTileUnder(const Tile& taken) {
  if (taken.Z < 1) return;
  // TileAt skips places whose tile has already been taken, so views resting in the tray are not
  // redrawn as board tiles.
  for (const Place& p : game_.board().Under(taken.place()))
    if (Tile* t = TileAt(p)) t->SetVisual(t->CheckUpHasTile());
}

// Recomputes every remaining tile. Build needs it for the first display, and Putback because a
// returned tile can cover others again.
void Board::UpdateVisual() {
  for (int z = 0; z < HEI; ++z)
    for (int y = ROW - 1; y >= 0; --y)
      for (int x = 0; x < COL; ++x)
        if (Tile* t = TileAt({z, y, x})) t->SetVisual(t->CheckUpHasTile());
}

// Walks allTiles from the end, so upper layers are guided before lower ones. The call that moves
// the index from 1 to 0 points at the first tile, and the next call hides the hand.
void Board::ChangeNextTileTutorial() {
  if (!handTutorial) return;
  if (indexTutorial <= 0) {
    handTutorial->object().SetActive(false);
    return;
  }
  --indexTutorial;
  Tile* t = GuidedTile();
  if (t && t->rectTransform) {
    // The hand sits in the tiles' own space, so it points at the tile's place on the board.
    Vec2 p = PositionOf(t->place());
    handTutorial->anchoredPosition = {p.x + 30, p.y - 40};
    handTutorial->transform().SetAsLastSibling();
  }
}

void Board::OnTripleLeft() {
  UIController* ui = UIController::Instance();
  if (ui) ui->CheckPutbackButton();
  currentTotalDestroyTiles += 3;
  if (ui) ui->UpdateFilled(currentTotalDestroyTiles);
  // When two triples are leaving, the first one's call still finds the tray unsettled, so the win
  // screen waits for the last.
  if (game_.won() && (!goalPanel || goalPanel->Settled())) {
    Log::Info("Win");
    if (ui) ui->ShowWin();
  }
}

bool Board::CanPutback() const { return !IsTutorial && game_.CanUndo(); }

// Undo changes the rules first and names the place; matrix_ then gives the tile, which leaves the
// tray row before it moves back to the board's parent.
void Board::Putback() {
  if (!CanPutback()) return;
  const std::optional<Place> p = game_.Undo();
  Tile* t = p ? ViewOf(*p) : nullptr;
  if (!t) return;
  if (goalPanel) goalPanel->RemoveFromTray(*t);
  if (parent) t->transform().SetParent(&parent->transform(), true);
  // Tweens on the transform are stopped before the scale is set, otherwise the tray's scaling to
  // full size could still overwrite it.
  Tweens::Kill(&t->transform());
  t->transform().SetLocalScale(SCALE);
  if (t->rectTransform) Tweens::Anchor(*t->rectTransform, PositionOf(t->place()), 0.2f);
  // Restores the tile's place in the drawing order, which the move to the tray's parent lost.
  t->transform().SetSiblingIndex(t->idsibling);
  UpdateVisual();
}

}  // namespace Quorvale::Tesselot
