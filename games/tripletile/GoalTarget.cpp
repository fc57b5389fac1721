#include "games/tripletile/GoalTarget.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/MergeEffect.hpp"
#include "games/tripletile/PoolingSystem.hpp"
#include "games/tripletile/Popup.hpp"
#include "games/tripletile/SoundManager.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/UIController.hpp"
#include "games/tripletile/rules/TileRules.hpp"
#include "hub/services/ADSManager.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

void GoalTarget::Start() {
  if (startPos) current = startPos->transform().position() - Vec3{Board::CellSize, 0, 0};
}

Vec2 GoalTarget::GetNextPos(int slot) const {
  Vec2 p = startPos ? startPos->anchoredPosition : Vec2{};
  return {p.x + static_cast<float>(slot) * Board::CellSize, p.y};
}

std::vector<int> GoalTarget::Kinds() const {
  std::vector<int> out;
  for (const Tile* t : tiles) out.push_back(t->ID);
  return out;
}

bool GoalTarget::CheckCanGroup3Tiles(const Tile& tile) const { return CompletesTriple(Kinds(), tile.ID); }

void GoalTarget::MoveTileToPos(Tile& tile, bool ads) {
  if (CheckLose() && !ads) return;
  tile.transform().SetParent(&transform(), true);
  Tweens::Scale(tile.transform(), 1.f, 0.1f).SetDelay(0.1f);
  tile.SetOrder(order);
  tile.isLocked = true;
  order += 2;
  SortTiles(tile, false);
  ++currentSlot;
}

void GoalTarget::SortTiles(Tile& tile, bool ads) {
  const bool triple = CheckCanGroup3Tiles(tile);
  const int at = InsertIndex(Kinds(), tile.ID);
  tiles.insert(tiles.begin() + at, &tile);
  Relayout(true, ads);
  if (!triple)
    if (UIController* ui = UIController::Instance()) ui->CheckPutbackButton();
}

void GoalTarget::Relayout(bool thenCheck, bool ads) {
  TweenSequence seq = Tweens::Sequence(&object());
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    tiles[k]->SetOrder(static_cast<int>(k) + 4);
    if (tiles[k]->rectTransform)
      seq.Join(Tweens::Anchor(*tiles[k]->rectTransform, GetNextPos(static_cast<int>(k)), 0.3f));
  }
  if (!thenCheck) return;
  const int epoch = Board::Instance ? Board::Instance->epoch() : 0;
  seq.AppendCallback([this, ads, epoch] {
    if (Board::Instance && Board::Instance->epoch() == epoch) CheckMerge(ads);
  });
}

void GoalTarget::CheckMerge(bool ads) {
  const int i = FindTriple(Kinds());
  if (i >= 0) {
    Tile& left = *tiles[static_cast<std::size_t>(i)];
    Tile& center = *tiles[static_cast<std::size_t>(i + 1)];
    Tile& right = *tiles[static_cast<std::size_t>(i + 2)];
    for (Tile* t : {&left, &center, &right}) t->merging = true;
    tiles.erase(tiles.begin() + i, tiles.begin() + i + 3);
    currentSlot -= 3;
    switch (Random::Range(0, 3)) {
      case 0:
        StyleDisapear_Merge0(left, right, center, i + 1);
        break;
      case 1:
        StyleDisapear_Merge1(left, right, center, i + 1);
        break;
      default:
        StyleDisapear_Merge2(left, right, center, i + 1);
        break;
    }
    if (UIController* ui = UIController::Instance()) ui->CheckPutbackButton();
    return;
  }
  Relayout(false, ads);
  if (currentSlot == Slot && !ads)
    if (UIController* ui = UIController::Instance())
      if (ui->loseUI) ui->loseUI->OnShow();
}

void GoalTarget::PlayEffects(int style, Tile& a, Tile& b, Tile& c) {
  PoolingSystem* pool = PoolingSystem::Instance();
  if (!pool) return;
  for (Tile* t : {&a, &b, &c}) {
    MergeEffect& e = pool->GetEffect(style);
    e.transform().SetParent(&transform(), false);
    if (e.rect && t->rectTransform) e.rect->anchoredPosition = t->rectTransform->anchoredPosition;
    e.object().SetActive(true);
    e.transform().SetAsLastSibling();
    e.Play();
  }
  if (SoundManager* s = SoundManager::Instance()) s->PlayVFX(s->Tesselot_mergeTile);
}

