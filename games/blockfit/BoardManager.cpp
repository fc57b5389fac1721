/*
 * Runs a Block Fit game on the board: it loads the shape catalogue, lays out the squares, then
 * sets up the tutorial or asks the slots for a deal. Each frame the held shape is paired with the
 * board and full lines are highlighted. A drop goes through CheckFilledRow, which updates the
 * rules' board, scores, and starts one timed ClearLine per full line. The rules' board and the
 * squares both record what is taken, so a change to one needs the same change to the other.
 */
#include "games/blockfit/BoardManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIParticleSystem.hpp"
#include "games/blockfit/BlockFitHub.hpp"
#include "games/blockfit/InventoryStored.hpp"
#include "games/blockfit/JewelSound.hpp"
#include "games/blockfit/PoolingSystem.hpp"
#include "games/blockfit/Shape.hpp"
#include "games/blockfit/ShapeTile.hpp"
#include "games/blockfit/SquareBoard.hpp"
#include "games/blockfit/UIController.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

namespace {

// A file the game cannot use: logged as an error with its name, which the hub's log sink also writes
// to the crash log.
void ReportBadFile(const std::string& path, const std::string& reason) {
  Log::Error("[BoardManager] " + path + ": " + reason);
}

}  // namespace

void BoardManager::ResetStatics() {
  ResetInstance();
  SCALE = 1.f;
  offset = {};
  Shape::shapeCurrent.Reset(nullptr);
}

// Built afresh from the fields on each call. A field changed after OnGenerate alters later
// conversions at once, while SCALE, offset and the squares keep the old layout until OnGenerate
// runs.
BoardGeometry BoardManager::geometry() const {
  BoardGeometry g;
  g.sizeUnit = sizeUnit;
  g.spacing = spacing;
  g.paddingX = paddingX;
  g.paddingY = paddingY;
  g.W = W;
  g.H = H;
  g.isScale = isScale;
  return g;
}

void BoardManager::OnDestroy() {
  SingletonComponent::OnDestroy();
  // The held shape is static, so it is dropped only if it belongs to this board's scene; a shape
  // held in another scene stays held.
  if (Shape::shapeCurrent && Shape::shapeCurrent->object().scene() == object().scene())
    Shape::shapeCurrent.Reset(nullptr);
}

void BoardManager::SCORE(int value) {
  _scoreCurrent = value;
  if (ui && ui->score) ui->score->SetText(std::to_string(value));
  // With a best of 150 and a score of 120, a drop worth 40 gives 160: above 150, so the best's
  // label and stored value follow at once. An equal score writes nothing.
  if (value > _bestScore) BEST(value);
}

void BoardManager::BEST(int value) {
  _bestScore = value;
  if (ui && ui->scoreBest) ui->scoreBest->SetText(std::to_string(value));
  // The same key marks a player who has started the game before: Start tries the tutorial only
  // while it is absent.
  Store::SetInt(GAME, value);
}

Vec2 BoardManager::GetPosInRect(float x, float y) const {
  Point p = geometry().PosInRect(x, y);
  return {p.x, p.y};
}

// The range check makes any cell acceptable, even one past the edges. Null also stands for a
// square that was not built, so callers test the result.
SquareBoard* BoardManager::SquareAt(Square s) const {
  if (s.y < 0 || s.y >= static_cast<int>(squareBoards.size())) return nullptr;
  const auto& row = squareBoards[static_cast<std::size_t>(s.y)];
  if (s.x < 0 || s.x >= static_cast<int>(row.size())) return nullptr;
  return row[static_cast<std::size_t>(s.x)];
}

std::optional<Square> BoardManager::CellUnderScreenPoint(Vec2 screen) const {
  if (!parentBoard) return std::nullopt;
  Vec2 local = parentBoard->transform().InverseTransformPoint(screen);
  return geometry().CellAt({local.x, local.y});
}

void BoardManager::OnGenerate() {
  BoardGeometry g = geometry();
  SCALE = g.Scale();
  Point o = g.Offset();
  offset = {o.x, o.y};
  squareBoards.assign(static_cast<std::size_t>(H), std::vector<SquareBoard*>(static_cast<std::size_t>(W), nullptr));
  if (!squarePrefab || !parentBoard) return;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      SquareBoard& sq = squarePrefab(parentBoard->object());
      sq.object().SetName("Square_" + std::to_string(x) + "_" + std::to_string(y));
      Point c = g.SquareCentre({x, y});
      sq.rectTransform->anchoredPosition = {c.x, c.y};
      sq.transform().SetLocalScale(SCALE);
      sq.X = x;
      sq.Y = y;
      squareBoards[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = &sq;
    }
}

