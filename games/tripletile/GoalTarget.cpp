/*
 * Keeps a row of tiles on screen that runs slightly behind the rules. ShowTake inserts a tile and
 * slides the row; when the slide ends, Sync compares the row with the rules' tray and sends off
 * triples that are no longer in it. One of three styles animates each triple, and Finish hides it,
 * closes the gap and reports it through onTripleLeft. Delayed callbacks compare generation_ with
 * the value they captured, so those started before a Clear do nothing.
 */
#include "games/tripletile/GoalTarget.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/tripletile/MergeEffect.hpp"
#include "games/tripletile/PoolingSystem.hpp"
#include "games/tripletile/SoundManager.hpp"
#include "games/tripletile/Tile.hpp"
#include "games/tripletile/UIController.hpp"
#include "hub/services/ADSManager.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

void GoalTarget::Start() {
  if (startPos) current = startPos->transform().position() - Vec3{slotPitch, 0, 0};
}

Vec2 GoalTarget::GetNextPos(int slot) const {
  Vec2 p = startPos ? startPos->anchoredPosition : Vec2{};
  return {p.x + static_cast<float>(slot) * slotPitch, p.y};
}

// The tile goes right after the entry at taken.left, or to the front when it follows none. If that
// entry is no longer in the row, the tile joins at the end.
void GoalTarget::ShowTake(Tile& tile, const TripleGame::Taken& taken) {
  tile.transform().SetParent(&transform(), true);
  Tweens::Scale(tile.transform(), 1.f, 0.1f).SetDelay(0.1f);
  tile.SetOrder(order);
  order += 2;
  auto at = tiles.begin();
  if (taken.after) {
    at = std::find_if(tiles.begin(), tiles.end(), [&](const Tile* t) { return t->place() == taken.left; });
    if (at != tiles.end()) ++at;
  }
  tiles.insert(at, &tile);
  Relayout(true);
  // After a triple the button is refreshed by Sync instead, once the merged tiles start to leave.
  if (!taken.tripled)
    if (UIController* ui = UIController::Instance()) ui->CheckPutbackButton();
}

// Slides every tile to the slot of its index and renumbers the drawing order from 4 up. With
// thenSync the row is checked against the rules once the slide is over, so a third tile is seen to
// arrive before its triple leaves.
void GoalTarget::Relayout(bool thenSync) {
  TweenSequence seq = Tweens::Sequence(&object());
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    tiles[k]->SetOrder(static_cast<int>(k) + 4);
    if (tiles[k]->rectTransform)
      seq.Join(Tweens::Anchor(*tiles[k]->rectTransform, GetNextPos(static_cast<int>(k)), 0.3f));
  }
  if (!thenSync) return;
  const int generation = generation_;
  seq.AppendCallback([this, generation] {
    if (generation_ == generation) Sync();
  });
}

// Removes the first three row entries that the rules no longer hold, and repeats until fewer than
// three remain. For a row A A A B whose A tiles have merged, gone is 0, 1, 2 and m is 1, so the
// triple gathers at slot 1.
void GoalTarget::Sync() {
  if (!game) return;
  bool merged = false;
  for (;;) {
    std::vector<std::size_t> gone;
    for (std::size_t k = 0; k < tiles.size() && gone.size() < 3; ++k)
      if (!game->InTray(tiles[k]->place())) gone.push_back(k);
    if (gone.size() < 3) break;
    Tile& left = *tiles[gone[0]];
    Tile& center = *tiles[gone[1]];
    Tile& right = *tiles[gone[2]];
    const int m = static_cast<int>(gone[1]);
    // Erasing from the highest index down keeps the lower indices valid.
    for (std::size_t k = 3; k-- > 0;) tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(gone[k]));
    merged = true;
    // Counted at once, because the row may already be empty while the triple is still on screen,
    // and Settled must stay false until it has gone.
    ++leaving_;
    switch (Random::Range(0, 3)) {
      case 0:
        StyleDisapear_Merge0(left, right, center, m);
        break;
      case 1:
        StyleDisapear_Merge1(left, right, center, m);
        break;
      default:
        StyleDisapear_Merge2(left, right, center, m);
        break;
    }
  }
  // The gap is left open here; Finish closes it when the triple disappears.
  if (merged) {
    if (UIController* ui = UIController::Instance()) ui->CheckPutbackButton();
    return;
  }
  // Passing true here would bring Sync back after each slide without end.
  Relayout(false);
  if (game->lost())
    if (UIController* ui = UIController::Instance()) ui->ShowLose();
}

// Each tile gets its own burst at its current position, placed last among the siblings so that it
// is drawn over the tiles.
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

