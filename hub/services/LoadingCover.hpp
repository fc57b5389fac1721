#pragma once
// A game's own loading screen that switches to its play scene: the play scene is built, and its
// pictures made ready at the sizes it draws them at, while the loading screen's last frame stays on
// the screen; the play scene's first drawn frame then only draws.
#include <string>

#include "engine/core/Component.hpp"

namespace Quorvale {

class LoadingCover : public engine::Behaviour {
 public:
  // Called by the loading screen as it lets the scene switch (at the end of this frame). Once per
  // switch; a second call before it is a no-op.
  static void CoverNextSwitch();

  void Update() override;
  void LateUpdate() override;

 private:
  std::string from_;  // the loading screen's scene
  bool switched_ = false;
};

}  // namespace Quorvale
