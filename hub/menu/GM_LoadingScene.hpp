#pragma once
// The loading overlay between the hub and a game: a bar that fills over 2 s.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Image;
}

namespace Quorvale {

class GM_LoadingScene : public engine::Behaviour {
 public:
  engine::Image* image = nullptr;
  std::function<void()> endLoading;
  float duration = 2.f;
  void Start() override;
  void LateUpdate() override;
  static void RegisterTemplate();  // "Hub/LOADING"

 private:
  engine::Sequence Bar();
  bool builtFrame_ = false;  // the game's first update has run under the full bar
};

}  // namespace Quorvale
