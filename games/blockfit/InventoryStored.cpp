/*
 * Fills the slots from the board's deal and finds out when the game is lost. A drop goes to
 * Placed, which may show a new deal, and SetSafeShape checks the shown shapes at once and again
 * after a delay. If none can be dragged, the board turns gray and the end panel follows. Without a
 * ready table nothing is dealt and no loss is declared.
 */
#include "games/blockfit/InventoryStored.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/blockfit/PoolingSystem.hpp"
#include "games/blockfit/Shape.hpp"
#include "games/blockfit/rules/TiledMap.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

// The shape is only looked at: it stays inactive, so the next GetShape can hand it out.
int InventoryStored::Looks() {
  PoolingSystem* pool = PoolingSystem::Instance();
  Shape* s = pool ? pool->GetShape() : nullptr;  // the next pooled shape; every shape has the same looks
  return s ? static_cast<int>(s->sprites.size()) : 0;
}

int InventoryStored::numberShapeCurrent() const { return table.ready() ? table.deal->Waiting() : 0; }

void InventoryStored::ShowDeal() {
  listShapesCurrent.clear();
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!table.ready() || !pool) return;
  for (int i = 0; i < static_cast<int>(inventories.size()); ++i) {
    const DealtShape* dealt = table.deal->At(i);
    if (!dealt || !dealt->waiting) continue;
    Shape* s = pool->GetShape();
    if (!s) continue;
    // Activated before the next GetShape, which would otherwise return the same inactive shape.
    s->object().SetActive(true);
    s->ShowDealt(*inventories[static_cast<std::size_t>(i)], i);
    listShapesCurrent.emplace_back(s);
  }
}

void InventoryStored::SpawnInventories() {
  if (!table.ready()) return;
  table.deal->Deal(static_cast<int>(inventories.size()), Looks(), *table.shapes, *table.board, *table.rng);
  ShowDeal();
}

void InventoryStored::SpawnInventories(const Tutorial& tutorial) {
  if (!table.ready()) return;
  table.deal->Empty(static_cast<int>(inventories.size()));
  listShapesCurrent.clear();
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!pool || tutorial.data.empty() || inventories.size() < 2) return;
  Shape* s = pool->GetShape();
  if (!s) return;
  s->object().SetActive(true);
  s->CreateShape(*inventories[1], 1, tutorial.data[0], true);
  listShapesCurrent.emplace_back(s);
}

void InventoryStored::Placed(int slot) {
  if (table.ready() && table.deal->Place(slot, Looks(), *table.shapes, *table.board, *table.rng)) ShowDeal();
}

void InventoryStored::SetSafeShape() {
  for (auto& s : listShapesCurrent)
    if (s && s->object().activeInHierarchy()) s->CheckSafeShape();
  WaitCheckLose();
}

void InventoryStored::WaitCheckLose() {
  int round = table.ready() ? table.round() : 0;
  Ref<InventoryStored> self(this);
  // Two seconds leave time for a clearing line to empty (0.18 s), so the fit is tested on the
  // settled board.
  Tweens::DelayedCall(*this, 2.f, [self, round] {
    if (!self || !self->table.ready() || self->table.round() != round) return;  // a replay came first
    for (auto& s : self->listShapesCurrent)
      if (s && s->object().activeInHierarchy()) s->CheckSafeShape();
    self->CheckLose();
  });
}

bool InventoryStored::CheckLoseGame() const {
  // With no shapes listed there is nothing to judge, so this is not a loss.
  if (listShapesCurrent.empty()) return false;
  for (auto& s : listShapesCurrent)
    if (s && s->canDrag && s->object().activeInHierarchy()) return false;
  return true;
}

void InventoryStored::CheckLose() {
  if (!CheckLoseGame()) return;
  if (!table.ready()) return;
  if (table.grayOut) table.grayOut();
  int round = table.round();
  Ref<InventoryStored> self(this);
  // The panel comes 1 s after the gray stone, so 3 s after the check was asked for; a replay in
  // between cancels it.
  Tweens::DelayedCall(*this, 1.f, [self, round] {
    if (!self || !self->table.ready() || self->table.round() != round) return;
    if (self->table.showEnd) self->table.showEnd();
  });
}

}  // namespace Quorvale::BlockFit
