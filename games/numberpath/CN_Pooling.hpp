#pragma once
// The pool of cells: made from the template when the pool runs short, handed back at every set-up.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale::ChainsNumber {

class CN_Point;

class CN_Pooling : public engine::Behaviour {
 public:
  std::function<CN_Point&(engine::SceneObject& parent)> pointPrefabs;
  std::vector<CN_Point*> listPo;
  size_t index = 0;

  CN_Point* GetPoint();
  void RePool();
};

}  // namespace Quorvale::ChainsNumber
