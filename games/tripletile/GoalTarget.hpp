#pragma once
// The tray: keeps tiles of one kind side by side, takes three alike out with one of three short
// animations, and declares the loss when it is full without a triple.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Quorvale::Tesselot {

class Tile;

class GoalTarget : public engine::Behaviour {
 public:
  static inline int SlotTotal = 7;
  engine::RectTransform* startPos = nullptr;  // slot 0
  engine::Vec3 current{};
  int Slot = 7;
  int currentSlot = 0;
  int order = -200;
  std::vector<Tile*> tiles;
  engine::SceneObject* AddNewSlotBtn = nullptr;

  void Start() override;
  void MoveTileToPos(Tile& tile, bool ads);
  void SortTiles(Tile& tile, bool ads);
  bool CheckCanGroup3Tiles(const Tile& tile) const;
  engine::Vec2 GetNextPos(int slot) const;
  bool CheckLose() const { return static_cast<int>(tiles.size()) >= Slot; }
  void Clear();
  // The extra slot for a rewarded advertisement; `onReward` runs after the slot is added. False, with
  // the "no advertisement" popup, when none is ready.
  bool AddNewSlot(std::function<void()> onReward = {});
  // Takes an undone tile out of the tray and closes the gap.
  void RemoveFromTray(Tile& tile);
  // The kinds in the tray, slot 0 first.
  std::vector<int> Kinds() const;

 private:
  void Relayout(bool thenCheck, bool ads);
  void CheckMerge(bool ads);
  void StyleDisapear_Merge0(Tile& left, Tile& right, Tile& center, int mergIndex);
  void StyleDisapear_Merge1(Tile& left, Tile& right, Tile& center, int mergIndex);
  void StyleDisapear_Merge2(Tile& left, Tile& right, Tile& center, int mergIndex);
  void PlayEffects(int style, Tile& a, Tile& b, Tile& c);
  void Finish(Tile& a, Tile& b, Tile& c);
};

}  // namespace Quorvale::Tesselot
