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

void InventoryStored::SpawnInventories() {
  listShapesCurrent.clear();
  numberShapeCurrent = 0;
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!pool) return;
  for (std::size_t i = 0; i < inventories.size(); ++i) {
    Shape* s = pool->GetShape();
    if (!s) continue;
    s->object().SetActive(true);
    s->CreateShape(*inventories[i], false);
    ++numberShapeCurrent;
    listShapesCurrent.emplace_back(s);
  }
}

void InventoryStored::SpawnInventories(const Tutorial& tutorial) {
  listShapesCurrent.clear();
  numberShapeCurrent = 0;
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!pool || tutorial.data.empty() || inventories.size() < 2) return;
  Shape* s = pool->GetShape();
  if (!s) return;
  s->object().SetActive(true);
  s->CreateShape(*inventories[1], tutorial.data[0], true);
  numberShapeCurrent = 1;
  listShapesCurrent.emplace_back(s);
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
