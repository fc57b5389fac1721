#pragma once
// The slots under the board: they show the board's deal, and the end check runs after every drop and
// every cleared line.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "games/blockfit/DealTable.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::BlockFit {

class Shape;
struct Tutorial;

class InventoryStored : public engine::Behaviour {
 public:
  std::vector<engine::RectTransform*> inventories;
  std::vector<engine::Ref<Shape>> listShapesCurrent;  // the shapes shown for the deal, in slot order
  DealTable table;                                    // the board's, handed over by the template

  // Shapes of the deal not yet placed, as the deal counts them.
  int numberShapeCurrent() const;
  // A new deal into every slot, shown.
  void SpawnInventories();
  // The first run's deal: only the middle slot, with the tutorial's shape.
  void SpawnInventories(const Tutorial& tutorial);
  // The shape of `slot` was placed; a new deal shows when the deal says so.
  void Placed(int slot);
  void SetSafeShape();
  void WaitCheckLose();
  void CheckLose();
  bool CheckLoseGame() const;
  std::string TypeName() const override { return "InventoryStored"; }

 private:
  // The tile looks a shape can wear.
  static int Looks();
  // Lays out every waiting shape of the deal in its slot.
  void ShowDeal();
};

}  // namespace Quorvale::BlockFit
