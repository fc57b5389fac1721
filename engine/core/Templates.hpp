#pragma once
// Object templates registered by resource path ("MENU", "Game/SORTBALL"), created by Instantiate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;
class Transform;

// Fills a detached root object: sets its name, adds components and children. No lifecycle runs
// while it builds; Awake and OnEnable follow once the whole tree is in a scene.
using TemplateBuilder = std::function<void(SceneObject& root)>;

struct Template {
  std::string path;
  TemplateBuilder builder;
};

class Templates {
 public:
  static void Register(const std::string& path, TemplateBuilder builder);
  static bool Has(const std::string& path);
  static void Unregister(const std::string& path);
  // Template providers (e.g. the data template loader) answer paths that are not registered in code.
  using Provider = std::function<const Template*(const std::string& path)>;
  static void AddProvider(Provider provider);
  static std::vector<std::string> RegisteredPaths();
  static void Reset();
  static const Template* Find(const std::string& path);
};

class Resources {
 public:
  // None (and a logged error) for an unknown path.
  static const Template* Load(const std::string& path);
};

// Creates the template as a root of the active scene, or under `parent`; none for a null template.
SceneObject* Instantiate(const Template* tmpl, Transform* parent = nullptr);
SceneObject* Instantiate(const Template* tmpl, Vec3 position, float rotation, Transform* parent = nullptr);
// Builds the template detached, to be adjusted before it enters a scene (see Attach).
std::unique_ptr<SceneObject> BuildDetached(const Template* tmpl);
// Puts a detached tree into the active scene or under a parent and runs its lifecycle.
SceneObject& AttachToScene(std::unique_ptr<SceneObject> object, Transform* parent = nullptr);

}  // namespace engine
