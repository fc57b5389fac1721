#pragma once
// A panel that pops in: each activation grows its content from nothing over 0.5 s. Its timed
// close (wait 3 s, shrink over 0.7 s, hide) is there for a panel that wants it.
#include "engine/core/Component.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale::Monkey {

class SaveMonkey : public engine::Behaviour {
 public:
  engine::SceneObject* content = nullptr;
  void OnEnable() override;
  void waitTo();
};

}  // namespace Quorvale::Monkey
