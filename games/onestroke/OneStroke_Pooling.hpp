#pragma once
// The pools of board objects: balls, edge lines, arrows and pass labels. A level takes what it needs
// in order after the reset; the pools only grow, to the largest level played.
#include <functional>
#include <vector>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class SceneObject;
class LineRenderer;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_BallAgent;
class OneStroke_RepeatBox;

class OneStroke_Pooling : public engine::SingletonComponent<OneStroke_Pooling> {
 public:
  // Builders of one object under the given parent (the templates).
  std::function<OneStroke_BallAgent&(engine::SceneObject&)> ballPrefab;
  std::function<engine::LineRenderer&(engine::SceneObject&)> linePrefab;
  std::function<engine::SceneObject&(engine::SceneObject&)> muiTenPrefab;
  std::function<OneStroke_RepeatBox&(engine::SceneObject&)> repeatPrefab;
  // Where the pass labels live (an interface rectangle); the pool's own object when unset.
  engine::SceneObject* repeatParent = nullptr;

  int ballsPooling = 84;
  int linesPooling = 20;

  std::vector<OneStroke_BallAgent*> ballsList;
  std::vector<engine::LineRenderer*> linesList;
  std::vector<engine::SceneObject*> arrowsList;
  std::vector<OneStroke_RepeatBox*> repeatList;
  size_t indexBall = 0, indexLine = 0, indexArrow = 0, indexRepeat = 0;

  OneStroke_BallAgent* GetBall();
  engine::LineRenderer* GetLine();
  engine::SceneObject* GetArrow();
  OneStroke_RepeatBox* GetRepeatBox();
  void ResetPool();
};

}  // namespace Quorvale::OneStroke
