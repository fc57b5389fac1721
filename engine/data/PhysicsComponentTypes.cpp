// The engine's physics components as template data ("body", "colliders", "joints", effectors).
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.hpp"
#include "engine/physics/AreaEffector2D.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/FixedJoint2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/physics/SurfaceEffector2D.hpp"

namespace engine {
namespace {

// Adds the fields that the five collider types share, through setters of the base Collider2D. It
// hands back the same ComponentType<T>&, so a caller goes on chaining the fields of its own type;
// a key added here becomes known to all five at once.
template <class T>
ComponentType<T>& ColliderFields(ComponentType<T>& t) {
  return t.Setter("isTrigger", &Collider2D::SetIsTrigger)
      .Setter("friction", &Collider2D::SetFriction)
      .Setter("bounciness", &Collider2D::SetBounciness)
      .Setter("density", &Collider2D::SetDensity)
      .Setter("offset", &Collider2D::SetOffset)
      .Setter("usedByEffector", &Collider2D::SetUsedByEffector);
}

// The joint counterpart of ColliderFields. The setters come from two classes, Joint2D and
// AnchoredJoint2D, so a type passed here needs both as bases, as the hinge, distance, spring and
// fixed joints do.
template <class T>
ComponentType<T>& JointFields(ComponentType<T>& t) {
  return t.Setter("connectedBody", &Joint2D::SetConnectedBody)
      .Setter("enableCollision", &Joint2D::SetEnableCollision)
      .Setter("breakForce", &Joint2D::SetBreakForce)
      .Setter("breakTorque", &Joint2D::SetBreakTorque)
      .Setter("anchor", &AnchoredJoint2D::SetAnchor)
      .Setter("connectedAnchor", &AnchoredJoint2D::SetConnectedAnchor)
      .Setter("autoConfigureConnectedAnchor", &AnchoredJoint2D::SetAutoConfigureConnectedAnchor);
}

// A hinge's lower or upper limit, read into the pair the hinge holds.
auto HingeLimit(bool upper) {
  // The flag is captured by value because the returned function runs long after HingeLimit has
  // ended, when a template gives a value for the key.
  return [upper](HingeJoint2D& h, const Json& j, TemplateContext& ctx) {
    // A copy of both limits is changed and written back whole, so setting one keeps the other.
    // From (0, 0), "lowerAngle": -45 gives (-45, 0) and then "upperAngle": 45 gives (-45, 45). The
    // pair is read afresh at each call, so the two keys may come in either order.
    auto limits = h.limits();
    // The conditional yields the chosen member itself, not a copy, so the codec writes straight
    // into limits.
    std::string e = FieldCodec<float>::Read(j, upper ? limits.max : limits.min, ctx);
    // An empty text means the value was read. On an error the hinge keeps both of its limits and
    // the text goes back to the caller.
    if (e.empty()) h.SetLimits(limits);
    return e;
  };
}

void RegisterColliders() {
  using R = ComponentRegistry;
  // The result is held in a named variable because ColliderFields takes a non-const reference,
  // which a temporary cannot bind to; T is deduced from it as well.
  auto box = R::Register<BoxCollider2D>("BoxCollider2D");
  ColliderFields(box).Setter("size", &BoxCollider2D::SetSize).Setter("edgeRadius", &BoxCollider2D::SetEdgeRadius);
  auto circle = R::Register<CircleCollider2D>("CircleCollider2D");
  ColliderFields(circle).Setter("radius", &CircleCollider2D::SetRadius);
  auto polygon = R::Register<PolygonCollider2D>("PolygonCollider2D");
  // The key is "points" as for the edge collider, but here it feeds SetPath.
  ColliderFields(polygon).Setter("points", &PolygonCollider2D::SetPath);
  auto edge = R::Register<EdgeCollider2D>("EdgeCollider2D");
  ColliderFields(edge)
      .Setter("points", &EdgeCollider2D::SetPoints)
      .Setter("edgeRadius", &EdgeCollider2D::SetEdgeRadius);
  auto capsule = R::Register<CapsuleCollider2D>("CapsuleCollider2D");
  ColliderFields(capsule)
      .Setter("size", &CapsuleCollider2D::SetSize)
      .Setter("direction", &CapsuleCollider2D::SetDirection);
}

void RegisterJoints() {
  using R = ComponentRegistry;
  // Joints follow the same pattern as the colliders: a named registration, the shared fields, then
  // those of the one type.
  auto hinge = R::Register<HingeJoint2D>("HingeJoint2D");
  JointFields(hinge)
      .Setter("useMotor", &HingeJoint2D::SetUseMotor)
      .Setter("motorSpeed", &HingeJoint2D::SetMotorSpeed)
      .Setter("maxMotorTorque", &HingeJoint2D::SetMaxMotorTorque)
      .Setter("useLimits", &HingeJoint2D::SetUseLimits)
      .Custom("lowerAngle", HingeLimit(false))
      .Custom("upperAngle", HingeLimit(true));
  auto distance = R::Register<DistanceJoint2D>("DistanceJoint2D");
  JointFields(distance)
      .Setter("distance", &DistanceJoint2D::SetDistance)
      .Setter("autoConfigureDistance", &DistanceJoint2D::SetAutoConfigureDistance)
      .Setter("maxDistanceOnly", &DistanceJoint2D::SetMaxDistanceOnly);
  auto spring = R::Register<SpringJoint2D>("SpringJoint2D");
  JointFields(spring)
      .Setter("distance", &SpringJoint2D::SetDistance)
      .Setter("autoConfigureDistance", &SpringJoint2D::SetAutoConfigureDistance)
      .Setter("frequency", &SpringJoint2D::SetFrequency)
      .Setter("dampingRatio", &SpringJoint2D::SetDampingRatio);
  auto fixed = R::Register<FixedJoint2D>("FixedJoint2D");
  JointFields(fixed)
      .Setter("frequency", &FixedJoint2D::SetFrequency)
      .Setter("dampingRatio", &FixedJoint2D::SetDampingRatio);
}

void RegisterEffectors() {
  using R = ComponentRegistry;
  // Most keys here write public data members directly through Field. The two mask keys go through
  // setters instead, so that a change of mask passes through the effector's own code.
  R::Register<AreaEffector2D>("AreaEffector2D")
      .Field("forceAngle", &AreaEffector2D::forceAngle)
      .Field("useGlobalAngle", &AreaEffector2D::useGlobalAngle)
      .Field("forceMagnitude", &AreaEffector2D::forceMagnitude)
      .Field("drag", &AreaEffector2D::drag)
      .Field("angularDrag", &AreaEffector2D::angularDrag)
      .Field("forceTarget", &AreaEffector2D::forceTarget)
      .Setter("useColliderMask", &AreaEffector2D::SetUseColliderMask)
      .Custom("colliderMask", [](AreaEffector2D& a, const Json& j, TemplateContext& ctx) {
        // The mask is read into a local first, so a value that cannot be read leaves the
        // effector's present mask alone.
        LayerMask mask;
        std::string e = FieldCodec<LayerMask>::Read(j, mask, ctx);
        if (e.empty()) a.SetColliderMask(mask);
        return e;
      });
  R::Register<SurfaceEffector2D>("SurfaceEffector2D").Setter("speed", &SurfaceEffector2D::SetSpeed);
}

}  // namespace

// Fills the shared ComponentRegistry with the names that templates may use for physics. A
// component or key left out here is unknown to the data files, however complete its C++ class is.
void RegisterPhysicsComponentTypes() {
  using R = ComponentRegistry;
  // The texts are the spellings a template uses, so renaming one breaks the files that contain it.
  // The enumerations are registered ahead of the components whose fields take them, such as
  // "bodyType" and "direction".
  R::RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                    {"Static", RigidbodyType2D::Static}});
  R::RegisterEnum<CollisionDetectionMode2D>(
      {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}});
  R::RegisterEnum<CapsuleDirection2D>(
      {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}});
  R::RegisterEnum<EffectorForceTarget2D>(
      {{"Rigidbody", EffectorForceTarget2D::Rigidbody}, {"Collider", EffectorForceTarget2D::Collider}});

  // The body has no helper of its own since no other type shares its fields. They go through
  // setters, so a value from a file takes the same path as one set in code.
  R::Register<Rigidbody2D>("Rigidbody2D")
      .Setter("bodyType", &Rigidbody2D::SetBodyType)
      .Setter("mass", &Rigidbody2D::SetMass)
      .Setter("useAutoMass", &Rigidbody2D::SetUseAutoMass)
      .Setter("gravityScale", &Rigidbody2D::SetGravityScale)
      .Setter("drag", &Rigidbody2D::SetDrag)
      .Setter("angularDrag", &Rigidbody2D::SetAngularDrag)
      .Setter("velocity", &Rigidbody2D::SetVelocity)
      .Setter("angularVelocity", &Rigidbody2D::SetAngularVelocity)
      .Setter("freezeRotation", &Rigidbody2D::SetFreezeRotation)
      .Setter("constraints", &Rigidbody2D::SetConstraints)
      .Setter("simulated", &Rigidbody2D::SetSimulated)
      .Setter("collisionDetectionMode", &Rigidbody2D::SetCollisionDetectionMode)
      .Setter("allowSleep", &Rigidbody2D::SetAllowSleep);
  RegisterColliders();
  RegisterJoints();
  RegisterEffectors();
}

}  // namespace engine
