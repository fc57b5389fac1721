#pragma once
// Pooled one-shot effects: PlayAt creates the effect once (from an object template or a builder),
// plays every particle system in it at the position, and deactivates it once all of them have
// finished; the next PlayAt of the same effect reactivates an idle copy instead of creating one.
// Copies live in the active scene and go with it; the pool forgets copies that were destroyed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class SceneObject;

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
  // Copies of an effect that still exist, idle or playing.
  static int CopyCount(const std::string& key);
  static void Clear();

 private:
  static SceneObject* Reuse(const std::string& key, Vec3 position, float rotation);
  static SceneObject* Start(const std::string& key, SceneObject& copy, Vec3 position, float rotation);
};

}  // namespace engine
