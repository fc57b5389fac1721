#pragma once
// The win panel: the move count, a "beat r % players" line and the way on to the next level.
#include "engine/core/Component.hpp"
#include "games/light/PanelWays.hpp"

namespace engine {
class Transform;
class Text;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle::UI {

class WinComponent : public engine::Behaviour {
 public:
  engine::Transform* particle = nullptr;
  engine::Transform* content = nullptr;
  engine::Transform* yoloPlayer = nullptr;
  engine::Transform* nextBtn = nullptr;
  engine::Transform* watchAds = nullptr;
  engine::Text* yoloText = nullptr;
  engine::Text* counting = nullptr;
  bool shown = false;  // from OnShow to the start of OnClose
  PanelWays ways;

  void OnShow();
  void OnClose();
  void ContinueOnClick();
  void OnADSClicked();

 private:
  void Continue();
  bool leaving_ = false;  // a second press while the panel closes does not skip a level
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
