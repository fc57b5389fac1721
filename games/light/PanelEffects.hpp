#pragma once
// The panels' particles, drawn by the canvas over the panel they are played in: confetti when a
// level is won, a drift of dim sparks when it is lost. Pooled, so a second win reuses the first's.
namespace engine {
class RectTransform;
}

namespace Quorvale::Brenlow::Puzzle::UI {

class PanelEffects {
 public:
  static constexpr const char* kWinKey = "Light/WinConfetti";
  static constexpr const char* kLoseKey = "Light/LoseSparks";
  static void PlayWin(engine::RectTransform& panel);
  static void PlayLose(engine::RectTransform& panel);
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
