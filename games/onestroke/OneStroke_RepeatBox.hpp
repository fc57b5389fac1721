#pragma once
// The label on an edge that still needs several passes: a badge with the number left. It is an
// interface element kept over its world point, so the number is drawn by the font renderer.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
class Text;
class RectTransform;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_RepeatBox : public engine::Behaviour {
 public:
  engine::Text* repeatText = nullptr;

  void Init(int repeat, engine::Vec2 pos);
  // Shows v; at 0 the label hides, and any other value shows it again.
  void UpdateText(int v);
  engine::Vec2 worldPosition() const { return pos_; }

  void LateUpdate() override;

 private:
  void Place();
  engine::Vec2 pos_{};
  engine::Ref<engine::Camera> camera_;  // looking the main camera up walks every object
};

}  // namespace Quorvale::OneStroke
