#pragma once
// Object templates stored as data: resource path "Pin/Level/Level 1" is the file
// resources/Pin/Level/Level 1.json. Installed as a template provider, so Resources::Load and
// Instantiate find these templates like the ones registered in code.
//
// FORMAT. A file holds one object (the template's root); every object is a JSON object with:
//   "name": "Pin 3"                      default: the template's last path part for the root and
//                                        for template instances, "GameObject" otherwise
//   "template": "Pin/Pin"                (children only) start from that template, data or code;
//                                        the other keys of this object then apply on top of it
//   "transform": {"position": [x, y] or [x, y, z], "rotation": z degrees or [x, y, z] Euler degrees,
//                 "scale": s or [x, y] or [x, y, z]}   (local; each part optional)
//   "tag": "Candy", "layer": 8 or "Enemy" (a physics layer name), "active": false
//   "sprite": {fields}                   the component type "SpriteRenderer" (registered by the renderer)
//   "body": {fields}                     a Rigidbody2D: "bodyType": "Dynamic" | "Kinematic" | "Static",
//                                        "mass", "gravityScale", "drag", "angularDrag", "velocity",
//                                        "angularVelocity", "freezeRotation", "constraints", "simulated",
//                                        "collisionDetectionMode": "Discrete" | "Continuous", ...
//   "colliders": [{"type": "Box" | "Circle" | "Polygon" | "Edge" | "Capsule", fields}]
//                                        common fields "isTrigger", "friction", "bounciness", "density",
//                                        "offset", "usedByEffector", "enabled"; Box "size", "edgeRadius";
//                                        Circle "radius"; Polygon "points": [[x, y], ...]; Edge "points",
//                                        "edgeRadius"; Capsule "size", "direction"
//   "joints": [{"type": "Hinge" | "Distance" | "Spring" | "Fixed", fields}]
//                                        "connectedBody": "Path/To/Object", "anchor", "connectedAnchor",
//                                        "autoConfigureConnectedAnchor", "enableCollision", "breakForce",
//                                        "breakTorque"; Hinge "useMotor", "motorSpeed", "maxMotorTorque",
//                                        "useLimits", "lowerAngle", "upperAngle"; Distance "distance",
//                                        "maxDistanceOnly", "autoConfigureDistance"; Spring "distance",
//                                        "frequency", "dampingRatio"; Fixed "frequency", "dampingRatio"
//   "components": [{"type": "PB_StickBarrier", "enabled": true, field: value, ...}]
//                                        types and fields as registered in ComponentRegistry
//   "children": [objects]
//   "overrides": {"Child/Path": {keys as above, but no "template"}}   changes to objects already in the
//                                        tree, e.g. inside a template instance
//   keys starting with "_" are comments and ignored.
// In "body", "sprite", "colliders", "joints" and "components", the n-th entry of a type changes the
// n-th component of that type the object already has (from its template), or adds one. Fields apply
// in file order. References to objects ("connectedBody", Ref fields) are paths from the root of the
// file they are written in: "" or "." is that root, "Arm/Hand" a descendant; they are resolved once
// the whole file is built, so they may point forward.
//
// ERRORS. Every error names the file, the object's path and the field:
//   Pin/Level/Level 1.json: Level 1/Pins/Pin 3: components[0] PB_StickBarrier.speed: expected a number, got a string
// A file that is not valid JSON (or whose root is not an object) creates nothing: Instantiate answers
// none. Any other error skips only that field, entry or child (logged), and the rest is built.
// STRICT. BuildStrict and InstantiateStrict build nothing when anything failed, for content that must
// be whole or not at all (a level with a missing part is not a level): every error is logged and
// collected, then "<file>: not built: N errors", and they answer none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
struct Template;

class TemplateLoader {
 public:
  // Adds the loader to the template providers. Call once at start-up (and after Templates::Reset).
  static void Install();
  // The data template at a resource path; none when there is no such file or it cannot be read.
  static const Template* Find(const std::string& path);
  // Every problem of the template and of the templates it uses, building it detached and throwing
  // it away. Empty means it is sound. For `hub --check-template PATH...`.
  static std::vector<std::string> Check(const std::string& path);
  // Builds JSON text into a detached root; for tools and tests. Answers false when the text cannot be
  // read at all (nothing is built then).
  static bool BuildFromText(std::string_view text, SceneObject& root, const std::string& fileLabel,
                            std::vector<std::string>* errors = nullptr);
  // The template at a resource path (a data file, or one registered in code) built detached, or none
  // when the path names nothing, its file cannot be read, or any field, entry, child or nested
  // template of it failed. Errors are logged and appended to `errors`; see STRICT above.
  static std::unique_ptr<SceneObject> BuildStrict(const std::string& path, std::vector<std::string>* errors = nullptr);
  // BuildStrict, then into the active scene or under `parent` as Instantiate puts it; none on any error.
  static SceneObject* InstantiateStrict(const std::string& path, Transform* parent = nullptr,
                                        std::vector<std::string>* errors = nullptr);
  // Forgets files read so far (they are read again on next use).
  static void ClearCache();
};

}  // namespace engine