void GoalTarget::StyleDisapear_Merge0(Tile& left, Tile& right, Tile& center, int m) {
  const int epoch = Board::Instance ? Board::Instance->epoch() : 0;
  TweenSequence seq = Tweens::Sequence(&object());
  if (left.rectTransform) seq.Join(Tweens::Anchor(*left.rectTransform, GetNextPos(m), 0.3f));
  if (right.rectTransform) seq.Join(Tweens::Anchor(*right.rectTransform, GetNextPos(m), 0.3f));
  seq.AppendCallback([this, &left, &right, &center, epoch] {
    if (!Board::Instance || Board::Instance->epoch() != epoch) return;
    for (Tile* t : {&left, &right, &center}) Tweens::Scale(t->transform(), 1.2f, 0.15f);
    PlayEffects(0, left, center, right);
    Finish(left, center, right);
  });
}

void GoalTarget::StyleDisapear_Merge1(Tile& left, Tile& right, Tile& center, int m) {
  const int epoch = Board::Instance ? Board::Instance->epoch() : 0;
  Vec2 up = GetNextPos(m);
  up.y += 200;
  TweenSequence seq = Tweens::Sequence(&object());
  for (Tile* t : {&left, &right, &center})
    if (t->rectTransform) seq.Join(Tweens::Anchor(*t->rectTransform, up, 0.3f));
  seq.AppendCallback([this, &left, &right, &center, epoch] {
    if (!Board::Instance || Board::Instance->epoch() != epoch) return;
    for (Tile* t : {&left, &right, &center}) Tweens::Scale(t->transform(), 1.2f, 0.15f);
    PlayEffects(1, left, center, right);
    Finish(left, center, right);
  });
}

void GoalTarget::StyleDisapear_Merge2(Tile& left, Tile& right, Tile& center, int) {
  const int epoch = Board::Instance ? Board::Instance->epoch() : 0;
  TweenSequence seq = Tweens::Sequence(&object());
  for (Tile* t : {&left, &right, &center}) seq.Join(Tweens::Scale(t->transform(), 0.f, 0.3f));
  seq.AppendCallback([this, &left, &right, &center, epoch] {
    if (!Board::Instance || Board::Instance->epoch() != epoch) return;
    PlayEffects(2, left, center, right);
    Finish(left, center, right);
  });
}

void GoalTarget::Finish(Tile& a, Tile& b, Tile& c) {
  const int epoch = Board::Instance ? Board::Instance->epoch() : 0;
  // A short pause before the tiles go, for the effect to be seen.
  Tweens::DelayedCall(*this, 0.2f, [this, &a, &b, &c, epoch] {
    if (!Board::Instance || Board::Instance->epoch() != epoch) return;
    Relayout(false, false);
    for (Tile* t : {&a, &b, &c}) t->object().SetActive(false);
    Board::Instance->ReleaseTripleTiles();
  });
}

void GoalTarget::Clear() {
  if (AddNewSlotBtn) AddNewSlotBtn->SetActive(true);
  Slot = SlotTotal;
  tiles.clear();
  currentSlot = 0;
  Tweens::Kill(&object());
}

bool GoalTarget::AddNewSlot(std::function<void()> onReward) {
  if (!ADSManager::ads) return false;
  Ref<GoalTarget> self(this);
  bool shown = ADSManager::ads->OpenRewardedAd({*this,
                                                [self, onReward] {
                                                  if (!self || self->Slot > 7) return;
                                                  ++self->Slot;
                                                  if (self->AddNewSlotBtn) self->AddNewSlotBtn->SetActive(false);
                                                  if (onReward) onReward();
                                                }},
                                               true, false);
  if (!shown)
    if (UIController* ui = UIController::Instance())
      if (ui->noads) ui->noads->OnShow();
  return shown;
}

void GoalTarget::RemoveFromTray(Tile& tile) {
  auto it = std::find(tiles.begin(), tiles.end(), &tile);
  if (it == tiles.end()) return;
  tiles.erase(it);
  --currentSlot;
  Relayout(false, false);
}

}  // namespace Quorvale::Tesselot
