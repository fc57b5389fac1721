#pragma once
// The slots under the board: each deal fills them, and the end check runs after every drop and every
// cleared line.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::BlockFit {

class Shape;
struct Tutorial;

class InventoryStored : public engine::Behaviour {
 public:
  std::vector<engine::RectTransform*> inventories;
  int numberShapeCurrent = 0;
  std::vector<engine::Ref<Shape>> listShapesCurrent;

  void SpawnInventories();
  void SpawnInventories(const Tutorial& tutorial);
  void SetSafeShape();
  void WaitCheckLose();
  void CheckLose();
  bool CheckLoseGame() const;
  std::string TypeName() const override { return "InventoryStored"; }
};

}  // namespace Quorvale::BlockFit