bool BoardManager::LoadCatalogue() {
  std::optional<std::string> text = Paths::ReadResourceText(kShapesPath);
  if (!text) {
    ReportBadFile(kShapesPath, "missing");
    return false;
  }
  StoredShapeResult r = ParseStoredShape(*text);
  if (!r.ok) {
    ReportBadFile(kShapesPath, r.error);
    return false;
  }
  storedShape = std::move(r.stored);
  return true;
}

bool BoardManager::LoadTutorial(TiledMap& map) {
  const std::string mapPath = TutorialMapPath(1);
  std::optional<std::string> mapText = Paths::ReadResourceText(mapPath);
  if (!mapText) {
    ReportBadFile(mapPath, "missing");
    return false;
  }
  TiledMapResult m = ParseTiledMap(*mapText, W * H);
  if (!m.ok) {
    ReportBadFile(mapPath, m.error);
    return false;
  }
  std::optional<std::string> recordText = Paths::ReadResourceText(kTutorialRecordPath);
  if (!recordText) {
    ReportBadFile(kTutorialRecordPath, "missing");
    return false;
  }
  TutorialResult t = ParseTutorial(*recordText);
  if (!t.ok) {
    ReportBadFile(kTutorialRecordPath, t.error);
    return false;
  }
  // Both files have parsed by now. Assigning earlier could leave a map without its tutorial when
  // the second file fails.
  map = std::move(m.map);
  tutorial = std::move(t.tutorial);
  return true;
}

void BoardManager::Start() {
  // Remembered before play can move the board; ReplayGame puts it back under this parent at this
  // position.
  startParent = transform().parent();
  startPos = transform().position();
  SetInstance();
  rng.seed(static_cast<std::uint32_t>(Random::Engine()()));
  // Nothing is built from a catalogue the game cannot use: back to the hub.
  if (!LoadCatalogue()) {
    ReturnToHub();
    return;
  }
  OnGenerate();

  TiledMap map;
  bool firstRun = !Store::HasKey(GAME);
  // Written straight away, so the tutorial is offered on one start only, even if the player leaves
  // halfway. A failed catalogue returns before this and does not use it up.
  if (firstRun) Store::SetInt(GAME, 0);
  // A tutorial that cannot be read gives the start of a returning player.
  bool tutorialReady = firstRun && LoadTutorial(map);
  tutorialOn_ = tutorialReady;
  if (!tutorialReady) {
    if (inventoryStored) inventoryStored->SpawnInventories();
    if (ui && ui->TutorialOb) ui->TutorialOb->SetActive(false);
    if (handTutorial) handTutorial->object().SetActive(false);
  } else {
    if (handTutorial) handTutorial->object().SetActive(true);
    // The rules' board is marked first, because OnGenerateTutorial reads it to decide which
    // squares get a tile.
    for (auto [x, y] : TutorialCells(map, W, H)) board.SetTaken({x, y}, true);
    OnGenerateTutorial(1);
    if (ui && ui->TutorialOb) ui->TutorialOb->SetActive(true);
    if (inventoryStored) inventoryStored->SpawnInventories(tutorial);
    if (ui) ui->SetTutorialText(tutorial.tutorialText);
  }
  // Loads the stored best into _bestScore; left at 0, the first points scored would overwrite a
  // higher record.
  BEST(Store::GetInt(GAME));
  SCORE(0);
  if (ADSManager::Instance()) ADSManager::Instance()->RequestBanner();
  GM_Firebase::Firebase_OnPlayingGame(kAnalyticsName, 0);
}