// The outer two slide onto the centre tile's slot. m is the index it had before the triple was
// erased, which is still where it stands on screen.
void GoalTarget::StyleDisapear_Merge0(Tile& left, Tile& right, Tile& center, int m) {
  const int generation = generation_;
  TweenSequence seq = Tweens::Sequence(&object());
  if (left.rectTransform) seq.Join(Tweens::Anchor(*left.rectTransform, GetNextPos(m), 0.3f));
  if (right.rectTransform) seq.Join(Tweens::Anchor(*right.rectTransform, GetNextPos(m), 0.3f));
  seq.AppendCallback([this, &left, &right, &center, generation] {
    // Checked before the tiles are touched, since they come from a pool and may by now belong to
    // another level.
    if (generation_ != generation) return;
    for (Tile* t : {&left, &right, &center}) Tweens::Scale(t->transform(), 1.2f, 0.15f);
    PlayEffects(0, left, center, right);
    Finish(left, center, right);
  });
}

// All three meet 200 units above the centre slot, clear of the row.
void GoalTarget::StyleDisapear_Merge1(Tile& left, Tile& right, Tile& center, int m) {
  const int generation = generation_;
  Vec2 up = GetNextPos(m);
  up.y += 200;
  TweenSequence seq = Tweens::Sequence(&object());
  for (Tile* t : {&left, &right, &center})
    if (t->rectTransform) seq.Join(Tweens::Anchor(*t->rectTransform, up, 0.3f));
  seq.AppendCallback([this, &left, &right, &center, generation] {
    if (generation_ != generation) return;
    for (Tile* t : {&left, &right, &center}) Tweens::Scale(t->transform(), 1.2f, 0.15f);
    PlayEffects(1, left, center, right);
    Finish(left, center, right);
  });
}

// The tiles shrink to nothing where they stand, so the centre index is not needed.
void GoalTarget::StyleDisapear_Merge2(Tile& left, Tile& right, Tile& center, int) {
  const int generation = generation_;
  TweenSequence seq = Tweens::Sequence(&object());
  for (Tile* t : {&left, &right, &center}) seq.Join(Tweens::Scale(t->transform(), 0.f, 0.3f));
  seq.AppendCallback([this, &left, &right, &center, generation] {
    if (generation_ != generation) return;
    PlayEffects(2, left, center, right);
    Finish(left, center, right);
  });
}

void GoalTarget::Finish(Tile& a, Tile& b, Tile& c) {
  const int generation = generation_;
  // A short pause before the tiles go, for the effect to be seen.
  Tweens::DelayedCall(*this, 0.2f, [this, &a, &b, &c, generation] {
    if (generation_ != generation) return;
    Relayout(false);
    for (Tile* t : {&a, &b, &c}) t->object().SetActive(false);
    // Lowered before the callback, because Board::OnTripleLeft asks Settled whether this was the
    // last triple.
    --leaving_;
    if (onTripleLeft) onTripleLeft();
  });
}

// Raising generation_ silences callbacks still pending; without it, an old Finish would take
// leaving_ below zero and report a triple in the new level.
void GoalTarget::Clear() {
  if (AddNewSlotBtn) AddNewSlotBtn->SetActive(true);
  tiles.clear();
  leaving_ = 0;
  ++generation_;
  Tweens::Kill(&object());
}

// The result says whether an advertisement was opened, not whether a slot was added. The button is
// hidden and onReward runs only if addSlot succeeds when the reward arrives.
bool GoalTarget::AddNewSlot(std::function<void()> onReward) {
  if (!ADSManager::Instance()) return false;
  // The reward may arrive after the tray has been destroyed, so the callback holds a Ref and tests
  // it first.
  Ref<GoalTarget> self(this);
  bool shown = ADSManager::Instance()->OpenRewardedAd({*this,
                                                       [self, onReward] {
                                                         if (!self || !self->addSlot || !self->addSlot()) return;
                                                         if (self->AddNewSlotBtn) self->AddNewSlotBtn->SetActive(false);
                                                         if (onReward) onReward();
                                                       }},
                                                      true, false);
  if (!shown)
    if (UIController* ui = UIController::Instance()) ui->ShowNoAds();
  return shown;
}

// A tile that is not in the row changes nothing. The gap closes without a Sync, as an undo forms
// no triple.
void GoalTarget::RemoveFromTray(Tile& tile) {
  auto it = std::find(tiles.begin(), tiles.end(), &tile);
  if (it == tiles.end()) return;
  tiles.erase(it);
  Relayout(false);
}

}  // namespace Quorvale::Tesselot
