#pragma once
// A rope between two bodies: a chain of links made once at start, each pinned to the one before, the
// first to `body1` and the last to `body2`, with a line drawn through the links every frame.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace Quorvale::Shardrop {

class RopeManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody2D> body1, body2;
  std::string link = "Shardrop/RopeLink";  // template of one link: a body with a hinge joint
  engine::Ref<engine::LineRenderer> lr;
  float length = 0;
  float vertexLength = 0.5f;
  std::vector<engine::Ref<engine::SceneObject>> list;
  int countVertex = 0;

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "Shardrop.RopeManager"; }
};

}  // namespace Quorvale::Shardrop