bool BoardManager::OnGenerateTutorial(int /*pLevel*/) {
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!pool) return false;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!board.Taken({x, y})) continue;
      SquareBoard* sq = SquareAt({x, y});
      ShapeTile* tile = pool->GetTile();
      if (!sq || !tile) continue;
      // Activated before the next GetTile call, since the pool hands out inactive tiles and would
      // give this one again.
      tile->object().SetActive(true);
      tile->ActiveShadow(false);
      tile->transform().SetParent(&sq->transform(), false);
      tile->rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      tile->transform().SetLocalPosition({0, 0, 0});
      tile->transform().SetLocalScale(1.f);
      tile->SetNativeSize();
      sq->isSet = true;
      sq->currentTile = *tile;
      tile->currentSquare = *sq;
    }
  // The hand slides from the middle slot to square (5, 4), once a second, until the first drop.
  if (handTutorial && inventoryStored && inventoryStored->inventories.size() > 1) {
    RectTransform* slot = inventoryStored->inventories[1];
    SquareBoard* target = SquareAt({5, 4});
    if (target) {
      Vec3 from = slot->transform().position();
      Vec3 to = target->transform().position();
      // Both ends are converted to the hand's parent space, so their difference can be added to
      // its anchored position. From (0, -600) to (50, 40) the slide is (50, 640).
      Vec2 a = handTutorial->transform().parent()->InverseTransformPoint({from.x, from.y});
      Vec2 b = handTutorial->transform().parent()->InverseTransformPoint({to.x, to.y});
      handTutorial->transform().SetLocalPosition({a.x, a.y, 0});
      Tweens::Kill(handTutorial);
      Tweens::Anchor(*handTutorial, handTutorial->anchoredPosition + (b - a), 1.f)
          .SetLoops(-1, LoopType::Restart)
          .SetTarget(handTutorial);
    }
  }
  return true;
}

void BoardManager::EndTutorial() {
  if (ui) {
    ui->SetTutorialText("");
    ui->SetOffTutorial();
  }
  if (handTutorial) {
    Tweens::Kill(handTutorial);
    handTutorial->object().SetActive(false);
  }
  tutorialOn_ = false;
}

void BoardManager::Update() {
  if (Shape* s = Shape::shapeCurrent.get()) s->UpdatePairing(*this);
  CheckCanFilledRow();
}

// Fullness is read from the squares' currentTile, not from the rules' board, which learns of a
// shape only when it is dropped.
void BoardManager::CheckCanFilledRow() {
  std::vector<int> rows, columns;
  for (int y = 0; y < H; ++y) {
    bool full = true;
    for (int x = 0; x < W && full; ++x) full = SquareAt({x, y}) && SquareAt({x, y})->currentTile;
    if (full) rows.push_back(y);
  }
  for (int x = 0; x < W; ++x) {
    bool full = true;
    for (int y = 0; y < H && full; ++y) full = SquareAt({x, y}) && SquareAt({x, y})->currentTile;
    if (full) columns.push_back(x);
  }
  if (!rows.empty() || !columns.empty()) {
    // Lines still full just after a drop are being cleared: nothing is held to take a colour from.
    Shape* held = Shape::shapeCurrent.get();
    if (!held) return;
    for (int x : columns) HighLightColumn(x, held->currentSp);
    for (int y : rows) HighLightRow(y, held->currentSp);
    return;
  }
  for (auto& row : squareBoards)
    for (SquareBoard* sq : row)
      if (sq && sq->currentTile) sq->currentTile->HighLight(false, nullptr);
}

void BoardManager::HighLightRow(int y, const SpriteRef& sprite) {
  for (int x = 0; x < W; ++x)
    if (SquareBoard* sq = SquareAt({x, y}); sq && sq->currentTile && !sq->currentTile->isDestroyed)
      sq->currentTile->HighLight(true, sprite);
}

void BoardManager::HighLightColumn(int x, const SpriteRef& sprite) {
  for (int y = 0; y < H; ++y)
    if (SquareBoard* sq = SquareAt({x, y}); sq && sq->currentTile && !sq->currentTile->isDestroyed)
      sq->currentTile->HighLight(true, sprite);
}

bool BoardManager::CheckFilledRow(const BlockMove& drop) {
  for (auto& row : squareBoards)
    for (SquareBoard* sq : row)
      if (sq && !sq->isSet) sq->SetActive(false);
  // The rules decide the drop: an empty result or one without points leaves the score alone and
  // starts no clearing.
  std::optional<Placement> placed = board.Apply(drop);
  if (!placed || placed->points <= 0) return false;
  const Placement& p = *placed;
  SCORE(SCORE() + p.points);
  if (ui) ui->PopupAnim(p.points);
  if (JewelSound* s = JewelSound::Instance()) s->PlayVFX(s->destroyTile);
  for (int x : p.columns) DestroyColumn(x);
  for (int y : p.rows) DestroyRow(y);
  return true;
}

// The current round is passed by value, so each sequence remembers the game it started in. Two
// full lines run as two sequences side by side, not one after the other.
void BoardManager::DestroyRow(int y) { Run(ClearLine(BlockBoard::RowSquares(y), round_)); }
void BoardManager::DestroyColumn(int x) { Run(ClearLine(BlockBoard::ColumnSquares(x), round_)); }

