/*
 * Lays out a level's grid of pooled objects and keeps it in step with the stroke held in `state`.
 * GenerateRandom loads the level, fits the camera and backgrounds, places the objects and starts
 * the stroke. After that, moves change `state` first and then redraw the touched cells through
 * ShowSprite. Loading replaces the pointers in `board` without pooling the old objects, so Clear
 * belongs before the next level.
 */
#include "games/dotpath/Board.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/dotpath/BGScaler.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/HubLink.hpp"
#include "games/dotpath/ParseToLevel.hpp"
#include "games/dotpath/Point.hpp"
#include "games/dotpath/PoolingSystem.hpp"

namespace Trazel {
using namespace engine;

namespace {
// The cast drops the fraction towards zero: 2.9 gives 2, and -0.4 gives 0.
Cell ToCell(float x, float y) { return {static_cast<int>(x), static_cast<int>(y)}; }
}  // namespace

void Board::ResetStatics() {
  ResetInstance();
  First = false;
}

Vec2 Board::currentPoint() {
  const Board* b = Instance();
  if (!b) return {};
  const Cell end = b->state.current();
  return {static_cast<float>(end.x), static_cast<float>(end.y)};
}

void Board::Start() {
  SetInstance();
  if (PoolingSystem* pool = PoolingSystem::Instance()) {
    pool->data = &data;
    pool->Init();
  }
  First = false;
  if (listBG.size() > 2 && listBG[2]) listBG[2]->transform().SetLocalScale({0, 0, 1});
  // Taken before GenerateRandom resizes the view, so that OnDestroy can put it back.
  if (Camera* cam = Camera::main()) cameraSizeBefore_ = cam->orthographicSize;
}

void Board::OnDestroy() {
  // The hub's camera is left as the game found it.
  if (Camera* cam = Camera::main(); cam && cameraSizeBefore_ > 0) cam->orthographicSize = cameraSizeBefore_;
  ForgetInstance();
}

bool Board::LoadLevel(int level) {
  const std::string path = LevelResourcePath(level);
  LevelReadResult read = ParseToLevel::parseToLevel(std::to_string(level));
  // A failed read returns before the level, its sizes and `state` are touched, so the former level
  // stays in them; loadError is what stops CheckWin from counting it as won.
  if (!read.ok) {
    loadError = read.error;
    const std::string text = "[Trazel.Board] " + path + ": " + read.error;
    Log::Error(text);
    HubLink::LogException(text);
    return false;
  }
  loadError.clear();
  current = std::move(read.level);
  Row = current.row;
  Col = current.col;
  state.Load(current);
  // Indexed by column first, then row: board[x][y].
  board.assign(Col, std::vector<SceneObject*>(Row, nullptr));
  return true;
}

// Nothing is random here: the level is the one GameManager names.
bool Board::GenerateRandom() {
  GameManager* game = GameManager::Instance();
  if (!game) return false;
  HubLink::ShowBanner();
  if (!LoadLevel(game->level)) return false;
  HubLink::OnPlayingGame("Trazel", game->level);
  // orthographicSize is half the view's height, so this makes the view Col + 1 units wide, one
  // more than the grid. Five columns on a 1080 by 1920 screen give 6 × 1920 / 1080 × 0.5, about
  // 5.33.
  if (Camera* cam = Camera::main(); cam && Screen::width() > 0)
    cam->orthographicSize =
        static_cast<float>(Col + 1) * static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) * 0.5f;
  // Must follow the camera's change, since a background that fills the screen is fitted to the
  // camera's size.
  ResetScaleBG();
  if (listBG.size() > 2 && listBG[2]) {
    listBG[2]->SetGrid(data.pointSprite ? data.pointSprite->worldSize().x : -1.f, Row, Col);
    listBG[2]->ApplyScale();
  }
  First = true;

  PoolingSystem* pool = PoolingSystem::Instance();
  const Vec3 origin = transform().position();
  for (int i = 0; i < Row; ++i)
    for (int j = 0; j < Col; ++j) {
      // Cells are 1 unit apart and centred on the board's position, with row 0 on top. In a 3 by 3
      // grid around the origin, column 0 of row 0 sits at (-1, 1).
      const Vec2 at{origin.x + static_cast<float>(j) - static_cast<float>(Col) * 0.5f + 0.5f,
                    origin.y + static_cast<float>(Row - 1 - i) - static_cast<float>(Row) * 0.5f + 0.5f};
      const int v = state.At({j, i});
      SceneObject* o = nullptr;
      if (pool) o = v == kWall ? pool->Instantiate_Wall(at) : pool->Instantiate_Point(at);
      board[j][i] = o;
      if (!o) continue;
      if (Point* p = o->GetComponent<Point>()) {
        p->setPosition(j, i);
        p->value = v;
        if (v != kWall) p->ResetSprite();
      }
    }

