/*
 * Turns finger input into stroke changes on the board and draws the result. It keeps no stroke of
 * its own: AddNewPoint and DeletePointsFormAPoint change the board first, then RedrawStroke
 * rebuilds the line from the board's cells. The hint runs beside this as a sequence over path,
 * which LaidOut refills for each level, so a layout has to come before a hint. StopHint ends that
 * sequence.
 */
#include "games/dotpath/Line.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/SoundManager.hpp"
#include "games/dotpath/rules/LevelFlow.hpp"

namespace Trazel {
using namespace engine;

namespace {
Cell ToCell(Vec2 v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }
// list() returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<Cell> kNoStroke;
}  // namespace

void Line::ResetStatics() {
  ResetInstance();
  delete_.RemoveAllListeners();
}

void Line::Start() {
  if (fingerHand) fingerHand->SetActive(false);
  path.clear();
  if (lrMain) lrMain->SetPositionCount(0);
  if (lrHint) lrHint->SetPositionCount(0);
  if (!board) board = SceneManager::FindObjectOfType<Board>(true);
  if (!game) game = SceneManager::FindObjectOfType<GameManager>(true);
  if (board) delta = board->transform().position() - transform().position();
}

const std::vector<Cell>& Line::list() const { return board ? board->state.stroke() : kNoStroke; }

void Line::RemoveAll() { path.clear(); }

void Line::PushPathHint(Vec3 point) { path.push_back(point); }

// The layout has just made the start dot the stroke's only cell: the line is drawn from it.
void Line::Init() { RedrawStroke(); }

void Line::LaidOut() {
  // The old level's points go first, as PushPathHint only appends; the path must be complete
  // before level 2 starts its hint below.
  RemoveAll();
  if (board)
    for (const Vec3& p : board->HintPath()) PushPathHint(p);
  Init();
  if (!game) game = GameManager::Instance();
  if (game && game->level == 2) StartHintLine();
}

void Line::HeldOver(const Position& po, const std::function<void()>& callback) {
  if (!Board::First) return;
  const Vec2 end = Board::currentPoint();
  if (po.position.x == end.x && po.position.y == end.y) return;
  AddNewPoint(po, callback);
}

// The drawn stroke is a view of the board's: one position per cell of the rules' stroke, in order.
void Line::RedrawStroke() {
  if (!lrMain) return;
  // AddPosition appends, so the line is emptied first; this also makes a shortened stroke need no
  // case of its own, and leaves nothing drawn when there is no board.
  lrMain->SetPositionCount(0);
  if (!board) return;
  for (const Cell& c : board->state.stroke()) {
    const Vec3 p = board->getPositionSpace(static_cast<float>(c.x), static_cast<float>(c.y));
    lrMain->AddPosition({p.x, p.y, 0});
  }
}

void Line::StopHint() {
  StopAllSequences();
  if (fingerHand) {
    Tweens::Kill(&fingerHand->transform());
    fingerHand->SetActive(false);
  }
}

void Line::ResetLine() {
  // Stopping comes before clearing: a hint still in its first pass would go on adding points to
  // the emptied line.
  StopHint();
  if (lrHint) lrHint->SetPositionCount(0);
  // Before the first layout (no hint path yet) no stroke is drawn.
  if (path.empty()) {
    if (lrMain) lrMain->SetPositionCount(0);
  } else {
    RedrawStroke();
  }
}

bool Line::isHinted() const { return lrHint && lrHint->positionCount() > 0; }

void Line::StartHintLine() {
  if (!game) game = GameManager::Instance();
  if (!game) return;
  // When the offer is needed, no hint starts and nothing is charged; the player has to ask again
  // afterwards.
  if (LevelFlow::HintNeedsOffer(game->level, game->coin, game->HintCost)) {
    if (openHintOffer) openHintOffer();
    return;
  }
  Run(startHint());
}

Sequence Line::startHint() {
  if (game) game->HintPay();
  int pass = 0;
  if (!fingerHand || path.empty()) co_return;
  // Loops until StopAllSequences ends it. With 10 dots a pass takes 10 * 0.3 = 3 s.
  for (;;) {
    fingerHand->transform().SetPosition(path[0]);
    fingerHand->SetActive(true);
    for (size_t i = 0; i < path.size(); ++i) {
      // Only the first pass draws; later ones would append the same points again.
      if (pass == 0 && lrHint) lrHint->AddPosition({path[i].x, path[i].y, 0});
      // The first move goes to the dot the finger already stands on, so it rests there for 0.3 s.
      Tweens::Move(fingerHand->transform(), path[i], 0.3f);
      co_await Wait{0.3f};
    }
    ++pass;
  }
}

void Line::AddNewPoint(const Position& po, const std::function<void()>& callback) {
  if (!game) game = GameManager::Instance();
  // Nothing is added before the game has started or after the win.
  if (!game || !board || game->win || !game->start) return;
  const Cell c = ToCell(po.position);
  if (!board->state.CanAdd(c)) return;
  if (SoundManager* s = SoundManager::Instance()) s->TouchSound();
  // Runs only for an accepted cell, and before Step, so the callback still sees the stroke without
  // it.
  if (callback) callback();
  board->Step(c);
  RedrawStroke();
}

void Line::DeletePointsFormAPoint(const Position& po, const std::function<void()>& /*callback*/) {
  if (!game) game = GameManager::Instance();
  if (!game || !board || game->win) return;
  // An empty answer means that nothing was cut, and the drawn line is left as it is.
  if (!board->CutBack(ToCell(po.position)).empty()) RedrawStroke();
}

bool Line::isAccepted(const std::vector<std::vector<int>>& m) {
  FindPath solver(board ? board->Row : 0, board ? board->Col : 0);
  // This empties the hint path as well, so a hint has no route until the path is filled again.
  path.clear();
  solver.setMatrix(m);
  solver.Find();
  return solver.isFound();
}

void Line::AddFirstPoint(const Position& po, const std::function<void()>& callback) {
  if (!game) game = GameManager::Instance();
  if ((game && game->win) || !board) return;
  if (callback) callback();
  // The cell becomes the stroke's only cell, so the drawn line is rebuilt from the stroke.
  board->setFirstPoint(po.position);
  RedrawStroke();
}

}  // namespace Trazel
