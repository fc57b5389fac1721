#pragma once
// The loading overlay between the hub and a game: a bar that fills over 2 s.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Quorvale {

class GM_LoadingScene : public engine::Behaviour {
 public:
  engine::Image* image = nullptr;
  std::function<void()> endLoading;
  float duration = 2.f;
  void Start() override;
  void LateUpdate() override;
  static void RegisterTemplate();  // "Hub/LOADING"
  // The overlay with its bar full and still, over everything: a scene is built, or shown again and made
  // ready, behind it. None when the template is not there.
  static engine::SceneObject* StillCover();

 private:
  engine::Sequence Bar();
  bool builtFrame_ = false;  // the game's first update has run under the full bar
};

}  // namespace Quorvale