  // Done after the objects are placed, as ShowSprite needs the cell's Point to draw the start.
  if (Cell start; StrokeBoard::FindStart(current, &start))
    setFirstPoint({static_cast<float>(start.x), static_cast<float>(start.y)});
  if (laidOut) laidOut();
  return true;
}

// For k from 1 to the count of numbered cells, the first cell numbered k; a missing number is skipped.
std::vector<Cell> Board::NumberedCells() const {
  int n = 0;
  for (const Grid& g : current.grid) n += g.num > 0 ? 1 : 0;
  std::vector<Cell> out;
  // A repeated number raises the count but adds no cell: 1, 2, 2 gives n = 3 and a path of two
  // cells.
  for (int k = 1; k <= n; ++k)
    for (const Grid& g : current.grid)
      if (g.num == k) {
        out.push_back({g.x, g.y});
        break;
      }
  return out;
}

// Positions are read from the placed objects, so the grid must be laid out first.
std::vector<Vec3> Board::HintPath() const {
  std::vector<Vec3> out;
  for (const Cell& c : NumberedCells())
    out.push_back(getPositionSpace(static_cast<float>(c.x), static_cast<float>(c.y)));
  return out;
}

bool Board::CheckWin() const {
  GameManager* game = GameManager::Instance();
  if (!game || !game->start || !loadError.empty() || Row == 0) return false;
  return state.AllCovered();
}

void Board::Clear() {
  if (listBG.size() > 2 && listBG[2]) listBG[2]->transform().SetLocalScale({0, 0, 1});
  PoolingSystem* pool = PoolingSystem::Instance();
  for (auto& column : board)
    for (SceneObject*& o : column) {
      // The pointers stay in `board` after this, and the active check keeps a second Clear in a
      // row from pooling the same object twice.
      if (o && o->activeInHierarchy()) {
        if (pool) pool->Pooling(*o);
        o->SetActive(false);
      }
    }
}

void Board::ResetBoard() {
  First = true;
  // Copied before the restart changes the stroke, because these are the cells whose pictures have
  // to be redrawn.
  const std::vector<Cell> stroke = state.stroke();
  state.Restart(StartCell());
  for (const Cell& c : stroke) ShowSprite(c);
  ShowSprite(state.current());
}

Cell Board::StartCell() const {
  Cell start;
  StrokeBoard::FindStart(current, &start);
  return start;
}

void Board::ShowSprite(Cell c) {
  if (!state.InGrid(c) || c.x >= static_cast<int>(board.size())) return;
  SceneObject* o = board[c.x][c.y];
  Point* p = o ? o->GetComponent<Point>() : nullptr;
  if (!p || p->value == kWall) return;
  // The picture follows `state`, so callers must change `state` before they call this.
  if (state.At(c) == kFree) {
    p->ResetSprite();
    p->value = 1;
  } else {
    p->ApplySpriteVisted();
  }
}

void Board::setMatrix(int x, int y, int v) {
  const Cell c{x, y};
  if (!state.InGrid(c)) return;
  state.Set(c, v);
  ShowSprite(c);
}

void Board::setFirstPoint(Vec2 po) {
  First = true;
  const Cell c = ToCell(po.x, po.y);
  state.SetFirstPoint(c);
  ShowSprite(c);
}

bool Board::Step(Cell c) {
  // A refused cell leaves both the stroke and the picture as they were.
  if (!state.Add(c)) return false;
  ShowSprite(c);
  return true;
}

std::vector<Cell> Board::CutBack(Cell c) {
  std::vector<Cell> removed = state.CutBackTo(c);
  // Redrawn after the cut, so each removed cell shows what `state` now holds for it.
  for (const Cell& r : removed) ShowSprite(r);
  return removed;
}

int Board::getMatrixIndex(float x, float y) const { return state.At(ToCell(x, y)); }

Vec3 Board::getPositionSpace(float x, float y) const {
  const Cell c = ToCell(x, y);
  // A cell outside the grid, or one that got no object, answers a default Vec3.
  if (c.x < 0 || c.x >= static_cast<int>(board.size()) || c.y < 0 || c.y >= static_cast<int>(board[c.x].size()) ||
      !board[c.x][c.y])
    return {};
  return board[c.x][c.y]->transform().position();
}

void Board::ResetScaleBG() {
  // Stops short of index 2, the frame behind the grid, which needs SetGrid before it can be
  // scaled.
  for (size_t i = 0; i < 2 && i < listBG.size(); ++i)
    if (listBG[i]) listBG[i]->ApplyScale();
}

}  // namespace Trazel
