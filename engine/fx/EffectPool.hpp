#pragma once
// Pooled one-shot effects: PlayAt creates the effect once (from an object template or a builder),
// plays every particle effect in it (world or interface) at the position, and deactivates it once all
// of them have finished; the next PlayAt of the same effect reactivates an idle copy instead of
// creating one. World copies live at the root of the active scene; interface copies become the last
// child of the rectangle given, so they draw over its other children. The pool forgets copies that
// were destroyed (with their parent, or with the scene).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class SceneObject;
class RectTransform;

// Watches a pooled copy and deactivates it when its particle systems have all finished.
class PooledEffect : public Behaviour {
 public:
  std::string key;
  void LateUpdate() override;
  std::string TypeName() const override { return "PooledEffect"; }
};

class EffectPool {
 public:
  using Builder = std::function<void(SceneObject& root)>;
  // By object template path; none (and a logged error) for an unknown path.
  static SceneObject* PlayAt(const std::string& templatePath, Vec3 position, float rotation = 0);
  // By a builder; `key` names the pool its copies share.
  static SceneObject* PlayAt(const std::string& key, const Builder& builder, Vec3 position, float rotation = 0);
  // Inside a canvas: under `parent`, at `localPoint` of the parent's space, local scale 1, no rotation.
  static SceneObject* PlayAt(const std::string& templatePath, RectTransform& parent, Vec2 localPoint);
  static SceneObject* PlayAt(const std::string& key, const Builder& builder, RectTransform& parent, Vec2 localPoint);
  // Copies of an effect that still exist, idle or playing.
  static int CopyCount(const std::string& key);
  static void Clear();

 private:
  struct Place {
    Vec3 position;
    float rotation = 0;
    RectTransform* parent = nullptr;  // none: at the root, `position` in the world
  };
  static SceneObject* Reuse(const std::string& key, const Place& place);
  static SceneObject* Start(const std::string& key, SceneObject& copy, const Place& place);
};

}  // namespace engine
