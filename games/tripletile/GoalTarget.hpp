#pragma once
// The tray on screen: shows each take where the rules put it, and once it has slid into place lets
// the tiles the rules merged leave with one of three short animations, or shows the loss the rules
// declared.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "games/tripletile/rules/TileRules.hpp"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Quorvale::Tesselot {

class Tile;

class GoalTarget : public engine::Behaviour {
 public:
  engine::RectTransform* startPos = nullptr;  // slot 0
  float slotPitch = 100.f;                    // from one slot to the next
  // The level as the rules hold it, which the row follows; what the board does once a triple has
  // left on screen; and the extra slot through the rules (false when there is none to add).
  const TripleGame* game = nullptr;
  std::function<void()> onTripleLeft;
  std::function<bool()> addSlot;
  engine::Vec3 current{};
  int order = -200;
  std::vector<Tile*> tiles;  // the row on screen; triples stay in it until they start to leave
  engine::SceneObject* AddNewSlotBtn = nullptr;

  void Start() override;
  // The tile the rules just took joins the row beside the entry it follows there.
  void ShowTake(Tile& tile, const TripleGame::Taken& taken);
  engine::Vec2 GetNextPos(int slot) const;
  void Clear();
  // The extra slot for a rewarded advertisement; `onReward` runs after the slot is added. False, with
  // the "no advertisement" popup, when none is ready.
  bool AddNewSlot(std::function<void()> onReward = {});
  // Takes an undone tile out of the tray and closes the gap.
  void RemoveFromTray(Tile& tile);
  // Nothing of the tray is left to animate: no tile in the row, no triple still leaving.
  bool Settled() const { return tiles.empty() && leaving_ == 0; }

 private:
  void Relayout(bool thenSync);
  // The row catches up with the rules: tiles no longer in their tray leave three by three.
  void Sync();
  void StyleDisapear_Merge0(Tile& left, Tile& right, Tile& center, int mergIndex);
  void StyleDisapear_Merge1(Tile& left, Tile& right, Tile& center, int mergIndex);
  void StyleDisapear_Merge2(Tile& left, Tile& right, Tile& center, int mergIndex);
  void PlayEffects(int style, Tile& a, Tile& b, Tile& c);
  void Finish(Tile& a, Tile& b, Tile& c);
  int leaving_ = 0;     // triples on their way out of the row
  int generation_ = 0;  // bumped at each level's set-up: callbacks of an earlier level do nothing
};

}  // namespace Quorvale::Tesselot
