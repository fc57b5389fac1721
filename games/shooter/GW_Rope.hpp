#pragma once
// A rope of chain links from a fixed hook, laid over nails, holding a weight; and the weight's end
// of it. The rope is drawn through its links until the hook or the weight is gone.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"

namespace Quorvale::Gunwick {

class Weight : public engine::Behaviour {
 public:
  float distanceFromChainEnd = 0.6f;
  // Ties the weight to the rope's last link: never further than 0.4 apart, never pushed.
  void ConnectRopeEnd(engine::Rigidbody2D& endRB, engine::Vec3 anchor);
  // A joint whose body is gone would hold the weight to a fixed point in the air: the rope's end
  // is let go instead, and the weight falls.
  void FixedUpdate() override;

 private:
  engine::Ref<engine::DistanceJoint2D> end_;
  engine::Ref<engine::Rigidbody2D> endBody_;
};

class Rope : public engine::Behaviour {
 public:
  // More links than this in one rope is a layout fault, not a rope.
  static constexpr int kMaxLinks = 200;
  engine::Ref<engine::Rigidbody2D> hook;
  const engine::Template* linkPrefab = nullptr;
  engine::Ref<engine::LineRenderer> lr;
  int links = 7;
  engine::Ref<Weight> weight;
  engine::Ref<engine::SceneObject> hingePos;
  std::vector<engine::Ref<engine::SceneObject>> listLine;
  bool isDead = false;
  std::vector<engine::Ref<engine::SceneObject>> nails;
  int index = 0;

  void Start() override;
  void Update() override;
  // The links made by the last build, hook first.
  int linkCount() const { return made_; }
  bool tied() const { return tied_; }

 private:
  // The links of one segment from `prev` toward `to`; the last one ties the weight when `last`.
  engine::Rigidbody2D* Segment(engine::Rigidbody2D* prev, engine::Vec3 to, bool last, float linkDistance);
  float LinkDistance() const;
  int made_ = 0;
  bool tied_ = false;
};

}  // namespace Quorvale::Gunwick
