#include "games/blockfit/InventoryStored.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/EndGameComponent.hpp"
#include "games/blockfit/PoolingSystem.hpp"
#include "games/blockfit/Shape.hpp"
#include "games/blockfit/UIController.hpp"
#include "games/blockfit/rules/TiledMap.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

int InventoryStored::Looks() {
  PoolingSystem* pool = PoolingSystem::Instance();
  Shape* s = pool ? pool->GetShape() : nullptr;  // the next pooled shape; every shape has the same looks
  return s ? static_cast<int>(s->sprites.size()) : 0;
}

int InventoryStored::numberShapeCurrent() const {
  BoardManager* bm = BoardManager::Instance();
  return bm ? bm->deal.Waiting() : 0;
}

void InventoryStored::ShowDeal() {
  listShapesCurrent.clear();
  BoardManager* bm = BoardManager::Instance();
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!bm || !pool) return;
  for (int i = 0; i < static_cast<int>(inventories.size()); ++i) {
    const DealtShape* dealt = bm->deal.At(i);
    if (!dealt || !dealt->waiting) continue;
    Shape* s = pool->GetShape();
    if (!s) continue;
    s->object().SetActive(true);
    s->ShowDealt(*inventories[static_cast<std::size_t>(i)], i);
    listShapesCurrent.emplace_back(s);
  }
}

void InventoryStored::SpawnInventories() {
  BoardManager* bm = BoardManager::Instance();
  if (!bm) return;
  bm->deal.Deal(static_cast<int>(inventories.size()), Looks(), bm->storedShape, bm->board, bm->rng);
  ShowDeal();
}

void InventoryStored::SpawnInventories(const Tutorial& tutorial) {
  BoardManager* bm = BoardManager::Instance();
  if (!bm) return;
  bm->deal.Empty(static_cast<int>(inventories.size()));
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
  BoardManager* bm = BoardManager::Instance();
  if (bm && bm->deal.Place(slot, Looks(), bm->storedShape, bm->board, bm->rng)) ShowDeal();
}

void InventoryStored::SetSafeShape() {
  for (auto& s : listShapesCurrent)
    if (s && s->object().activeInHierarchy()) s->CheckSafeShape();
  WaitCheckLose();
}

void InventoryStored::WaitCheckLose() {
  BoardManager* bm = BoardManager::Instance();
  int round = bm ? bm->round() : 0;
  Ref<InventoryStored> self(this);
  Tweens::DelayedCall(*this, 2.f, [self, round] {
    BoardManager* b = BoardManager::Instance();
    if (!self || !b || b->round() != round) return;  // a replay came first
    for (auto& s : self->listShapesCurrent)
      if (s && s->object().activeInHierarchy()) s->CheckSafeShape();
    self->CheckLose();
  });
}

bool InventoryStored::CheckLoseGame() const {
  if (listShapesCurrent.empty()) return false;
  for (auto& s : listShapesCurrent)
    if (s && s->canDrag && s->object().activeInHierarchy()) return false;
  return true;
}

void InventoryStored::CheckLose() {
  if (!CheckLoseGame()) return;
  BoardManager* bm = BoardManager::Instance();
  if (!bm) return;
  bm->ChangeToGrayStone();
  int round = bm->round();
  Tweens::DelayedCall(*this, 1.f, [round] {
    BoardManager* b = BoardManager::Instance();
    if (!b || b->round() != round) return;
    if (b->ui && b->ui->endGameComponent) b->ui->endGameComponent->OnShow();
  });
}

}  // namespace Quorvale::BlockFit
