#pragma once
// The win popup: pays the level's coins, pops the stars with their bells, and offers the next level,
// a replay, doubled coins for a rewarded advertisement and the way home.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
class Text;
class Transform;
class Button;
}  // namespace engine

namespace Quorvale::Unblock {

class Unblock_WinPopup : public engine::Behaviour {
 public:
  static constexpr int kWinCoins = 35;
  static constexpr int kVideoCoins = 35;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kStarSeconds = 0.3f;

  std::vector<engine::Transform*> starList;
  engine::RectTransform* containerUI = nullptr;
  engine::Text* coinGameState = nullptr;
  engine::Text* coinUser = nullptr;
  engine::Button* videoButton = nullptr;

  void OnShow();
  void OnClose(std::function<void()> ac);
  void AnimateStarList();
  void OnNextButtonClicked();
  void OnReplayButtonClicked();
  void OnVideoClicked();
  void OnHomeClicked();

  // The popup is closing: its buttons wait for the next opening.
  bool closing() const { return closing_; }

 private:
  float HiddenY() const;
  bool closing_ = false;
};

}  // namespace Quorvale::Unblock
