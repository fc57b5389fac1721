#pragma once
// The panels' entrances and exits: parts that scale in from 0 one after another, and out together.
#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle::UI {

class PanelAnimation {
 public:
  using Part = std::pair<engine::Transform*, float>;  // a part and its seconds
  // Sets every part to scale 0, then scales each to 1 after the one before.
  static void InOneAfterAnother(const engine::SceneObject& owner, const std::vector<Part>& parts);
  // Scales every part to 0 at once, then runs `then` when the longest has ended.
  static void OutTogether(const engine::SceneObject& owner, const std::vector<Part>& parts, std::function<void()> then);
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
