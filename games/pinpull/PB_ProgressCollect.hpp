#pragma once
// The percentage display of a level; at 100 it shows its badge and opens the win screen 4 s later.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale::PinPull {

class PB_ProgressCollect : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> progess;           // optional: an interface text showing `text`
  engine::Ref<engine::SceneObject> completed;  // shown at 100
  bool isCompleted = false;
  std::string text = "0%";

  void SetProgress(int prog);
};

}  // namespace Quorvale::PinPull