void BoardManager::PlayBreak(const ShapeTile& tile) {
  // The break plays in the board's effect layer, over the squares: a world effect would hide under
  // the interface.
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!pool || !effectLayer) return;
  Vec3 at = tile.transform().position();
  Vec2 local = effectLayer->transform().InverseTransformPoint({at.x, at.y});
  if (SceneObject* fx = pool->GetEffectBreak(*effectLayer, local))
    for (auto* ps : fx->GetComponentsInChildren<UIParticleSystem>(true)) ps->color = tile.effectColor;
}

DealTable BoardManager::Table() {
  DealTable t;
  t.deal = &deal;
  t.shapes = &storedShape;
  t.board = &board;
  t.rng = &rng;
  Ref<BoardManager> self(this);
  t.round = [self] { return self ? self->round() : 0; };
  t.grayOut = [self] {
    if (self) self->ChangeToGrayStone();
  };
  // Lets DealTable::ready() turn false once the board is gone, which matters because the pointers
  // above lead into this object.
  t.life = life();
  return t;
}

void BoardManager::Placed(int slot) {
  if (inventoryStored) inventoryStored->Placed(slot);
}

void BoardManager::CheckShapesFit() {
  if (inventoryStored) inventoryStored->SetSafeShape();
}

Sequence BoardManager::ClearLine(std::vector<Square> squares, int round) {
  // Square i is due 0.02 s × i after the drop; frames longer than that take several at once, so the
  // line is empty 0.18 s after the drop whatever the frame rate.
  float elapsed = 0.f;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    // The small margin stops rounding in the summed frame times from costing an extra frame. With
    // frames of 0.05 s, squares 1 and 2 (due at 0.02 and 0.04) go after the first frame, squares 3
    // to 5 (due at 0.06 to 0.10) after the second.
    while (elapsed + 1e-4f < kClearStep * static_cast<float>(i)) {
      co_await NextFrame{};
      elapsed += Time::deltaTime();
    }
    // Tested after each wait and before the board is touched; otherwise an old clear would empty
    // squares of the new game.
    if (round != round_) co_return;
    Square s = squares[i];
    board.ClearStep(s);
    SquareBoard* sq = SquareAt(s);
    if (!sq) continue;
    sq->SetActive(false);
    if (ShapeTile* t = sq->ChildTile()) {
      PlayBreak(*t);
      t->DestroyTile();
    }
    sq->currentTile.Reset(nullptr);
    // Taken until the last line over it has passed.
    sq->isSet = board.Taken(s);
  }
  // Freed squares may let a blocked shape fit again, so the slots are checked once more when the
  // line is empty.
  if (inventoryStored) inventoryStored->SetSafeShape();
}

// Looks for tiles among each square's direct children instead of through currentTile, so a tile
// still parented to a square turns gray even without that link.
void BoardManager::ChangeToGrayStone() {
  for (auto& row : squareBoards)
    for (SquareBoard* sq : row)
      if (sq)
        for (auto& c : sq->object().children())
          if (auto* t = c->GetComponent<ShapeTile>()) t->ChangeGray();
}

void BoardManager::ReplayGame() {
  // Raised before anything is reset, so pending clears, lose checks and end-panel calls of the old
  // game see a new round and stop.
  ++round_;
  GM_Firebase::Firebase_OnPlayingGame(kAnalyticsName, 0);
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  SCORE(0);
  transform().SetLocalScale(1.f);
  if (startParent) {
    transform().SetParent(startParent, true);
    transform().SetSiblingIndex(2);
  }
  transform().SetPosition(startPos);
  // Let go before the pool takes the shapes back, or Update would go on pairing a pooled shape.
  Shape::shapeCurrent.Reset(nullptr);
  if (PoolingSystem* pool = PoolingSystem::Instance()) pool->ResetPooling();
  // The deal at the end draws against this board, so it has to be empty first.
  board.Reset();
  for (auto& row : squareBoards)
    for (SquareBoard* sq : row)
      if (sq) {
        sq->SetActive(false);
        sq->isSet = false;
        sq->currentTile.Reset(nullptr);
      }
  if (tutorialOn_) EndTutorial();
  if (inventoryStored) inventoryStored->SpawnInventories();
}

}  // namespace Quorvale::BlockFit
